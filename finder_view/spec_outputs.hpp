#pragma once
// What a row shows of a spec and of the ratings, the same on every face.
//
//   a divider row:  its guaranteed Vout under every tolerance at once and, with a
//                   window, its margin (finder/divider_spec.hpp); with ratings, each
//                   part's worst-case watts and volts and whether every part fits
//   a network row:  with a drive, each part's watts and volts and whether it fits
//
// JSON keys: a divider's "guaranteed_vout": [lo, hi] and "margin_volts" (with a
// window), each resistor's "watts" and "volts", and the row's "fits".

#include <optional>
#include <string>

#include "finder/divider.hpp"
#include "finder/divider_spec.hpp"
#include "finder/ratings.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

struct DividerSpecRow {
    DividerEvaluation evaluation;
    std::optional<Ratings> ratings;  // when limits were given
};

DividerSpecRow divider_spec_row(const DividerRequest& request, const Divider& divider);

// With a drive; nothing without one.
std::optional<Ratings> network_row_ratings(const NetworkRequest& request, const Network& network);

// "62.5 mW, 25 V", and ", over" when the part does not fit.
std::string part_rating_text(const PartRating& part);

// What the request asks beyond the ratio, for a line above the rows:
// "Vref ±1 %, feedback current 50 nA, Vout 3.2 V … 3.4 V, parts up to 125 mW and 150 V";
// empty when it asks nothing more.
std::string spec_summary(const DividerSpecRequest& spec);
std::string ratings_summary(const RatingsRequest& ratings);
// "gain 3.3", "inverting gain 2"; empty without a gain.
std::string gain_text(const DividerSpecRequest& spec);

// The rows' new keys, added only when the request asked for what they show.
void add_divider_spec_json(Json& row, const DividerRequest& request, const Divider& divider);
void add_network_ratings_json(Json& row, const NetworkRequest& request, const Network& network);

}  // namespace ohmweave::finder
