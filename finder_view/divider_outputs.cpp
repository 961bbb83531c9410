#include "finder_view/divider_outputs.hpp"

#include "finder/tolerance.hpp"

namespace ohmweave::finder {

std::optional<DividerOutputs> divider_outputs(const WantedRatio& wanted, const Divider& divider,
                                              const Exact& tolerance_percent)
{
    const auto ratio = worst_case_ratio(divider.r1_total, divider.r2_total, tolerance_percent);
    if (wanted.vin) {
        const Exact& vin = *wanted.vin;
        return DividerOutputs{vin * divider.ratio,
                              vin / (divider.r1_total + divider.r2_total),
                              {Exact(vin * ratio[0]), Exact(vin * ratio[1])}};
    }
    if (wanted.vref) {
        const Exact& vref = *wanted.vref;
        return DividerOutputs{
            vref / divider.ratio, vref / divider.r2_total, {Exact(vref / ratio[1]), Exact(vref / ratio[0])}};
    }
    return std::nullopt;
}

}  // namespace ohmweave::finder
