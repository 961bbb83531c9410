#pragma once
// What a calculation run needs of the main window, and nothing more. The Qt
// main window implements it with real widgets; the command-line program and
// the tests implement it without any toolkit.

#include <cstdint>
#include <string>

namespace ohmweave {

// The numbers the user types.
enum class InputField { Target, AllowedError, FixedValue };
// The unit chosen for the target and the one for the fixed value.
enum class UnitField { TargetUnit, FixedValueUnit };
// The preferred-value series the searches take their pairs from.
enum class Series { E12, E24 };
// The search of a run. Unset only before the window's first activation,
// when a run searches nothing.
enum class Mode : std::uint8_t { Unset = 0, HighestAccuracy = 1, NearestValues = 2, FixedValue = 3 };

class CalculationPort {
public:
    virtual ~CalculationPort() = default;

    // The text of an input, UTF-8.
    virtual std::string text(InputField field) const = 0;
    // 0 "Ohms", 1 "Kilohms", 2 "Megohms"; -1 when nothing is selected.
    virtual int unit_index(UnitField unit) const = 0;
    virtual Series series() const = 0;
    virtual Mode mode() const = 0;
    // The user's decimal separator: one character, UTF-8.
    virtual std::string decimal_separator() const = 0;
    // Shows the modal error box (caption "Error", stop icon, "OK") and
    // returns when the user has closed it.
    virtual void show_error(const std::string& message) = 0;
};

}  // namespace ohmweave
