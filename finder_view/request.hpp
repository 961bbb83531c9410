#pragma once
// The Finder's requests, read from the texts of their fields
// (finder_view/field.hpp): every check of every face, in one order, each
// refusal naming its field.
//
//   network:     Target; Parts 1 … 4 (default 3); Top 1 … 1000 (default 10); the candidates;
//                Across or Through and the ratings (finder_view/spec_request.hpp)
//   divider:     the wanted ratio, one way of five: Ratio; Vin with Vout; Vref with Vout; Gain; InvertingGain;
//                PartsPerLeg 1 … 2 (default 1); Top; Total (default 10k), MinTotal (1k), MaxTotal (1M);
//                the candidates; then the requirements and ratings (finder_view/spec_request.hpp)
//   share:       Parts 1 … 3 (default 2); PartsPerLeg 1 … 2 (default 1); MinTotal (1k), MaxTotal (1M);
//                MaxError above 0 and at most 100 (default 1); TimeLimit in seconds, above 0 and at
//                most 86400 (default 60); the candidates
//   candidates:  Series (default E24) or Stock (a file), not both; Min (default 1), Max (default 10M);
//                Exclude (any number of values); Tolerance (default by series, 1 % for a stock file)
//   both:        then the yield and drift fields (finder_view/yield_request.hpp)
//
// A stock file's items (quantities, fees, labels) come along with its values,
// and so do its notes (jumpers skipped), for each face to show.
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
#include "finder/share.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/field.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/spec_request.hpp"
#include "finder_view/yield_request.hpp"

namespace ohmweave::finder {

struct CandidateRequest {
    Candidates candidates;
    Exact tolerance;          // percent
    std::string description;  // "E24, 1 Ω … 10 MΩ", "stock parts.txt, 1 Ω … 10 MΩ"
    // One item per value, in the same order: what a stock file says of it
    // (for a series: unlimited and free); and the stock file's notes.
    std::vector<StockItem> items;
    std::vector<std::string> notes;

    Marking marking() const { return {candidates.series, tolerance}; }
    // One per value, or empty when none is limited (as the searches take them).
    std::vector<Quantity> quantities() const { return quantities_of(items); }
};

// The description and the count: "E24, 1 Ω … 10 MΩ (169 values)".
std::string values_summary(const CandidateRequest& c);

struct NetworkRequest {
    Exact target;
    int parts = 3;
    int top = 10;
    CandidateRequest candidates;
    std::optional<NetworkRatingsRequest> ratings;  // with a drive
    YieldRequest yield;
};

struct DividerRequest {
    WantedRatio wanted;
    DividerQuery query;  // its ratio is wanted.ratio; its load and ratio bounds from spec
    CandidateRequest candidates;
    DividerSpecRequest spec;
    YieldRequest yield;
};

// Parts of a resistance target's network when values are shared.
inline constexpr int kMaxShareParts = 3;

struct ShareRequest {
    ShareOptions options;
    CandidateRequest candidates;
};

std::variant<NetworkRequest, FieldError> read_network_request(const FieldTexts& texts, FieldNames names = field_label);
std::variant<DividerRequest, FieldError> read_divider_request(const FieldTexts& texts, FieldNames names = field_label);
std::variant<ShareRequest, FieldError> read_share_request(const FieldTexts& texts, FieldNames names = field_label);

// A Tolerance text alone; nothing given: the default of the series (nothing: a stock list).
std::variant<Exact, FieldError> read_tolerance_field(const std::optional<std::string>& text,
                                                     std::optional<Series> series, FieldNames names = field_label);

}  // namespace ohmweave::finder
