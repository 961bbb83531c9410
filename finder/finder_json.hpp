#pragma once
// The JSON objects of find (and the pieces dividers reuse).
//
//   resistor: {"ohms", "exact", "text", "rkm", "bands", "eia96"}
//   network:  {"network", "parts", "resistors", "total", "total_exact", "error_percent", "worst_case"}
//
// Numbers are the doubles nearest the exact values; "exact" texts are p/q in
// lowest terms ("4700", "14100/3").

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "finder/exact.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

using Json = nlohmann::ordered_json;

// How the parts are marked: the series' digits (or a stock value's own) and the tolerance band.
struct Marking {
    std::optional<Series> series;
    Exact tolerance_percent;
};

Json number_json(const Exact& value);

Json resistor_json(const Exact& ohms, const Marking& marking);

// `wanted` is the target the error is measured against; without one, "error_percent" is null.
Json network_json(const Network& network, const std::vector<Exact>& values, const Marking& marking,
                  const Exact* wanted);

// (got − wanted) / wanted × 100, exactly.
Exact error_percent(const Exact& got, const Exact& wanted);

}  // namespace ohmweave::finder
