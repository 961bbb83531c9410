#pragma once
// The pair loops of the three searches, on the working table that load_values
// has filled (values, value_count) and the calculation state.
//
// Each leaves the best records, the pairs and the scratch totals par_total and
// ser_total exactly as trying every pair in order would, fails where that
// would fail with the same state written up to that point, and leaves found
// alone. Where the table was prepared by make_tables and the inputs allow it,
// only the pairs that can win are examined.

#include "engine/calculation_state.hpp"
#include "engine/real6.hpp"

namespace ohmweave {

// Mode 1: every ordered pair (a, b); the parallel and the series total
// nearest the target win, the first pair met on equal distances.
void accuracy_pairs(Calculation& c);

// Mode 2: every ordered pair (a, b); the smallest spread |a - b| whose total
// is within allowed_error percent of the target wins, the first pair met on
// equal spreads.
void nearest_pairs(Calculation& c, Real6 allowed_error);

// Mode 3: every entry v with the fixed value first, (fixed_r, v); the total
// nearest the target wins, the smaller v on equal distances.
void fixed_pairs(Calculation& c, Real6 fixed_r);

}  // namespace ohmweave
