#pragma once
// The colour bands of the resistor last drawn at (x, y) in a picture of a
// fake window, by colour name, from the plan it was drawn from: "none" where
// a band's place shows the body, "no resistor" when none was drawn there.

#include <string>

#include "fake_window.hpp"
#include "presentation/band_code.hpp"

namespace ohmweave::testing {

inline std::string band_names(const BandPlan& plan)
{
    std::string out;
    for (std::size_t band = 0; band < std::size_t(band_layout(plan.code).count); ++band) {
        const bool drawn = band < plan.bands.size() && plan.bands[band];
        out += (out.empty() ? "" : ", ") + std::string(drawn ? band_name(*plan.bands[band]) : "none");
    }
    return out;
}

inline std::string drawn_bands(const FakeWindow& window, Picture picture, int x, int y)
{
    for (auto it = window.drawn.rbegin(); it != window.drawn.rend(); ++it)
        if (it->picture == picture && it->x == x && it->y == y) return band_names(it->plan);
    return "no resistor";
}

}  // namespace ohmweave::testing
