#pragma once
// A divider measured against what it is for: the ratio it gives under a
// load, the output it guarantees under every tolerance at once, and how far
// that output stays inside a window.
//
//   a plain divider:               Vout = Vin · R2' / (R1 + R2')
//   a regulator's feedback divider: Vout = Vref · (1 + R1/R2') + i · R1,
//                                  for every feedback current i in [−I, +I]
//
// where R1 is the top leg (input or output to the middle), R2 the bottom leg
// and R2' = R2 ‖ RL with a load RL from the output to ground (R2 without one).
// i is the current into the feedback pin. Every part of both legs lies
// within ±t of its value; Vin and Vref within their own tolerances.

#include <array>
#include <optional>

#include "finder/exact.hpp"

namespace ohmweave::finder {

// The ratio R2 / (R1 + R2) that an amplifier's gain asks for.
// Non-inverting, G = 1 + R1/R2 > 1: 1/G. Throws std::domain_error for G ≤ 1.
Exact ratio_from_gain(const Exact& gain);
// Inverting, G = R1/R2 > 0: 1/(1 + G). Throws std::domain_error for G ≤ 0.
Exact ratio_from_inverting_gain(const Exact& gain);

// What the divider is for. Percentages are 0 or more and below 100; voltages,
// the load and the current's bound are positive (the current's may be 0).
struct DividerSpec {
    Exact tolerance_percent{1};  // every part's
    std::optional<Exact> vin;    // a plain divider's input ...
    Exact vin_tolerance_percent{0};
    std::optional<Exact> vref;  // ... or a regulator's reference (not both)
    Exact vref_tolerance_percent{0};
    Exact feedback_current{0};                // I, amps; with vref only
    std::optional<Exact> load;                // RL, ohms from the output to ground
    std::optional<Exact> vout_min, vout_max;  // the window; either end may be open
};

struct DividerEvaluation {
    Exact ratio;                       // R2' / (R1 + R2'): the one ranked and shown
    std::array<Exact, 2> ratio_range;  // its worst case over the parts' tolerances
    // With vin or vref:
    std::optional<Exact> vout;                            // nominal: every value as given, i = 0
    std::optional<std::array<Exact, 2>> guaranteed_vout;  // under every tolerance at once
    // With a window and a Vout: see window_margin.
    std::optional<Exact> margin;
    bool in_window = true;  // false only when a window is given and the range leaves it
    // With vin: the current drawn from the input, Vin / (R1 + R2').
    std::optional<Exact> input_current;
};

// R2' / (R1 + R2') with R2' = R2 ‖ load (R2 without a load).
Exact loaded_ratio(const Exact& r1, const Exact& r2, const std::optional<Exact>& load);

// The smaller distance from the range [lo, hi] to the window's given ends,
// min(lo − vout_min, vout_max − hi): 0 or more exactly when the range lies
// inside the window (its ends count as inside), negative when it leaves it.
// Nothing when neither end is given.
std::optional<Exact> window_margin(const std::array<Exact, 2>& range, const std::optional<Exact>& vout_min,
                                   const std::optional<Exact>& vout_max);

// The divider of leg resistances r1 (top) and r2 (bottom), driven and loaded as
// `spec` gives. Throws std::invalid_argument for both vin and vref, or for a
// feedback current but no vref.
DividerEvaluation evaluate_divider(const Exact& r1, const Exact& r2, const DividerSpec& spec);

}  // namespace ohmweave::finder
