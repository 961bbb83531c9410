#pragma once
// calculate: one complete run, as every input change of the main window
// starts it: the search (run_search), the eight result fields
// (show_results), then the four resistor pictures (draw_pictures).
// A Failure leaves it at once; what was done before stays done.

#include "engine/calculation.hpp"
#include "presentation/window_port.hpp"

namespace ohmweave {

void calculate(Calculation& c, WindowPort& window);

}  // namespace ohmweave
