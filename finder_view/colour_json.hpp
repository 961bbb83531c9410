#pragma once
// The colour code both ways as JSON, for a face that speaks it (the web page
// keeps the request in its address and draws the answer).
//
// Request: one JSON object, every key optional:
//   {"value": "4k7", "series": "E24", "tolerance": "5",
//    "bands": ["yellow", "violet", "red", "gold"]}
// "value" is read as in value_marking (series: default E24, a name no series
// has reads as E24, as the window's list never offers one; tolerance: empty
// or missing is the series' default); "bands" as in read_bands.
//
// Answer: one line
//   {"marking": null | {"text", "rkm", "bands", "eia96", "standard"} | {"error", "field"},
//    "reading": null | {"ohms", "exact", "tolerance", "text", "standard"} | {"error"}}
// null where the request gives no value (or an empty one), no bands; "field"
// is "value" or "tolerance"; "ohms" and "tolerance" (percent) are the nearest
// doubles, "exact" the value as p/q. A request that is no such object is
// answered {"error": "..."}.

#include <string>

namespace ohmweave::finder {

std::string colour_answer(const std::string& request);

}  // namespace ohmweave::finder
