#pragma once
// The JSON of find (and the pieces divide reuses), and the one way a JSON
// value becomes a line of output.
//
//   find:     {"target", "target_exact", "series", "tolerance", "best", "results"}
//   network:  {"network", "parts", "resistors", "total", "total_exact", "error_percent", "worst_case"}
//   resistor: {"ohms", "exact", "text", "rkm", "bands", "eia96"}
//
// Numbers are the doubles nearest the exact values; "exact" texts are p/q in
// lowest terms ("4700", "14100/3").

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder/network.hpp"
#include "finder/search.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"

namespace ohmweave::finder {

using Json = nlohmann::ordered_json;

// One JSON value on one line, without its line feed; bytes that are not UTF-8 are replaced.
std::string line_of(const Json& j);

Json number_json(const Exact& value);

Json resistor_json(const Exact& ohms, const Marking& marking);

// `wanted` is the target the error is measured against; without one, "error_percent" is null.
Json network_json(const Network& network, const std::vector<Exact>& values, const Marking& marking,
                  const Exact* wanted);

Json find_json(const NetworkRequest& request, const FindResult& found);

}  // namespace ohmweave::finder
