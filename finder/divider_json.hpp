#pragma once
// The JSON objects of divide.
//
//   divider: {"r1", "r2" (networks), "ratio", "ratio_exact", "error_percent", "total_ohms",
//             "vout", "current_amps", "worst_case_ratio", "worst_case_vout"}
//   divide:  {"ratio", "ratio_exact", "vin", "vout", "series", "tolerance", "results"}
//
// Without a known input voltage, "vout", "current_amps" and "worst_case_vout" are null.

#include <optional>
#include <vector>

#include "finder/divider.hpp"
#include "finder/finder_json.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {

Json divider_json(const Divider& d, const std::vector<Exact>& values, const Marking& marking, const Exact& wanted,
                  const std::optional<Exact>& vin);

Json divide_json(const WantedRatio& wanted, const Marking& marking, const std::vector<Divider>& results,
                 const std::vector<Exact>& values);

}  // namespace ohmweave::finder
