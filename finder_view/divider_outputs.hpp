#pragma once
// What a divider gives at its output, decided in one place for every face.
//
// The wanted ratio comes one of three ways:
//   ratio alone    nothing is known of the voltages: no outputs;
//   Vin and Vout   the divider divides Vin:  Vout = Vin · ratio,
//                  current = Vin / (R1 + R2), worst case Vin · (the ratio's worst case);
//   Vref and Vout  a regulator holds the divider's output (its feedback pin)
//                  at Vref, so its own output follows the divider:
//                  Vout = Vref · (R1 + R2) / R2, current = Vref / R2,
//                  worst case Vref / (the ratio's worst case), its ends swapped.
//
// With a load RL beside R2 the ratio is the loaded one (the divider's own,
// finder/divider.hpp), its worst case too, and the current is the one drawn
// from the input, Vin / (R1 + R2 ‖ RL), or through R1, Vref / (R2 ‖ RL).

#include <array>
#include <optional>

#include "finder/divider.hpp"
#include "finder/exact.hpp"

namespace ohmweave::finder {

// The ratio a divider should have, and the voltages it was given by.
struct WantedRatio {
    Exact ratio;                // strictly between 0 and 1
    std::optional<Exact> vin;   // given with Vout: ratio = Vout / Vin
    std::optional<Exact> vref;  // given with Vout: ratio = Vref / Vout
    std::optional<Exact> vout;  // the output asked for (with Vin or Vref)
};

struct DividerOutputs {
    Exact vout;                            // volts
    Exact current;                         // amps through R1 and R2
    std::array<Exact, 2> worst_case_vout;  // with every part at its tolerance
};

// Nothing when the ratio was given alone.
std::optional<DividerOutputs> divider_outputs(const WantedRatio& wanted, const Divider& divider,
                                              const Exact& tolerance_percent,
                                              const std::optional<Exact>& load = std::nullopt);

// The worst case of the divider's (loaded) ratio with every part at its tolerance.
std::array<Exact, 2> divider_ratio_range(const Divider& divider, const Exact& tolerance_percent,
                                         const std::optional<Exact>& load);

}  // namespace ohmweave::finder
