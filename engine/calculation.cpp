#include "calculation.hpp"

#include "failure.hpp"
#include "number_input.hpp"
#include "pair.hpp"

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

// The candidate pair (a, b) of modes 1 and 3: its parallel and its series
// total each replace the best so far only when strictly nearer the target.
void keep_if_nearer(CalculationState& s, Real6 a, Real6 b)
{
    s.par_total = parallel(a, b);
    if (is_closer(s.par_total, s.best_par_total, s.target)) {
        s.best_par_total = s.par_total;
        s.par_r1 = a;
        s.par_r2 = b;
    }
    s.ser_total = to_real6(x(a) + x(b));
    if (is_closer(s.ser_total, s.best_ser_total, s.target)) {
        s.best_ser_total = s.ser_total;
        s.ser_r1 = a;
        s.ser_r2 = b;
    }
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

void load_values(Calculation& c, bool e12)
{
    c.values = e12 ? c.tables.e12_values : c.tables.e24_values;
    c.value_count = e12 ? c.tables.e12_count : c.tables.e24_count;
}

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
    CalculationState& s = c.state;
    for (int i = 0; i < c.value_count; ++i)
        for (int j = 0; j < c.value_count; ++j) keep_if_nearer(s, c.values[std::size_t(i)], c.values[std::size_t(j)]);
    s.found = true;
}

void nearest_values(Calculation& c, CalculationPort& port)
{
    load_values(c, port.series() == Series::E12);
    // Not guarded: text that is no number ends the run with its failure.
    const Extended allowed_error =
        x(to_real6(text_to_number(port.text(InputField::AllowedError), port.decimal_separator())));
    CalculationState& s = c.state;
    for (int i = 0; i < c.value_count; ++i) {
        const Real6 a = c.values[std::size_t(i)];
        for (int j = 0; j < c.value_count; ++j) {
            const Real6 b = c.values[std::size_t(j)];
            const Real6 spread = to_real6(abs(x(a) - x(b)));
            s.par_total = parallel(a, b);
            // The error is computed only for a pair whose spread would win.
            if (x(spread) < x(s.best_par_spread) && x(percent_error(s.par_total, s.target)) < allowed_error) {
                s.best_par_spread = spread;
                s.par_r1 = a;
                s.par_r2 = b;
            }
            s.ser_total = to_real6(x(b) + x(a));
            if (x(spread) < x(s.best_ser_spread) && x(percent_error(s.ser_total, s.target)) < allowed_error) {
                s.best_ser_spread = spread;
                s.ser_r1 = a;
                s.ser_r2 = b;
            }
        }
    }
    s.found = true;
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
    CalculationState& s = c.state;
    for (int j = 0; j < c.value_count; ++j) keep_if_nearer(s, fixed_r, c.values[std::size_t(j)]);
    s.found = true;
}

}  // namespace ohmweave
