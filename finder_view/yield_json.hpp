#pragma once
// The yield and drift keys of the rows of find's and divide's JSON, added
// after the row's own keys only when asked for:
//
//   with Yield:  "yield": <share 0 … 1>, "yield_interval": [lo, hi] (95 % Wilson)
//   with Tcr:    "drift": [lo, hi] (the total's, or a divider's ratio's, exact range)
//                and for a divider "drift_vout": [lo, hi] | null (with Vin or Vref)

#include "finder_view/finder_json.hpp"
#include "finder_view/yield_rows.hpp"

namespace ohmweave::finder {

// `list`: the "results" array, one object for each row of `y`, in its order.
void add_yield_keys(Json& list, const YieldRows& y, bool divider);

}  // namespace ohmweave::finder
