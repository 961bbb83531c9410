#pragma once
// The Finder's requests, read from the texts of their fields
// (finder_view/field.hpp): every check of every face, in one order, each
// refusal naming its field.
//
//   network:     Target; Parts 1 … 3 (default 3); Top 1 … 1000 (default 10); the candidates;
//                Across or Through and the ratings (finder_view/spec_request.hpp)
//   divider:     the wanted ratio, one way of five: Ratio; Vin with Vout; Vref with Vout; Gain; InvertingGain;
//                PartsPerLeg 1 … 2 (default 1); Top; Total (default 10k), MinTotal (1k), MaxTotal (1M);
//                the candidates; then the spec and ratings (finder_view/spec_request.hpp)
//   candidates:  Series (default E24) or Stock (a file), not both; Min (default 1), Max (default 10M);
//                Exclude (any number of values); Tolerance (default by series, 1 % for a stock file)
//
// The first bad field in that order is the one refused; a request whose texts
// are all good but leave no candidate value is refused with nothing_found.

#include <optional>
#include <string>
#include <variant>

#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/exact.hpp"
#include "finder/series.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/field.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/spec_request.hpp"

namespace ohmweave::finder {

struct CandidateRequest {
    Candidates candidates;
    Exact tolerance;          // percent
    std::string description;  // "E24, 1 Ω … 10 MΩ", "stock parts.txt, 1 Ω … 10 MΩ"

    Marking marking() const { return {candidates.series, tolerance}; }
};

// The description and the count: "E24, 1 Ω … 10 MΩ (169 values)".
std::string values_summary(const CandidateRequest& c);

struct NetworkRequest {
    Exact target;
    int parts = 3;
    int top = 10;
    CandidateRequest candidates;
    std::optional<NetworkRatingsRequest> ratings;  // with a drive
};

struct DividerRequest {
    WantedRatio wanted;
    DividerQuery query;  // its ratio is wanted.ratio; its load and ratio bounds from spec
    CandidateRequest candidates;
    DividerSpecRequest spec;
};

std::variant<NetworkRequest, FieldError> read_network_request(const FieldTexts& texts, FieldNames names = field_label);
std::variant<DividerRequest, FieldError> read_divider_request(const FieldTexts& texts, FieldNames names = field_label);

// A Tolerance text alone; nothing given: the default of the series (nothing: a stock list).
std::variant<Exact, FieldError> read_tolerance_field(const std::optional<std::string>& text,
                                                     std::optional<Series> series, FieldNames names = field_label);

}  // namespace ohmweave::finder
