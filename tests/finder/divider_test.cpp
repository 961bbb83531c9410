// The fast divider search against trying every divider; voltage texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {
namespace {

// Every canonical leg of up to `parts` parts.
std::vector<Network> every_leg(std::size_t n, int parts)
{
    std::vector<Network> legs;
    const auto u = [](std::size_t i) { return std::uint32_t(i); };
    for (std::size_t a = 0; a < n; ++a) {
        legs.push_back({Topology::Single, {u(a), 0, 0}});
        for (std::size_t b = a; b < n && parts >= 2; ++b) {
            legs.push_back({Topology::Series2, {u(a), u(b), 0}});
            legs.push_back({Topology::Parallel2, {u(a), u(b), 0}});
        }
    }
    return legs;
}

// The reference: every pair of legs within the window that keeps to the
// quantities, ranked, the first `top`.
std::vector<Divider> try_everything(const std::vector<Exact>& values, const DividerQuery& q,
                                    const std::vector<Quantity>& quantities = {}, const DividerFilter& accept = {})
{
    const auto legs = every_leg(values.size(), q.parts_per_leg);
    std::vector<Divider> all;
    for (const auto& r1 : legs)
        for (const auto& r2 : legs) {
            const Exact s = total(r1, values) + total(r2, values);
            const int n1 = part_count(r1.topology), n2 = part_count(r2.topology);
            std::vector<std::uint32_t> parts(r1.index.begin(), r1.index.begin() + n1);
            parts.insert(parts.end(), r2.index.begin(), r2.index.begin() + n2);
            if (s >= q.min_total && s <= q.max_total && within_quantities(parts, quantities)) {
                auto d = make_divider(r1, r2, values, q);
                const bool in_bounds =
                    (!q.min_ratio || d.ratio >= *q.min_ratio) && (!q.max_ratio || d.ratio <= *q.max_ratio);
                if (in_bounds && (!accept || accept(d))) all.push_back(std::move(d));
            }
        }
    const auto end = all.begin() + std::ptrdiff_t(std::min(all.size(), std::size_t(q.top)));
    std::partial_sort(all.begin(), end, all.end(), divider_ranks_before);
    all.erase(end, all.end());
    return all;
}

std::string leg_text(const Network& n, const std::vector<Exact>& values)
{
    std::string s = topology_name(n.topology);
    for (int i = 0; i < part_count(n.topology); ++i) s += " " + exact_text(values[n.index[std::size_t(i)]]);
    return s;
}

std::string describe(const std::vector<Divider>& list, const std::vector<Exact>& values)
{
    std::string s;
    for (const auto& d : list)
        s += leg_text(d.r1, values) + " / " + leg_text(d.r2, values) + " = " + exact_text(d.ratio) + "\n";
    return s;
}

std::string query_text(const DividerQuery& q)
{
    return "ratio " + exact_text(q.ratio) + " legs of " + std::to_string(q.parts_per_leg) + " total " +
           exact_text(q.total) + " window " + exact_text(q.min_total) + " … " + exact_text(q.max_total) + " top " +
           std::to_string(q.top);
}

// Small stock lists from a few decades of E12, so that many dividers tie
// exactly; ratios often one of the dividers' own, windows and preferred
// totals drawn from the stock's range. Every third list limits some
// quantities.
TEST(Divider, AgreesWithTryingEverythingOnRandomStock)
{
    std::mt19937 random(20261215);
    const auto pool = series_values(Series::E12, Exact(10), Exact(100000));
    for (int round = 0; round < 120; ++round) {
        std::vector<Exact> stock;
        const std::size_t n = 1 + random() % 7;
        for (std::size_t i = 0; i < n; ++i) stock.push_back(pool[random() % pool.size()]);
        const auto values = select(stock, kLowestResistance, kHighestResistance, {});
        std::vector<Quantity> quantities;
        if (round % 3 == 0)
            for (std::size_t i = 0; i < values.size(); ++i)
                quantities.push_back(random() % 2 ? 1 + random() % 3 : kUnlimited);
        DividerFinder finder(values, quantities);
        for (int t = 0; t < 4; ++t) {
            DividerQuery q;
            q.parts_per_leg = 1 + int(random() % 2);
            const auto pick = [&] { return pool[random() % pool.size()]; };
            if (random() % 2) {
                // One of the stock's own ratios: exact hits that must be ranked.
                const Exact r1 = values[random() % values.size()], r2 = values[random() % values.size()];
                q.ratio = r2 / (r1 + r2);
            } else {
                q.ratio = Exact(1 + long(random() % 999), 1000);
            }
            if (random() % 3) {
                Exact a = pick(), b = pick() * 3;
                if (a > b) std::swap(a, b);
                q.min_total = a;
                q.max_total = b;
            } else {
                q.min_total = Exact(1);
                q.max_total = Exact(10000000);
            }
            q.total = random() % 2 ? pick() : Exact(10000);
            q.top = 1 + int(random() % 50);
            EXPECT_EQ(describe(finder.find(q), values), describe(try_everything(values, q, quantities), values))
                << "round " << round << ", " << query_text(q);
        }
        if (HasFailure()) return;
    }
}

// A load ranks the loaded ratio; bounds on the ratio and a filter keep
// dividers out before the list is cut. Here it takes only dividers whose bottom leg is below a bound, so
// many near the wanted ratio are refused.
TEST(Divider, LoadBoundsAndFilterAgreeWithTryingEverything)
{
    std::mt19937 random(151226);
    const auto pool = series_values(Series::E12, Exact(10), Exact(100000));
    for (int round = 0; round < 60; ++round) {
        std::vector<Exact> stock;
        const std::size_t n = 2 + random() % 7;
        for (std::size_t i = 0; i < n; ++i) stock.push_back(pool[random() % pool.size()]);
        const auto values = select(stock, kLowestResistance, kHighestResistance, {});
        DividerFinder finder(values);
        DividerQuery q;
        q.parts_per_leg = 1 + int(random() % 2);
        q.ratio = Exact(1 + long(random() % 999), 1000);
        q.min_total = Exact(1);
        q.max_total = Exact(10000000);
        q.top = 1 + int(random() % 30);
        if (round % 3 != 0) q.load = pool[random() % pool.size()];
        DividerFilter accept;
        const Exact bound = pool[random() % pool.size()];
        if (round % 2 == 0) accept = [bound](const Divider& d) { return d.r2_total <= bound; };
        if (round % 4 == 1) {
            // Bounds on the ratio, often away from the wanted one: the walks end at them.
            q.min_ratio = Exact(long(random() % 500), 1000);
            q.max_ratio = *q.min_ratio + Exact(1 + long(random() % 300), 1000);
        }
        EXPECT_EQ(describe(finder.find(q, accept), values), describe(try_everything(values, q, {}, accept), values))
            << "round " << round << ", " << query_text(q) << (q.load ? " load " + exact_text(*q.load) : "");
        if (HasFailure()) return;
    }
}

TEST(Divider, LoadedRatioIsRanked)
{
    // 2k over 1k reads 1/3 unloaded; a 1k load halves the bottom leg: 1/5.
    DividerFinder finder({Exact(1000), Exact(2000)});
    DividerQuery q;
    q.ratio = Exact(1, 5);
    q.load = Exact(1000);
    q.top = 1;
    EXPECT_EQ(describe(finder.find(q), finder.values()), "R1 2000 / R1 1000 = 1/5\n");
}

struct WholeDivider {
    Series series;
    const char* min;
    const char* max;
    int parts_per_leg;
    Exact ratio;
    int top;
};

class WholeSeriesDivider : public testing::TestWithParam<WholeDivider> {};

TEST_P(WholeSeriesDivider, AgreesWithTryingEverything)
{
    const auto& p = GetParam();
    const auto values = series_values(p.series, *read_resistance(p.min), *read_resistance(p.max));
    DividerFinder finder(values);
    DividerQuery q;
    q.ratio = p.ratio;
    q.parts_per_leg = p.parts_per_leg;
    q.top = p.top;
    EXPECT_EQ(describe(finder.find(q), values), describe(try_everything(values, q), values)) << query_text(q);
}

// Ratio 1/2 is hit exactly by every equal pair of legs, 8/33 (0.8 V of
// 3.3 V) by few, 1/1000 only at the window's edges.
INSTANTIATE_TEST_SUITE_P(Series, WholeSeriesDivider,
                         testing::Values(WholeDivider{Series::E24, "1", "10M", 1, Exact(1, 2), 50},
                                         WholeDivider{Series::E24, "1", "10M", 1, Exact(8, 33), 20},
                                         WholeDivider{Series::E96, "1k", "100k", 1, Exact(8, 33), 10},
                                         WholeDivider{Series::E12, "1", "10M", 1, Exact(1, 1000), 10},
                                         WholeDivider{Series::E6, "100", "22k", 2, Exact(1, 2), 50},
                                         WholeDivider{Series::E6, "100", "22k", 2, Exact(8, 33), 50},
                                         WholeDivider{Series::E12, "1k", "10k", 2, Exact(1, 3), 30},
                                         WholeDivider{Series::E12, "1k", "10k", 2, Exact(123, 1000), 30}),
                         [](const testing::TestParamInfo<WholeDivider>& info) {
                             const auto& p = info.param;
                             return "E" + std::to_string(series_digits(p.series).size()) + "_" +
                                    std::to_string(p.parts_per_leg) + "PerLeg_" + p.ratio.get_num().get_str() + "Over" +
                                    p.ratio.get_den().get_str();
                         });

// 1/3 needs R1 = 2 R2: from E24 only 1.0/2.0, 1.1/2.2, 1.2/2.4, 1.5/3.0, 1.8/3.6 and 7.5/15 in
// each decade. All have two parts, so the total's nearness to 10 kΩ decides.
TEST(Divider, ExactHitsRankByNearnessOfTheTotal)
{
    const auto values = series_values(Series::E24, Exact(1), Exact(10000000));
    DividerFinder finder(values);
    for (int parts_per_leg : {1, 2}) {
        DividerQuery q;
        q.ratio = Exact(1, 3);
        q.parts_per_leg = parts_per_leg;
        q.top = 8;
        EXPECT_EQ(describe(finder.find(q), values),
                  "R1 3600 / R1 1800 = 1/3\n"
                  "R1 3000 / R1 1500 = 1/3\n"
                  "R1 15000 / R1 7500 = 1/3\n"
                  "R1 2400 / R1 1200 = 1/3\n"
                  "R1 20000 / R1 10000 = 1/3\n"
                  "R1 2200 / R1 1100 = 1/3\n"
                  "R1 22000 / R1 11000 = 1/3\n"
                  "R1 2000 / R1 1000 = 1/3\n");
    }
}

// Equal exact ratio, parts and total: R1's topology, then R2's, then the values decide.
TEST(Divider, TiesBreakOnTopologyThenValues)
{
    const std::vector<Exact> values = {Exact(1000), Exact(2000), Exact(4000)};
    DividerFinder finder(values);
    DividerQuery q;
    q.ratio = Exact(1, 2);
    q.parts_per_leg = 2;
    q.total = Exact(4000);
    q.top = 8;
    const std::string expected =
        "R1 2000 / R1 2000 = 1/2\n"  // 2 parts, total 4k
        "R1 1000 / R1 1000 = 1/2\n"  // 2 parts, totals 2k and 8k equally near
        "R1 4000 / R1 4000 = 1/2\n"
        "R1 2000 / R1+R2 1000 1000 = 1/2\n"  // 3 parts, total 4k
        "R1 2000 / R1||R2 4000 4000 = 1/2\n"
        "R1+R2 1000 1000 / R1 2000 = 1/2\n"
        "R1||R2 4000 4000 / R1 2000 = 1/2\n"
        "R1 4000 / R1+R2 2000 2000 = 1/2\n";  // 3 parts, total 8k
    EXPECT_EQ(describe(finder.find(q), values), expected);
    EXPECT_EQ(describe(try_everything(values, q), values), expected);
}

// One 1k and one 3k3 on the shelf: no divider takes either twice, both legs
// together, though 1k over 1k would hit one half exactly.
TEST(Divider, QuantityBindsAcrossBothLegs)
{
    const std::vector<Exact> values{Exact(1000), Exact(3300), Exact(10000)};
    DividerFinder finder(values, {1, 1, kUnlimited});
    DividerQuery q;
    q.ratio = Exact(1, 2);
    q.parts_per_leg = 2;
    q.top = 50;
    const auto found = finder.find(q);
    ASSERT_FALSE(found.empty());
    for (const auto& d : found) {
        std::vector<std::uint32_t> parts(d.r1.index.begin(), d.r1.index.begin() + part_count(d.r1.topology));
        parts.insert(parts.end(), d.r2.index.begin(), d.r2.index.begin() + part_count(d.r2.topology));
        EXPECT_LE(std::count(parts.begin(), parts.end(), 0u), 1) << describe({d}, values);
        EXPECT_LE(std::count(parts.begin(), parts.end(), 1u), 1) << describe({d}, values);
    }
    EXPECT_EQ(describe({found.front()}, values), "R1 10000 / R1 10000 = 1/2\n");
}

TEST(Divider, NothingFitsTheWindow)
{
    DividerFinder finder({Exact(1000000)});
    DividerQuery q;
    q.ratio = Exact(1, 2);
    EXPECT_TRUE(finder.find(q).empty());  // 1M + 1M is above 1 MΩ
    q.max_total = Exact(2000000);
    EXPECT_EQ(finder.find(q).size(), 1u);
}

TEST(Divider, TooManyValuesForTwoPartLegs)
{
    std::vector<Exact> values;
    for (std::size_t i = 1; i <= kMaxTwoPartLegValues + 1; ++i) values.emplace_back(long(i));
    DividerFinder finder(values);
    DividerQuery q;
    q.ratio = Exact(1, 3);
    EXPECT_NO_THROW(finder.find(q));
    q.parts_per_leg = 2;
    EXPECT_THROW(finder.find(q), InputError);
}

struct VoltageCase {
    const char* text;
    std::optional<Exact> volts;
};

class VoltageText : public testing::TestWithParam<VoltageCase> {};

TEST_P(VoltageText, ReadsExactlyOrRefuses)
{
    EXPECT_EQ(read_voltage(GetParam().text), GetParam().volts) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, VoltageText,
                         testing::Values(VoltageCase{"3.3", Exact(33, 10)}, VoltageCase{"3.3V", Exact(33, 10)},
                                         VoltageCase{"3V3", Exact(33, 10)}, VoltageCase{"500mV", Exact(1, 2)},
                                         VoltageCase{"12 V", Exact(12)}, VoltageCase{" 0V8 ", Exact(4, 5)},
                                         VoltageCase{"1.2kV", Exact(1200)}, VoltageCase{"2,5 V", Exact(5, 2)},
                                         VoltageCase{"0", Exact(0)}, VoltageCase{"", std::nullopt},
                                         VoltageCase{"V", std::nullopt}, VoltageCase{"-5", std::nullopt},
                                         VoltageCase{"5m", std::nullopt}, VoltageCase{"3V3V", std::nullopt},
                                         VoltageCase{"3.3 A", std::nullopt}, VoltageCase{"3.3VV", std::nullopt},
                                         VoltageCase{"3k3", std::nullopt}, VoltageCase{"12 MV", std::nullopt}));

}  // namespace
}  // namespace ohmweave::finder
