#pragma once
// What a calculation run needs of the main window, and nothing more. The Qt
// main window implements it with real widgets; the command-line program and
// the tests implement it without any toolkit.

#include <cstdint>
#include <string>

namespace ohmweave {

enum class InputField { Edit1, Edit10, Edit11 };                      // target, allowed error, fixed value
enum class UnitSelector { ComboBox1, ComboBox2 };                     // target unit, fixed-value unit
enum class RadioButton { RadioButton6, RadioButton8, RadioButton9 };  // E12; 4-band; 5-band

class CalculationPort {
public:
    virtual ~CalculationPort() = default;

    // The text of an edit box, UTF-8.
    virtual std::string text(InputField field) const = 0;
    // 0 "Ohms", 1 "Kilohms", 2 "Megohms"; -1 when nothing is selected.
    virtual int selected_index(UnitSelector selector) const = 0;
    virtual bool checked(RadioButton button) const = 0;
    // 1 highest accuracy, 2 values nearest each other, 3 one value fixed.
    virtual std::uint8_t mode() const = 0;
    // The user's decimal separator: one character, UTF-8.
    virtual std::string decimal_separator() const = 0;
    // Shows the modal error box (caption "Error", stop icon, "OK") and
    // returns when the user has closed it.
    virtual void show_error(const std::string& message) = 0;
};

}  // namespace ohmweave
