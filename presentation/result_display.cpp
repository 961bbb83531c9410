/*
 * Turns the found pairs into texts and passes them to the window field by field, the parallel pair
 * before the series one.
 */
#include "presentation/result_display.hpp"

#include "engine/pair.hpp"
#include "presentation/number_text.hpp"
#include "presentation/ohms_text.hpp"

namespace ohmweave {
namespace {

constexpr bool kSingle = false;
constexpr bool kCombined = true;

// Three significant digits and one decimal at most: 12.34 reads "12.3", 0.04 reads "0.0".
std::string error_text(Real6 total, Real6 target, std::string_view separator)
{
    return fixed_text(to_extended(percent_error(total, target)), 3, 1, separator);
}

}  // namespace

void show_results(const CalculationState& s, WindowPort& window)
{
    if (!s.found) return;
    const std::string sep = window.decimal_separator();

    window.set_text(ResultField::ParallelR1, ohms_text(kSingle, s.par_r1, sep));
    window.set_text(ResultField::ParallelR2, ohms_text(kSingle, s.par_r2, sep));
    window.set_text(ResultField::ParallelTotal, ohms_text(kCombined, parallel(s.par_r1, s.par_r2), sep));
    window.set_text(ResultField::ParallelError, error_text(parallel(s.par_r1, s.par_r2), s.target, sep));

    window.set_text(ResultField::SeriesR1, ohms_text(kSingle, s.ser_r1, sep));
    window.set_text(ResultField::SeriesR2, ohms_text(kSingle, s.ser_r2, sep));
    // Added in extended precision and rounded once to Real6; total and error both use this rounded
    // sum, so the error belongs to the total shown.
    const Real6 series = to_real6(to_extended(s.ser_r1) + to_extended(s.ser_r2));
    window.set_text(ResultField::SeriesTotal, ohms_text(kCombined, series, sep));
    window.set_text(ResultField::SeriesError, error_text(series, s.target, sep));
}

}  // namespace ohmweave
