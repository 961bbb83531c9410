#pragma once
// Random dividers for the tests: legs of one or two parts drawn from a pool,
// driven by Vin or held at Vref, with or without a load.

#include <random>
#include <vector>

#include "finder/divider_spec.hpp"
#include "finder/exact.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder::testing {

struct RandomDivider {
    Network top, bottom;        // indices into values
    std::vector<Exact> values;  // the top leg's parts, then the bottom's
    DividerSpec spec;
};

// Parts and the load from `pool`, every tolerance from `tolerances`; Vin of
// 1 … max_vin V, or Vref of 1.25 … 11.24 V with a pin current from `currents`.
inline RandomDivider random_divider(std::mt19937& random, const std::vector<Exact>& pool,
                                    const std::vector<Exact>& tolerances, const std::vector<Exact>& currents,
                                    unsigned max_vin)
{
    RandomDivider d;
    const auto pick = [&](const std::vector<Exact>& from) { return from[random() % from.size()]; };
    for (Network* leg : {&d.top, &d.bottom}) {
        leg->topology = Topology(1 + random() % 3);
        for (int i = 0; i < part_count(leg->topology); ++i) {
            leg->index[std::size_t(i)] = std::uint32_t(d.values.size());
            d.values.push_back(pick(pool));
        }
    }
    d.spec.tolerance_percent = pick(tolerances);
    if (random() % 2) d.spec.load = pick(pool);
    if (random() % 2) {
        d.spec.vref = Exact(125 + long(random() % 1000)) / 100;
        d.spec.vref_tolerance_percent = pick(tolerances);
        d.spec.feedback_current = pick(currents);
    } else {
        d.spec.vin = Exact(1 + random() % max_vin);
        d.spec.vin_tolerance_percent = pick(tolerances);
    }
    return d;
}

}  // namespace ohmweave::finder::testing
