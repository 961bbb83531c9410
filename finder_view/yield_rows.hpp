#pragma once
// The yield and drift of the listed rows, for every face.
//
// Each listed row is sampled (finder/yield.hpp) from the stream of its place
// in the search's ranking, so a row keeps its samples whatever else is
// listed; the same request gives the same numbers on every face. With Rank
// yield the search ranks the first kYieldRankRows rows (searched_rows), all
// of them are sampled, and the Top with the largest yield are kept, equal
// yields in the ranking's order.
//
// What passes:
//   network   |total − target| ≤ Spec % of the target
//   divider   with a Vout window (VoutMin, VoutMax), Vout within it;
//             otherwise |ratio − wanted| ≤ Spec % of the wanted ratio, counted
//             on the output the histogram shows: the ratio, or Vout with Vin or
//             Vref. A load is in every sample (the loaded ratio); Vin, Vref and
//             the feedback current are taken at their nominal values.
// Spec defaults to the tolerance; it does not go with a window.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finder/divider.hpp"
#include "finder/histogram.hpp"
#include "finder/histogram_svg.hpp"
#include "finder/search.hpp"
#include "finder/yield.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

struct RowYield {
    std::size_t rank = 0;  // the row's 0-based place in the search's ranking
    std::string name;      // "R1+R2  4.3 kΩ, 390 Ω", "R1 4.7 kΩ, R2 1 kΩ"
    YieldModel model;
    Window window;
    std::optional<YieldResult> yield;                // with Yield
    std::optional<std::array<Exact, 2>> drift;       // with Tcr: the total's or the ratio's range
    std::optional<std::array<Exact, 2>> drift_vout;  // with Tcr, for a divider with Vin or Vref
};

struct YieldRows {
    std::optional<Sampling> sampling;
    std::string quantity;        // what is sampled: "Total", "Ratio", "Vout"
    std::string unit;            // "Ω", "V", or "" for a ratio
    std::vector<RowYield> rows;  // one for each listed row, in its order; none when nothing was asked
};

// Sampled and bounded as the request asks; with Rank yield the results are
// re-ordered and cut to the request's Top.
YieldRows network_yields(const NetworkRequest& request, std::vector<Ranked>& results);
YieldRows divider_yields(const DividerRequest& request, std::vector<Divider>& found);

// The histogram of a sampled row's very samples, with its window's ends as the limits.
Histogram row_histogram(const YieldRows& y, std::size_t row);
HistogramLabels row_labels(const YieldRows& y, std::size_t row);

// "93.120 % (92.960 … 93.280 %)": the yield and its 95 % interval.
std::string yield_text(const YieldResult& r);
// The row's drift: of Vout when it has one ("3.06 V … 3.549 V"), else of the total or the ratio.
std::string drift_text(const YieldRows& y, const RowYield& row);

}  // namespace ohmweave::finder
