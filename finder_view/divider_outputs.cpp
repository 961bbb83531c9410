/*
 * Works out a divider's output voltage, current and worst cases from the voltages of the request.
 * The ratio's range comes first, and the voltage range is then derived from it.
 */
#include "finder_view/divider_outputs.hpp"

#include "finder/divider_spec.hpp"
#include "finder/network.hpp"
#include "finder/tolerance.hpp"

namespace ohmweave::finder {

std::array<Exact, 2> divider_ratio_range(const Divider& divider, const Exact& tolerance_percent,
                                         const std::optional<Exact>& load)
{
    if (!load) return worst_case_ratio(divider.r1_total, divider.r2_total, tolerance_percent);
    DividerSpec spec;
    spec.tolerance_percent = tolerance_percent;
    spec.load = load;
    return evaluate_divider(divider.r1_total, divider.r2_total, spec).ratio_range;
}

std::optional<DividerOutputs> divider_outputs(const WantedRatio& wanted, const Divider& divider,
                                              const Exact& tolerance_percent, const std::optional<Exact>& load)
{
    const auto ratio = divider_ratio_range(divider, tolerance_percent, load);
    // With R1 1 kΩ, R2 2 kΩ and a 2 kΩ load this is 1 kΩ, so 10 V at the input drives 5 mA.
    const Exact bottom = load ? parallel(divider.r2_total, *load) : divider.r2_total;
    if (wanted.vin) {
        const Exact& vin = *wanted.vin;
        return DividerOutputs{
            vin * divider.ratio, vin / (divider.r1_total + bottom), {Exact(vin * ratio[0]), Exact(vin * ratio[1])}};
    }
    if (wanted.vref) {
        const Exact& vref = *wanted.vref;
        // Dividing by the ratio turns the order round: 1.2 V over a range of 0.24 to 0.25 gives
        // 4.8 V to 5 V, so the high ratio makes the low end.
        return DividerOutputs{vref / divider.ratio, vref / bottom, {Exact(vref / ratio[1]), Exact(vref / ratio[0])}};
    }
    return std::nullopt;
}

}  // namespace ohmweave::finder
