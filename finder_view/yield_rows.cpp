/*
 * Gives each search result a name, a sampling model and a pass window, and from these its yield
 * and drift. network_yields and divider_yields fill the rows in ranking order and then hand them
 * to sample, which adds the yields and, when ranking by yield, reorders the rows and the caller's
 * results together. The two lists must stay parallel, because index i means the same result in
 * both. The histogram and text functions work from the finished rows.
 */
#include "finder_view/yield_rows.hpp"

#include <cstdio>

#include "finder/drift.hpp"
#include "finder_view/result_text.hpp"

namespace ohmweave::finder {
namespace {

std::string percent(double share)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", share * 100);
    return buffer;
}

DividerOutput output_of(const WantedRatio& w)
{
    // Vin is looked at first, so it decides if both are set. With neither, the default output
    // stands.
    if (w.vin) return {DividerOutput::Kind::FromVin, *w.vin};
    if (w.vref) return {DividerOutput::Kind::FromVref, *w.vref};
    return {};
}

// Samples every row; with Rank yield keeps the `top` best in both lists.
template <class Row>
void sample(YieldRows& y, const YieldRequest& asked, std::vector<Row>& listed, int top)
{
    if (!y.sampling) return;
    std::vector<YieldResult> results;
    for (auto& row : y.rows) {
        // The stream is chosen by the stored rank, which row_histogram passes again later to get
        // the same samples.
        row.yield = sample_yield(row.model, row.window, *y.sampling, row.rank);
        results.push_back(*row.yield);
    }
    // When only drift was asked for, or the ranking is not by yield, the caller's list keeps its
    // order and length.
    if (!asked.rank_by_yield) return;
    const auto order = yield_order(results);
    const std::size_t kept = std::min(order.size(), std::size_t(top));
    std::vector<Row> rows;
    std::vector<RowYield> yields;
    for (std::size_t i = 0; i < kept; ++i) {
        // The order holds positions in the old lists, so the kept rows are moved into new ones
        // rather than shuffled in place. With order 2, 0, 1 and a top of 2, the old rows 2 and 0
        // are kept, and their rank fields still say 2 and 0.
        rows.push_back(std::move(listed[order[i]]));
        yields.push_back(std::move(y.rows[order[i]]));
    }
    listed = std::move(rows);
    y.rows = std::move(yields);
}

}  // namespace

YieldRows network_yields(const NetworkRequest& r, std::vector<Ranked>& results)
{
    YieldRows y;
    if (!r.yield.asked()) return y;
    y.sampling = r.yield.sampling;
    y.quantity = "Total";
    y.unit = "\xce\xa9";
    const auto& values = r.candidates.candidates.values;
    const Exact& tolerance = r.candidates.tolerance;
    // The target is the same for every row, so one window serves them all.
    const Window window = spec_window(r.target, r.yield.spec.value_or(tolerance));
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Network& n = results[i].network;
        RowYield row;
        row.rank = i;
        row.name = std::string(topology_name(n.topology)) + "  " + values_text(n, values);
        row.model = network_model(n, values, tolerance);
        row.window = window;
        if (r.yield.drift) row.drift = network_drift(n, values, tolerance, *r.yield.drift);
        y.rows.push_back(std::move(row));
    }
    // This comes last because it may reorder and shorten results, which the loop above indexes by
    // rank.
    sample(y, r.yield, results, r.top);
    return y;
}

YieldRows divider_yields(const DividerRequest& r, std::vector<Divider>& found)
{
    YieldRows y;
    if (!r.yield.asked()) return y;
    y.sampling = r.yield.sampling;
    const DividerOutput output = output_of(r.wanted);
    const bool volts = output.kind != DividerOutput::Kind::Ratio;
    y.quantity = volts ? "Vout" : "Ratio";
    y.unit = volts ? "V" : "";
    const auto& values = r.candidates.candidates.values;
    const Exact& tolerance = r.candidates.tolerance;
    // A Vout window is what each board must meet; without one, the ratio within Spec.
    const DividerSpec& spec = r.spec.spec;
    // With a Vout window the tolerance still enters each row's model below, but not the limits.
    const Window window = r.spec.window() ? limits_window(spec.vout_min, spec.vout_max)
                                          : ratio_window(r.wanted.ratio, r.yield.spec.value_or(tolerance), output);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Divider& d = found[i];
        RowYield row;
        row.rank = i;
        row.name = "R1 " + values_text(d.r1, values) + ", R2 " + values_text(d.r2, values);
        row.model = divider_model(d.r1, d.r2, values, tolerance, output, spec.load);
        row.window = window;
        if (r.yield.drift) {
            const auto drift = divider_drift(d.r1, d.r2, values, tolerance, output, *r.yield.drift);
            row.drift = drift.ratio;
            // The output range is kept only when the output is a voltage, and its presence is what
            // makes drift_text show volts.
            if (volts) row.drift_vout = drift.output;
        }
        y.rows.push_back(std::move(row));
    }
    sample(y, r.yield, found, r.query.top);
    return y;
}

Histogram row_histogram(const YieldRows& y, std::size_t row)
{
    const RowYield& r = y.rows.at(row);
    // The row's position would be the wrong stream after a reordering: the first row listed may
    // have rank 2. An index out of range or rows without sampling throw here.
    return sample_histogram(r.model, r.window, y.sampling.value(), r.rank);
}

HistogramLabels row_labels(const YieldRows& y, std::size_t row)
{
    const RowYield& r = y.rows.at(row);
    return {r.yield ? r.name + ": yield " + yield_text(*r.yield) : r.name, y.quantity, y.unit};
}

std::string drift_text(const YieldRows& y, const RowYield& row)
{
    // The row must have a drift, as it is dereferenced unchecked. Vout is tested first, and after
    // that an empty unit tells a ratio from ohms.
    if (row.drift_vout) return volts_range_text(*row.drift_vout);
    return y.unit.empty() ? ratio_range_text(*row.drift) : ohms_range_text(*row.drift);
}

std::string yield_text(const YieldResult& r)
{
    return percent(r.yield) + " % (" + percent(r.interval[0]) + " \xe2\x80\xa6 " + percent(r.interval[1]) + " %)";
}

}  // namespace ohmweave::finder
