#pragma once
// Drift: the exact range a row's output may take over a temperature span,
// on top of tolerance.
//
// Each part's value is R · (1 + t) · (1 + α·ΔT) with t within ±tolerance,
// α within ±TCR and ΔT = T − 25 °C for the board's temperature T in [LO, HI]
// (one T for every part).
//
// Independent parts (each its own α): for one ΔT the shifts α·ΔT cover
// [−TCR·|ΔT|, +TCR·|ΔT|], intervals that only grow with |ΔT|; over the span
// each part's shift thus covers ±c on its own, c = TCR · max(|LO − 25|,
// |HI − 25|), and its value R · [(1 − t)(1 − c), (1 + t)(1 + c)]. The total
// of a network rises with every part, so its range has every part at its low
// end, then every part at its high end; a divider's ratio R2 / (R1 + R2)
// falls with R1's parts and rises with R2's, so its range has R1 high and R2
// low, then the reverse.
//
// Matched parts (one array, --matched): one α for the whole row, so one shift
// q within ±c common to every part. A network's total scales by (1 + q): the
// same range as above. A divider's ratio does not change when both legs scale
// alike, so it does not drift at all: its range is the tolerance's alone.
//
// Vout follows the ratio: Vin · ratio rises with it, Vref / ratio falls.
//
// The bounds keep c ≤ 2000 ppm/K · 475 K = 0.95 < 1: no part reaches 0 Ω.

#include <array>
#include <vector>

#include "finder/expression.hpp"
#include "finder/exact.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

inline const Exact kReferenceCelsius{25};
// 0 … 2000 ppm/K covers every fixed resistor, carbon composition included; 0 is a part that does not drift.
inline const Exact kMaxTcrPpm{2000};
// From absolute zero to far above any part's rating.
inline const Exact kLowestCelsius{-5463, 20};  // −273.15, in lowest terms as Exact needs
inline const Exact kHighestCelsius{500};

struct TemperatureSpan {
    Exact lo, hi;  // °C, lo < hi
};

struct DriftConditions {
    Exact tcr_ppm;  // each part's coefficient lies within ±tcr_ppm · 10⁻⁶ per kelvin
    TemperatureSpan span;
    bool matched = false;  // one coefficient for every part of a row
};

// c above: the largest share by which temperature moves a part's value.
Exact largest_shift(const DriftConditions& d);

// The total's range [lo, hi].
std::array<Exact, 2> network_drift(const Network& n, const std::vector<Exact>& values, const Exact& tolerance_percent,
                                   const DriftConditions& d);

struct DividerDrift {
    std::array<Exact, 2> ratio;
    std::array<Exact, 2> output;  // the output's range: the ratio's, or Vout's with Vin or Vref
};
DividerDrift divider_drift(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                           const Exact& tolerance_percent, const DividerOutput& output, const DriftConditions& d);

}  // namespace ohmweave::finder
