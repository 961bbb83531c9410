#include "finder/drift.hpp"

#include <algorithm>

#include "finder/candidates.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

Exact leg_total(const Network& n, const std::vector<Exact>& values)
{
    const auto parts = part_values(n, values);
    return evaluate(circuit_of(n.topology), parts.data());
}

std::array<Exact, 2> ordered(Exact a, Exact b)
{
    if (a > b) std::swap(a, b);
    return {std::move(a), std::move(b)};
}

}  // namespace

Exact largest_shift(const DriftConditions& d)
{
    const Exact below = abs(d.span.lo - kReferenceCelsius), above = abs(d.span.hi - kReferenceCelsius);
    return d.tcr_ppm / 1000000 * std::max(below, above);
}

// Every series-parallel expression scales with its parts (circuit.hpp), so a
// leg with all its parts times k totals k times its nominal total.
std::array<Exact, 2> network_drift(const Network& n, const std::vector<Exact>& values, const Exact& tolerance_percent,
                                   const DriftConditions& d)
{
    const Exact t = tolerance_percent / 100, c = largest_shift(d);
    const Exact total = leg_total(n, values);
    return {Exact(total * (1 - t) * (1 - c)), Exact(total * (1 + t) * (1 + c))};
}

DividerDrift divider_drift(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                           const Exact& tolerance_percent, const DividerOutput& output, const DriftConditions& d)
{
    const Exact t = tolerance_percent / 100, c = largest_shift(d);
    const Exact a = leg_total(r1, values), b = leg_total(r2, values);
    DividerDrift r;
    if (d.matched) {
        // One common factor (1 + q) on both legs. The ratio moves with q in
        // one direction only (here not at all; with a load on R2 it would
        // fall as q grows), so its extremes lie at q = ±c.
        std::array<Exact, 2> range = {Exact(2), Exact(-1)};
        for (const Exact& q : {Exact(-c), c}) {
            const Exact low = divider_ratio<Exact>(a * (1 + t) * (1 + q), b * (1 - t) * (1 + q));
            const Exact high = divider_ratio<Exact>(a * (1 - t) * (1 + q), b * (1 + t) * (1 + q));
            range = {std::min(range[0], low), std::max(range[1], high)};
        }
        r.ratio = range;
    } else {
        const Exact low = 1 - t, high = 1 + t;
        r.ratio = {divider_ratio<Exact>(a * high * (1 + c), b * low * (1 - c)),
                   divider_ratio<Exact>(a * low * (1 - c), b * high * (1 + c))};
    }
    r.output = ordered(divider_output(output.kind, output.volts, r.ratio[0]),
                       divider_output(output.kind, output.volts, r.ratio[1]));
    return r;
}

}  // namespace ohmweave::finder
