#include "engine/calculation.hpp"

#include "engine/failure.hpp"
#include "engine/number_input.hpp"
#include "engine/searches.hpp"

namespace ohmweave {
namespace {

constexpr const char* kEnterTarget = "Enter a value >0 or use a piece of wire!";
constexpr const char* kEnterFixed = "Enter a fixed value";

Extended x(Real6 r)
{
    return to_extended(r);
}

// Zero and negative values both ask the user for a usable value: no resistor
// has a negative value, and a negative one only leads to nonsense or a
// division by zero further on.
bool is_usable(Real6 r)
{
    return !r.is_zero() && !x(r).is_negative();
}

// The number in an input field, rounded to a Real6: one guarded step, 0 when
// the text is no number or its value does not fit a Real6.
Real6 guarded_input(const CalculationPort& port, InputField field)
{
    try {
        return to_real6(text_to_number(port.text(field), port.decimal_separator()));
    } catch (const Failure&) {
        return Real6{};
    }
}

// Multiplies by 1000 or 1000000 for unit index 1 or 2. Not guarded: an
// overflow ends the run.
Real6 scale_by_unit(Real6 value, int unit_index)
{
    switch (unit_index) {
    case 1: return to_real6(x(value) * Extended(1000));
    case 2: return to_real6(x(value) * Extended(1000000));
    default: return value;
    }
}

}  // namespace

void run_search(Calculation& c, CalculationPort& port)
{
    CalculationState& s = c.state;
    s.found = false;
    // Stored before scaling: an overflow of the scaling leaves it unscaled.
    s.target = guarded_input(port, InputField::Target);
    s.target = scale_by_unit(s.target, port.unit_index(UnitField::TargetUnit));
    if (!is_usable(s.target)) {
        port.show_error(kEnterTarget);
        return;
    }
    s.best_par_spread = kNotFound;
    s.best_ser_spread = kNotFound;
    s.best_par_total = kNotFound;
    s.best_ser_total = kNotFound;
    switch (port.mode()) {
    case Mode::HighestAccuracy: highest_accuracy(c, port); break;
    case Mode::NearestValues: nearest_values(c, port); break;
    case Mode::FixedValue: fixed_value(c, port); break;
    case Mode::Unset: break;
    }
}

void highest_accuracy(Calculation& c, CalculationPort& port)
{
    load_values(c, port.series() == Series::E12);
    accuracy_pairs(c);
    c.state.found = true;
}

void nearest_values(Calculation& c, CalculationPort& port)
{
    load_values(c, port.series() == Series::E12);
    // Not guarded: text that is no number ends the run with its failure.
    nearest_pairs(c, to_real6(text_to_number(port.text(InputField::AllowedError), port.decimal_separator())));
    c.state.found = true;
}

void fixed_value(Calculation& c, CalculationPort& port)
{
    load_values(c, port.series() == Series::E12);
    const Real6 fixed_r =
        scale_by_unit(guarded_input(port, InputField::FixedValue), port.unit_index(UnitField::FixedValueUnit));
    if (!is_usable(fixed_r)) {
        port.show_error(kEnterFixed);
        return;
    }
    fixed_pairs(c, fixed_r);
    c.state.found = true;
}

}  // namespace ohmweave
