#pragma once
// The first half of a run: read the target, scale it, reset the best records
// and call the search of the current mode, whose pair loops (searches.hpp)
// work on the calculation state (calculation_state.hpp).
//
// Failures (class Failure) leave the run at once; what was written until then
// stays written.

#include "engine/calculation_port.hpp"
#include "engine/calculation_state.hpp"

namespace ohmweave {

// Steps 1 to 6 of a run: found := false; target from the target text and
// its unit (a text that is no number, or too large, gives 0); a zero target shows
// "Enter a value >0 or use a piece of wire!" and searches nothing; otherwise
// the best records become 1E10 and the search of port.mode() runs.
void run_search(Calculation& c, CalculationPort& port);

// The three searches. Each loads the table of the chosen series, examines its
// pairs, keeps only strictly better candidates and sets found at its end.
void highest_accuracy(Calculation& c, CalculationPort& port);
void nearest_values(Calculation& c, CalculationPort& port);
void fixed_value(Calculation& c, CalculationPort& port);

}  // namespace ohmweave
