// Dividers to a specification and ratings of each part, through the floor:
// the worked examples, checked against exact recomputation, and the bounds a
// window puts on the ratio.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "finder/network.hpp"
#include "finder/series.hpp"
#include "finder_view/request.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/spec_outputs.hpp"

namespace ohmweave::finder {
namespace {

std::vector<Divider> search(const DividerRequest& r)
{
    DividerSearch s;
    auto found = s.find(r);
    if (auto* e = std::get_if<FieldError>(&found)) ADD_FAILURE() << e->message;
    return std::get<std::vector<Divider>>(std::move(found));
}

DividerRequest divider_request(const FieldTexts& texts)
{
    auto answer = read_divider_request(texts);
    if (auto* e = std::get_if<FieldError>(&answer)) ADD_FAILURE() << e->message;
    return std::get<DividerRequest>(std::move(answer));
}

Exact at(const Exact& value, int sign, const Exact& percent)
{
    return value * (1 + sign * percent / 100);
}

// A 0.8 V ± 1 % reference whose feedback pin draws up to 50 nA either way,
// set to 3.3 V: every row's guaranteed range is the extreme of Vout over all
// sixteen corners of R1, R2, Vref and the current.
TEST(WorkedExample, ReferenceWithFeedbackCurrent)
{
    const auto r = divider_request({{Field::Vref, {"0.8"}},
                                    {Field::Vout, {"3.3"}},
                                    {Field::VrefTolerance, {"1"}},
                                    {Field::FeedbackCurrent, {"50nA"}},
                                    {Field::MaxTotal, {"10M"}}});
    const Exact i(5, 100000000), t = r.candidates.tolerance;
    const auto found = search(r);
    ASSERT_EQ(found.size(), 10u);
    for (const auto& d : found) {
        std::optional<Exact> lo, hi;
        for (int c = 0; c < 16; ++c) {
            const Exact r1 = at(d.r1_total, c & 1 ? 1 : -1, t), r2 = at(d.r2_total, c & 2 ? 1 : -1, t);
            const Exact vref = at(Exact(4, 5), c & 4 ? 1 : -1, Exact(1));
            const Exact v = vref * (1 + r1 / r2) + (c & 8 ? i : Exact(-i)) * r1;
            if (!lo || v < *lo) lo = v;
            if (!hi || v > *hi) hi = v;
        }
        const auto g = divider_spec_row(r, d).evaluation.guaranteed_vout;
        ASSERT_TRUE(g);
        EXPECT_EQ((*g)[0], *lo) << exact_text(d.r1_total) << " / " << exact_text(d.r2_total);
        EXPECT_EQ((*g)[1], *hi) << exact_text(d.r1_total) << " / " << exact_text(d.r2_total);
    }
    // The same ratio at a hundred times the total loses 50 nA × R1 more at each end.
    const auto small = std::find_if(found.begin(), found.end(), [](const Divider& d) { return d.r1_total == 7500; });
    const auto large = std::find_if(found.begin(), found.end(), [](const Divider& d) { return d.r1_total == 750000; });
    ASSERT_NE(small, found.end());
    ASSERT_NE(large, found.end());
    const auto gs = *divider_spec_row(r, *small).evaluation.guaranteed_vout;
    const auto gl = *divider_spec_row(r, *large).evaluation.guaranteed_vout;
    EXPECT_GT(gl[1] - gl[0], gs[1] - gs[0] + i * 742500 * 2 * Exact(95, 100));
}

// 12 V to 3.3 V read by an ADC of 10 kΩ input: the loaded ratio is ranked, so
// the best row reads nearer 3.3 V under the load than the unloaded search's
// best does, and its current is the one drawn from the input.
TEST(WorkedExample, AdcLoadIsRankedAndDrawsCurrent)
{
    const FieldTexts plain{{Field::Vin, {"12"}}, {Field::Vout, {"3.3"}}};
    FieldTexts loaded = plain;
    loaded[Field::Load] = {"10k"};
    const auto r = divider_request(loaded);
    const auto best = search(r).front();
    const Exact load(10000), bottom = parallel(best.r2_total, load);
    EXPECT_EQ(best.ratio, bottom / (best.r1_total + bottom));
    const auto outputs = divider_outputs(r.wanted, best, r.candidates.tolerance, r.spec.spec.load);
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->current, Exact(12) / (best.r1_total + bottom));
    const auto unloaded = search(divider_request(plain)).front();
    const Exact under_load =
        parallel(unloaded.r2_total, load) / (unloaded.r1_total + parallel(unloaded.r2_total, load));
    EXPECT_LT(abs(best.ratio - r.wanted.ratio), abs(under_load - r.wanted.ratio));
}

// 400 V divided down: two 0805 parts (150 V each) in a leg cannot take what
// the top leg drops, so the rows without --must-fit do not fit, and the
// networks for that leg that fit have three parts or more.
TEST(WorkedExample, FourHundredVoltsFrom0805PartsNeedsThreeInTheTopLeg)
{
    const auto r = divider_request({{Field::Vin, {"400"}},
                                    {Field::Vout, {"5"}},
                                    {Field::PartsPerLeg, {"2"}},
                                    {Field::Package, {"0805"}},
                                    {Field::Top, {"5"}}});
    for (const auto& d : search(r)) EXPECT_FALSE(divider_spec_row(r, d).ratings->fits);

    auto answer = read_network_request({{Field::Target, {"600k"}},
                                        {Field::Parts, {"4"}},
                                        {Field::Min, {"10k"}},
                                        {Field::Max, {"1M"}},
                                        {Field::Across, {"395"}},
                                        {Field::Package, {"0805"}},
                                        {Field::MustFit, {"true"}}});
    const auto& n = std::get<NetworkRequest>(answer);
    NetworkSearch s;
    const auto found = std::get<FindResult>(s.find(n));
    ASSERT_FALSE(found.results.empty());
    ASSERT_FALSE(found.best.empty());
    EXPECT_EQ(part_count(found.best.front().network.topology), 3);
    for (const auto& x : found.results) {
        EXPECT_GE(part_count(x.network.topology), 3);
        EXPECT_TRUE(network_row_ratings(n, x.network)->fits);
    }
}

// With --must-fit every listed divider fits, and it ranks as the unfiltered
// search would among the dividers that fit.
TEST(MustFit, ListsOnlyDividersThatFit)
{
    FieldTexts texts{{Field::Vin, {"24"}}, {Field::Vout, {"5"}}, {Field::Package, {"0402"}}, {Field::Top, {"1000"}}};
    const auto all = divider_request(texts);
    texts[Field::MustFit] = {"true"};
    texts[Field::Top] = {"20"};
    const auto fitting = divider_request(texts);
    std::vector<Divider> expected;
    for (const auto& d : search(all))
        if (divider_spec_row(all, d).ratings->fits && expected.size() < 20) expected.push_back(d);
    const auto found = search(fitting);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].r1_total, expected[k].r1_total) << k;
        EXPECT_EQ(found[k].r2_total, expected[k].r2_total) << k;
    }
}

// A window keeps every row inside under every tolerance, with its margin; a
// window no divider can meet finds nothing.
TEST(Window, RowsStayInsideAndAnImpossibleWindowFindsNothing)
{
    FieldTexts texts{{Field::Vin, {"12"}},      {Field::Vout, {"3.3"}},    {Field::Series, {"E96"}},
                     {Field::VoutMin, {"3.2"}}, {Field::VoutMax, {"3.4"}}, {Field::VinTolerance, {"0.5"}}};
    const auto r = divider_request(texts);
    for (const auto& d : search(r)) {
        const auto e = divider_spec_row(r, d).evaluation;
        EXPECT_TRUE(e.in_window);
        EXPECT_GE(sgn(*e.margin), 0);
    }
    texts[Field::VoutMin] = {"3.25"};
    texts[Field::VoutMax] = {"3.35"};
    texts[Field::VinTolerance] = {"2"};  // 12 V ± 2 % alone spans 3.234 V … 3.366 V
    DividerSearch s;
    const auto none = s.find(divider_request(texts));
    const auto* e = std::get_if<FieldError>(&none);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->nothing_found);
    EXPECT_EQ(e->field, Field::VoutMin);
}

// Ranked by margin: the largest first, then the ranking, as sorting every
// divider in the window gives (few values, so the plain list holds them all):
// plain, loaded, held at a reference with a pin current, and with two-part
// legs, where a load makes the margin depend on more than the ratio.
struct MarginCase {
    const char* name;
    FieldTexts texts;
};

class RankByMargin : public ::testing::TestWithParam<MarginCase> {};

TEST_P(RankByMargin, AgreesWithSortingEveryDividerInside)
{
    FieldTexts texts = GetParam().texts;
    texts[Field::Top] = {"1000"};
    texts[Field::MinTotal] = {"1"};
    texts[Field::MaxTotal] = {"10M"};
    texts[Field::Tolerance] = {"1"};
    const auto all = divider_request(texts);
    auto every = search(all);
    ASSERT_LT(every.size(), 1000u);
    ASSERT_GT(every.size(), 15u);
    const auto margin = [&](const Divider& d) { return *divider_spec_row(all, d).evaluation.margin; };
    std::stable_sort(every.begin(), every.end(),
                     [&](const Divider& a, const Divider& b) { return margin(a) > margin(b); });
    texts[Field::Rank] = {"margin"};
    texts[Field::Top] = {"15"};
    const auto ranked = search(divider_request(texts));
    ASSERT_EQ(ranked.size(), 15u);
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        EXPECT_EQ(ranked[k].r1, every[k].r1) << "row " << k;
        EXPECT_EQ(ranked[k].r2, every[k].r2) << "row " << k;
        EXPECT_EQ(ranked[k].error, every[k].error) << "row " << k;
    }
}

const FieldTexts kE12{{Field::Series, {"E12"}}, {Field::Min, {"100"}}, {Field::Max, {"100k"}}};

FieldTexts with(FieldTexts texts, const FieldTexts& more)
{
    for (const auto& [field, values] : more) texts[field] = values;
    return texts;
}

INSTANTIATE_TEST_SUITE_P(Window, RankByMargin,
                         ::testing::Values(MarginCase{"wide", with(kE12, {{Field::Vin, {"12"}},
                                                                          {Field::Vout, {"3.3"}},
                                                                          {Field::VoutMin, {"3"}},
                                                                          {Field::VoutMax, {"3.6"}}})},
                                           MarginCase{"narrow", with(kE12, {{Field::Vin, {"12"}},
                                                                            {Field::Vout, {"3.3"}},
                                                                            {Field::VoutMin, {"3"}},
                                                                            {Field::VoutMax, {"3.45"}}})},
                                           MarginCase{"loaded", with(kE12, {{Field::Vin, {"12"}},
                                                                            {Field::Vout, {"3.3"}},
                                                                            {Field::VinTolerance, {"1"}},
                                                                            {Field::Load, {"10k"}},
                                                                            {Field::VoutMin, {"3"}},
                                                                            {Field::VoutMax, {"3.6"}}})},
                                           MarginCase{"floor only", with(kE12, {{Field::Vin, {"12"}},
                                                                                {Field::Vout, {"3.3"}},
                                                                                {Field::Load, {"4k7"}},
                                                                                {Field::VoutMin, {"3.2"}}})},
                                           MarginCase{"reference", with(kE12, {{Field::Vref, {"0.8"}},
                                                                               {Field::Vout, {"3.3"}},
                                                                               {Field::VrefTolerance, {"1"}},
                                                                               {Field::FeedbackCurrent, {"2uA"}},
                                                                               {Field::Load, {"47k"}},
                                                                               {Field::VoutMin, {"3.1"}},
                                                                               {Field::VoutMax, {"3.5"}}})},
                                           MarginCase{"two-part legs",
                                                      {{Field::Series, {"E6"}},
                                                       {Field::Min, {"1k"}},
                                                       {Field::Max, {"47k"}},
                                                       {Field::PartsPerLeg, {"2"}},
                                                       {Field::Vin, {"5"}},
                                                       {Field::Vout, {"1.2"}},
                                                       {Field::Load, {"22k"}},
                                                       {Field::VoutMin, {"1.15"}},
                                                       {Field::VoutMax, {"1.25"}}}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The bounds a window puts on the ratio hold for every divider that meets it.
TEST(Window, RatioBoundsHoldForEveryDividerInside)
{
    std::mt19937 random(2212);
    const auto values = series_values(Series::E12, Exact(100), Exact(100000));
    for (int round = 0; round < 400; ++round) {
        DividerSpec spec;
        spec.tolerance_percent = Exact(long(random() % 6));
        const Exact v(long(1 + random() % 30));
        if (round % 2) {
            spec.vin = v;
            spec.vin_tolerance_percent = Exact(long(random() % 3));
        } else {
            spec.vref = Exact(long(1 + random() % 12), 10);
            spec.vref_tolerance_percent = Exact(long(random() % 3));
            spec.feedback_current = Exact(long(random() % 100), 1000000000);
        }
        if (random() % 2) spec.load = values[random() % values.size()];
        const Exact r1 = values[random() % values.size()], r2 = values[random() % values.size()];
        // A window around the nominal output, sometimes too narrow for the tolerances.
        const auto nominal = *evaluate_divider(r1, r2, spec).vout;
        spec.vout_min = nominal * Exact(long(90 + random() % 10), 100);
        spec.vout_max = nominal * Exact(long(101 + random() % 10), 100);
        const auto e = evaluate_divider(r1, r2, spec);
        const auto bounds = *window_ratio_bounds(spec);
        if (e.in_window) {
            EXPECT_GE(e.ratio, bounds[0]) << round;
            EXPECT_LE(e.ratio, bounds[1]) << round;
        }
    }
}

}  // namespace
}  // namespace ohmweave::finder
