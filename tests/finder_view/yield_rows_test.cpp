// The listed rows' yield, drift and histogram, as every face gets them.

#include "finder_view/yield_rows.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "finder/divider_spec.hpp"
#include "finder/tolerance.hpp"
#include "finder_view/searches.hpp"

namespace ohmweave::finder {
namespace {

NetworkRequest network_request(FieldTexts texts)
{
    texts[Field::Target] = {"4k7"};
    return std::get<NetworkRequest>(read_network_request(texts));
}

TEST(YieldRows, HistogramIsTheRowsOwnSampleAgainstTheSpec)
{
    const auto r = network_request({{Field::Yield, {"3000"}}, {Field::Spec, {"2"}}, {Field::Top, {"3"}}});
    NetworkSearch search;
    auto found = std::get<FindResult>(search.find(r));
    const YieldRows y = network_yields(r, found.results);
    ASSERT_EQ(y.rows.size(), 3U);
    const Histogram h = row_histogram(y, 2);
    EXPECT_EQ(std::accumulate(h.counts.begin(), h.counts.end(), std::uint64_t(0)), 3000U);
    EXPECT_EQ(h.limit_lo, 4606.0);
    EXPECT_EQ(h.limit_hi, 4794.0);
    EXPECT_EQ(h.nominal, nearest_double(found.results[2].total));
    // The bars inside the limits hold the samples that passed, give or take the two edge bins.
    EXPECT_LE(h.lo, *h.limit_lo);
    EXPECT_GE(h.hi, *h.limit_hi);
    EXPECT_EQ(row_labels(y, 2).quantity, "Total");
    EXPECT_EQ(row_labels(y, 2).title.rfind(y.rows[2].name + ": yield ", 0), 0U);
}

TEST(YieldRows, NothingAskedNothingComputed)
{
    const auto r = network_request({});
    NetworkSearch search;
    auto found = std::get<FindResult>(search.find(r));
    EXPECT_TRUE(network_yields(r, found.results).rows.empty());
    EXPECT_EQ(found.results.size(), 10U);
}

TEST(YieldRows, MatchedDividerRatioDoesNotDriftButItsPartsDo)
{
    const auto read = [](bool matched) {
        FieldTexts t = {
            {Field::Vin, {"5"}}, {Field::Vout, {"1.8"}}, {Field::Tcr, {"100"}}, {Field::Temp, {"-40..125"}}};
        if (matched) t[Field::Matched] = {"true"};
        return std::get<DividerRequest>(read_divider_request(t));
    };
    DividerSearch search;
    for (bool matched : {false, true}) {
        const auto r = read(matched);
        auto found = std::get<std::vector<Divider>>(search.find(r));
        const auto y = divider_yields(r, found);
        const auto worst = worst_case_ratio(found[0].r1_total, found[0].r2_total, r.candidates.tolerance);
        EXPECT_EQ(*y.rows[0].drift == worst, matched);
        ASSERT_TRUE(y.rows[0].drift_vout);
        EXPECT_EQ(y.quantity, "Vout");
    }
}

// With a window, each sample's Vout is judged by the window itself, and a
// load is in every sample: every loaded output lies in the row's exact
// guaranteed range (the unloaded one would be far above it).
TEST(YieldRows, AVoutWindowIsTheSpecificationAndTheLoadIsSampled)
{
    const auto r = std::get<DividerRequest>(read_divider_request({{Field::Vin, {"12"}},
                                                                  {Field::Vout, {"3.3"}},
                                                                  {Field::Load, {"10k"}},
                                                                  {Field::VoutMin, {"3.1"}},
                                                                  {Field::VoutMax, {"3.5"}},
                                                                  {Field::Yield, {"2000"}},
                                                                  {Field::Top, {"4"}}}));
    DividerSearch search;
    auto found = std::get<std::vector<Divider>>(search.find(r));
    const YieldRows y = divider_yields(r, found);
    ASSERT_EQ(y.rows.size(), 4U);
    for (std::size_t i = 0; i < y.rows.size(); ++i) {
        const auto e = evaluate_divider(found[i].r1_total, found[i].r2_total, r.spec.spec);
        const auto& g = *e.guaranteed_vout;
        const YieldResult& sampled = *y.rows[i].yield;
        EXPECT_GE(sampled.min, nearest_double(g[0]) * (1 - 1e-12)) << i;
        EXPECT_LE(sampled.max, nearest_double(g[1]) * (1 + 1e-12)) << i;
        // A listed row's guaranteed range lies in the window, so every sample passes.
        EXPECT_EQ(sampled.passed, sampled.samples) << i;
        const Histogram h = row_histogram(y, i);
        EXPECT_EQ(h.limit_lo, 3.1);
        EXPECT_EQ(h.limit_hi, 3.5);
        EXPECT_DOUBLE_EQ(h.nominal, nearest_double(*e.vout));  // sampled in doubles
    }
}

}  // namespace
}  // namespace ohmweave::finder
