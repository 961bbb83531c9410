#pragma once
// The yield and drift keys of the rows of find's and divide's JSON, added
// after the row's own keys only when asked for:
//
//   with Yield:  "yield": <share 0 … 1>, "yield_interval": [lo, hi] (95 % Wilson)
//   with Tcr:    "drift": [lo, hi] (the total's, or a divider's ratio's, exact range)
//                and for a divider "drift_vout": [lo, hi] | null (with Vin or Vref)

#include "finder_view/divider_json.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/yield_rows.hpp"

namespace ohmweave::finder {

// `list`: the "results" array, one object for each row of `y`, in its order.
void add_yield_keys(Json& list, const YieldRows& y, bool divider);

// find's and divide's JSON with the yield keys of `y`, its rows those of the result.
Json find_json(const NetworkRequest& request, const FindResult& found, const YieldRows& y);
Json divide_json(const DividerRequest& request, const std::vector<Divider>& found, const YieldRows& y);

}  // namespace ohmweave::finder
