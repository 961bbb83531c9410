#pragma once
// The calculation state shared by the runs, the searches and the result
// display, and the first half of a run: read the target, scale it, reset the
// best records and call the search of the current mode.
//
// Failures (class Failure) leave the run at once; what was written until then
// stays written.

#include <cstdint>

#include "calculation_port.hpp"
#include "real6.hpp"
#include "tables.hpp"

namespace ohmweave {

// Zero when the program starts; a run resets found and the best records, never
// the pairs, so a run that accepts nothing shows the pairs of an earlier run.
struct CalculationState {
    Real6 best_par_spread;  // mode 2
    Real6 best_ser_spread;  // mode 2
    Real6 best_par_total;   // modes 1 and 3
    Real6 best_ser_total;   // modes 1 and 3
    bool found = false;     // a search ran to its end in this run
    Real6 par_total;        // scratch of the searches
    Real6 ser_total;
    Real6 target;  // ohms
    Real6 par_r1, par_r2;
    Real6 ser_r1, ser_r2;
};

// Everything a run works on, alive for the whole program.
struct Calculation {
    Tables tables;        // built once by make_tables
    ValueTable values{};  // the working copy for the current search
    std::int32_t value_count = 0;
    CalculationState state;
};

// Marks a best record as "nothing accepted yet": ten thousand million ohms.
inline constexpr Real6 kNotFound = {{0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}};

// Copies the whole chosen table (E12 when e12 is true) into values.
void load_values(Calculation& c, bool e12);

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
