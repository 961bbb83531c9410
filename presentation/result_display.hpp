#pragma once
// The eight result fields after the search of a run.
//
// Nothing is written when found is false: the fields keep their texts. When
// it is true they are written one by one, in this order:
//   ParallelR1, ParallelR2  par_r1, par_r2 in the general form ("150 Ohms")
//   ParallelTotal           parallel(par_r1, par_r2) in the fixed form ("126.8 Ohms")
//   ParallelError           its percent_error against target, fixed_text(3, 1) ("1.4")
//   SeriesR1 ... SeriesError the same for ser_r1, ser_r2 and their sum as a Real6
// The combined values are computed again from the pairs, never taken from
// the best records. A failure (division by zero while the pairs are still
// 0, an error beyond the Real6 range) leaves the fields before it written
// and the others as they were.

#include "engine/calculation.hpp"
#include "presentation/window_port.hpp"

namespace ohmweave {

void show_results(const CalculationState& state, WindowPort& window);

}  // namespace ohmweave
