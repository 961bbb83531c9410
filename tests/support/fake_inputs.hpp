#pragma once
// A main window without a toolkit, for the engine tests: its inputs are plain
// members, and every error box it is asked to show is recorded.
//
// BasicFakeInputs implements the input side of any port derived from
// CalculationPort, so the fake window of the presentation tests shares it.

#include <string>
#include <vector>

#include "engine/calculation_port.hpp"

namespace ohmweave::testing {

template <class Port>
class BasicFakeInputs : public Port {
public:
    std::string target = "125.00";
    int target_unit = 0;
    std::string allowed_error = "5";
    std::string fixed = "100";
    int fixed_unit = 0;
    bool e12 = true;
    Mode current_mode = Mode::HighestAccuracy;
    std::string separator = ".";
    std::vector<std::string> errors;

    std::string text(InputField field) const override
    {
        switch (field) {
        case InputField::Target: return target;
        case InputField::AllowedError: return allowed_error;
        case InputField::FixedValue: return fixed;
        }
        return {};
    }
    int unit_index(UnitField unit) const override { return unit == UnitField::TargetUnit ? target_unit : fixed_unit; }
    Series series() const override { return e12 ? Series::E12 : Series::E24; }
    Mode mode() const override { return current_mode; }
    std::string decimal_separator() const override { return separator; }
    void show_error(const std::string& message) override { errors.push_back(message); }
};

using FakeInputs = BasicFakeInputs<CalculationPort>;

}  // namespace ohmweave::testing
