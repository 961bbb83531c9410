#pragma once
// The calculation state: what the searches read and write and what the
// result display shows, with the working table the searches run on.

#include <cstdint>

#include "engine/real6.hpp"
#include "engine/tables.hpp"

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

}  // namespace ohmweave
