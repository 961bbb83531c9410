#pragma once
// The yield and drift fields of a request (finder_view/field.hpp), read into
// what the sampler (finder/yield.hpp) and the drift bounds (finder/drift.hpp)
// take. Nothing given: nothing is sampled and nothing drifts.
//
//   Yield          samples, a whole number 1 … 10⁷ ("100000", "1e5"); gives the rows a yield
//   Spec           percent above 0, at most 100 ("1", "0,5 %"); default: the tolerance
//   Distribution   uniform or normal, any case (default uniform)
//   Seed           a whole number 0 … 2⁶⁴ − 1 (default 1)
//   Rank           yield: the first rows of the ranking, re-listed by their yield (the
//                  reader of Rank is finder_view/field_readers.hpp's, which also takes margin)
//   Tcr            ppm/K, 0 … 2000 ("50", "25 ppm/K"); with Temp, gives the rows a drift
//   Temp           °C, LO..HI with LO below HI, within −273.15 … 500 ("-40..85", "-55..+125")
//   Matched        true: every part of a row tracks the others (one coefficient); a flag
//                  read as finder_view/field_readers.hpp reads flags
//
// Spec, Distribution, Seed and Rank yield need Yield; Tcr and Temp need each
// other; Matched true needs Tcr. They are read in the order above, the first bad one refused.

#include <optional>
#include <variant>

#include "finder/drift.hpp"
#include "finder/exact.hpp"
#include "finder/yield.hpp"
#include "finder_view/field.hpp"

namespace ohmweave::finder {

struct YieldRequest {
    std::optional<Sampling> sampling;  // Yield given
    std::optional<Exact> spec;         // percent; nothing: the tolerance
    bool rank_by_yield = false;
    std::optional<DriftConditions> drift;  // Tcr and Temp given

    bool asked() const { return sampling || drift; }
};

std::variant<YieldRequest, FieldError> read_yield_request(const FieldTexts& texts, FieldNames names = field_label);

// How many rows the search must rank: `top`, or with Rank yield the rows it samples.
int searched_rows(const YieldRequest& y, int top);

}  // namespace ohmweave::finder
