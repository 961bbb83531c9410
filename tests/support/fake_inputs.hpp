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
    bool four_band = true;
    std::uint8_t current_mode = 1;
    std::string separator = ".";
    std::vector<std::string> errors;

    std::string text(InputField field) const override
    {
        switch (field) {
        case InputField::Edit1: return target;
        case InputField::Edit10: return allowed_error;
        case InputField::Edit11: return fixed;
        }
        return {};
    }
    int selected_index(UnitSelector s) const override
    {
        return s == UnitSelector::ComboBox1 ? target_unit : fixed_unit;
    }
    bool checked(RadioButton b) const override
    {
        switch (b) {
        case RadioButton::RadioButton6: return e12;
        case RadioButton::RadioButton8: return four_band;
        case RadioButton::RadioButton9: return !four_band;
        }
        return false;
    }
    std::uint8_t mode() const override { return current_mode; }
    std::string decimal_separator() const override { return separator; }
    void show_error(const std::string& message) override { errors.push_back(message); }
};

using FakeInputs = BasicFakeInputs<CalculationPort>;

}  // namespace ohmweave::testing
