#include "finder/divider_spec.hpp"

#include <stdexcept>

#include "finder/network.hpp"
#include "finder/tolerance.hpp"

namespace ohmweave::finder {
namespace {

Exact bottom(const Exact& r2, const std::optional<Exact>& load)
{
    return load ? parallel(r2, *load) : r2;
}

}  // namespace

Exact ratio_from_gain(const Exact& gain)
{
    if (gain <= 1) throw std::domain_error("a non-inverting gain must be above 1, not " + exact_text(gain));
    return 1 / gain;
}

Exact ratio_from_inverting_gain(const Exact& gain)
{
    if (sign(gain) <= 0) throw std::domain_error("an inverting gain must be above 0, not " + exact_text(gain));
    return 1 / (1 + gain);
}

Exact loaded_ratio(const Exact& r1, const Exact& r2, const std::optional<Exact>& load)
{
    const Exact b = bottom(r2, load);
    return b / (r1 + b);
}

std::optional<Exact> window_margin(const std::array<Exact, 2>& range, const std::optional<Exact>& vout_min,
                                   const std::optional<Exact>& vout_max)
{
    std::optional<Exact> margin;
    if (vout_min) margin = range[0] - *vout_min;
    if (vout_max) {
        Exact above = *vout_max - range[1];
        if (!margin || above < *margin) margin = std::move(above);
    }
    return margin;
}

// Where the extremes lie. A leg's resistance is nondecreasing in each of its
// parts and scales with them, so with every part within ±t the leg takes
// exactly the values R·[1 − t, 1 + t]; R2' = R2 ‖ RL rises with R2. Then:
// - Vin · R2'/(R1 + R2') rises with Vin and R2' and falls with R1, so its
//   extremes are at the corners (Vin, R1, R2) = (lo, hi, lo) and (hi, lo, hi);
// - Vref · (1 + R1/R2') + i·R1 rises with Vref (its factor is positive),
//   falls with R2' (Vref > 0), and is linear in i and in R1, so each extreme
//   is at an end of every one of them: the top at every term's top, the
//   bottom at (Vref lo, R2 hi, i = −I) and whichever end of R1 gives less,
//   since the slope in R1, Vref/R2' − I, may take either sign.
DividerEvaluation evaluate_divider(const Exact& r1, const Exact& r2, const DividerSpec& spec)
{
    if (spec.vin && spec.vref) throw std::invalid_argument("a divider is driven by vin or by vref, not both");
    if (sign(spec.feedback_current) != 0 && !spec.vref) throw std::invalid_argument("a feedback current needs vref");
    if ((spec.vout_min || spec.vout_max) && !spec.vin && !spec.vref)
        throw std::invalid_argument("a window on Vout needs vin or vref");

    const auto top = worst_case(r1, spec.tolerance_percent);
    const auto low = worst_case(r2, spec.tolerance_percent);
    const Exact b_lo = bottom(low[0], spec.load), b_hi = bottom(low[1], spec.load);

    DividerEvaluation e;
    e.ratio = loaded_ratio(r1, r2, spec.load);
    e.ratio_range = {Exact(b_lo / (top[1] + b_lo)), Exact(b_hi / (top[0] + b_hi))};
    if (spec.vin) {
        const auto vin = worst_case(*spec.vin, spec.vin_tolerance_percent);
        e.vout = *spec.vin * e.ratio;
        e.guaranteed_vout = std::array<Exact, 2>{Exact(vin[0] * e.ratio_range[0]), Exact(vin[1] * e.ratio_range[1])};
        e.input_current = *spec.vin / (r1 + bottom(r2, spec.load));
    } else if (spec.vref) {
        const auto vref = worst_case(*spec.vref, spec.vref_tolerance_percent);
        const Exact& i = spec.feedback_current;
        e.vout = *spec.vref * (1 + r1 / bottom(r2, spec.load));
        const Exact low_at_top_lo = vref[0] * (1 + top[0] / b_hi) - i * top[0];
        const Exact low_at_top_hi = vref[0] * (1 + top[1] / b_hi) - i * top[1];
        e.guaranteed_vout = std::array<Exact, 2>{low_at_top_lo < low_at_top_hi ? low_at_top_lo : low_at_top_hi,
                                                 Exact(vref[1] * (1 + top[1] / b_lo) + i * top[1])};
    }
    if (e.guaranteed_vout) {
        e.margin = window_margin(*e.guaranteed_vout, spec.vout_min, spec.vout_max);
        e.in_window = !e.margin || sign(*e.margin) >= 0;
    }
    return e;
}

}  // namespace ohmweave::finder
