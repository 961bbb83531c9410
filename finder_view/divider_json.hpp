#pragma once
// The JSON of divide.
//
//   divide:  {"ratio", "ratio_exact", "vin", "vout", "series", "tolerance", "results"}
//   divider: {"r1", "r2" (networks), "ratio", "ratio_exact", "error_percent", "total_ohms",
//             "vout", "current_amps", "worst_case_ratio", "worst_case_vout"}
//            and what a spec or ratings add (finder_view/spec_outputs.hpp)
//
// A divider's "vout", "current_amps" and "worst_case_vout" are its outputs
// (finder_view/divider_outputs.hpp): null when the ratio was given alone.

#include <vector>

#include "finder/divider.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

// With a load, the ratio's worst case and the outputs are the loaded ones.
Json divider_json(const Divider& d, const std::vector<Exact>& values, const Marking& marking, const WantedRatio& wanted,
                  const std::optional<Exact>& load = std::nullopt);

Json divide_json(const DividerRequest& request, const std::vector<Divider>& found);

}  // namespace ohmweave::finder
