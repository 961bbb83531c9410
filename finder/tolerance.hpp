#pragma once
// Part tolerances and the worst case they allow.

#include <array>
#include <optional>
#include <string_view>

#include "finder/exact.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

// One of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05 (percent), as "0.5", "0,5" or "0.5%".
std::optional<Exact> read_tolerance(std::string_view text);

// E3, E6 20; E12 10; E24 5; E48 2; E96 1; E192 0.5; a stock list (nothing) 1.
Exact default_tolerance(std::optional<Series> series);

// Every part at its own extreme moves a network's total within total × (1 ± t).
std::array<Exact, 2> worst_case(const Exact& total, const Exact& percent);

// A divider's ratio R2 / (R1 + R2) with each leg at its extremes:
// [R2lo / (R1hi + R2lo), R2hi / (R1lo + R2hi)].
std::array<Exact, 2> worst_case_ratio(const Exact& r1, const Exact& r2, const Exact& percent);

}  // namespace ohmweave::finder
