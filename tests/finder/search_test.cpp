// The fast network search against trying every network.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "finder/candidates.hpp"
#include "finder/search.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

// Every canonical network of up to three parts, exactly, once.
std::vector<Network> every_network(std::size_t n, int parts)
{
    std::vector<Network> all;
    const auto u = [](std::size_t i) { return std::uint32_t(i); };
    for (std::size_t a = 0; a < n; ++a) {
        all.push_back({Topology::Single, {u(a), 0, 0}});
        for (std::size_t b = 0; b < n && parts >= 2; ++b) {
            for (auto t : {Topology::Series2, Topology::Parallel2}) all.push_back({t, {u(a), u(b), 0}});
            for (std::size_t c = 0; c < n && parts >= 3; ++c)
                for (auto t :
                     {Topology::Series3, Topology::Parallel3, Topology::SeriesOfParallel, Topology::ParallelOfSeries})
                    all.push_back({t, {u(a), u(b), u(c)}});
        }
    }
    std::erase_if(all, [](const Network& x) { return !is_canonical(x); });
    return all;
}

// The reference: rank every network, take the first `top`, and the first of each size.
FindResult try_everything(const std::vector<Exact>& values, const std::vector<Network>& networks,
                          const std::vector<Exact>& totals, const Exact& target, int parts, int top)
{
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < networks.size(); ++i)
        ranked.push_back({networks[i], totals[i], abs(totals[i] - target)});
    FindResult r;
    for (int k = 1; k <= parts; ++k) {
        const Ranked* first = nullptr;
        for (const auto& x : ranked)
            if (part_count(x.network.topology) == k && (!first || ranks_before(x, *first))) first = &x;
        if (first) r.best.push_back(*first);
    }
    const auto end = ranked.begin() + std::ptrdiff_t(std::min(ranked.size(), std::size_t(top)));
    std::partial_sort(ranked.begin(), end, ranked.end(), ranks_before);
    r.results.assign(ranked.begin(), end);
    (void)values;
    return r;
}

std::string describe(const std::vector<Ranked>& list, const std::vector<Exact>& values)
{
    std::string s;
    for (const auto& r : list) {
        s += topology_name(r.network.topology);
        for (int i = 0; i < part_count(r.network.topology); ++i) s += " " + exact_text(values[r.network.index[i]]);
        s += " = " + exact_text(r.total) + "\n";
    }
    return s;
}

void expect_same(const FindResult& fast, const FindResult& slow, const std::vector<Exact>& values,
                 const std::string& what)
{
    EXPECT_EQ(describe(fast.best, values), describe(slow.best, values)) << what;
    EXPECT_EQ(describe(fast.results, values), describe(slow.results, values)) << what;
}

struct Reference {
    std::vector<Exact> values;
    std::vector<Network> networks;
    std::vector<Exact> totals;
    Reference(std::vector<Exact> v, int parts) : values(std::move(v)), networks(every_network(values.size(), parts))
    {
        for (const auto& n : networks) totals.push_back(total(n, values));
    }
};

// Small stock lists drawn from a few decades of E12, so that many networks tie
// exactly, with targets that are often one of the totals themselves.
TEST(Search, AgreesWithTryingEverythingOnRandomStock)
{
    std::mt19937 random(20261215);
    const auto pool = series_values(Series::E12, Exact(1), Exact(100000));
    for (int round = 0; round < 150; ++round) {
        std::vector<Exact> stock;
        const std::size_t n = 1 + random() % 9;
        for (std::size_t i = 0; i < n; ++i) stock.push_back(pool[random() % pool.size()]);
        const auto values = select(stock, kLowestResistance, kHighestResistance, {});
        const int parts = 1 + int(random() % 3);
        const Reference ref(values, parts);
        NetworkFinder finder(values);
        for (int t = 0; t < 4; ++t) {
            Exact target;
            switch (random() % 3) {
            case 0: target = ref.totals[random() % ref.totals.size()]; break;
            case 1: target = pool[random() % pool.size()]; break;
            default: target = Exact(1 + random() % 200000, 1 + random() % 3); break;
            }
            const int top = 1 + int(random() % 50);
            const std::string what = "round " + std::to_string(round) + " target " + exact_text(target) + " parts " +
                                     std::to_string(parts) + " top " + std::to_string(top);
            expect_same(finder.find(target, parts, top),
                        try_everything(values, ref.networks, ref.totals, target, parts, top), values, what);
        }
        if (HasFailure()) return;
    }
}

// A stock list with repeats that the reader collapses and values in odd decimal places.
TEST(Search, AgreesOnIrregularStock)
{
    std::vector<Exact> values;
    for (const char* t : {"1R5", "2.2", "3.3333", "10", "10", "68.1", "470", "1k", "1.001k", "4k7"})
        values.push_back(*read_resistance(t));
    values = select(values, kLowestResistance, kHighestResistance, {});
    const Reference ref(values, 3);
    NetworkFinder finder(values);
    for (const char* t : {"5", "1k", "3.3333", "1R", "100k", "0.5", "1.2345k", "470", "2.5"}) {
        const Exact target = *read_resistance(t);
        for (int top : {1, 7, 50})
            expect_same(finder.find(target, 3, top), try_everything(values, ref.networks, ref.totals, target, 3, top),
                        values, std::string(t) + " top " + std::to_string(top));
    }
}

// Values across the whole range: a milliohm beside a teraohm moves a total by
// 1e-15 of itself, below what doubles resolve.
TEST(Search, AgreesAcrossFifteenDecades)
{
    std::vector<Exact> values;
    for (const char* t : {"1m", "1.01m", "2.2m", "4.7m", "1", "1k", "1M", "1G", "470G", "999G", "1T"})
        values.push_back(*read_resistance(t));
    const Reference ref(values, 3);
    NetworkFinder finder(values);
    for (const char* t : {"1m", "1.2345m", "1T", "999.999G", "500", "1.0000000001k", "2.00001m"}) {
        const Exact target = *read_resistance(t);
        for (int top : {1, 10, 50})
            expect_same(finder.find(target, 3, top), try_everything(values, ref.networks, ref.totals, target, 3, top),
                        values, std::string(t) + " top " + std::to_string(top));
    }
}

struct Whole {
    Series series;
    const char* min;
    const char* max;
    int parts;
    const char* target;
    int top;
};

class WholeSeries : public testing::TestWithParam<Whole> {};

TEST_P(WholeSeries, AgreesWithTryingEverything)
{
    const auto& p = GetParam();
    const auto values = series_values(p.series, *read_resistance(p.min), *read_resistance(p.max));
    const Reference ref(values, p.parts);
    NetworkFinder finder(values);
    const Exact target = *read_resistance(p.target);
    expect_same(finder.find(target, p.parts, p.top),
                try_everything(values, ref.networks, ref.totals, target, p.parts, p.top), values, p.target);
}

INSTANTIATE_TEST_SUITE_P(
    Series, WholeSeries,
    testing::Values(Whole{Series::E24, "1", "10M", 1, "4.8k", 10}, Whole{Series::E24, "1", "10M", 2, "10k", 50},
                    Whole{Series::E24, "1", "10M", 2, "1.234k", 20}, Whole{Series::E24, "1", "10M", 2, "0.3", 5},
                    Whole{Series::E24, "1", "10M", 2, "50M", 5}, Whole{Series::E96, "1", "10M", 1, "4.7k", 3},
                    Whole{Series::E96, "1", "10M", 2, "4.7k", 50}, Whole{Series::E96, "1", "10M", 2, "333.3", 10},
                    Whole{Series::E192, "100", "1M", 2, "12.345k", 10}));

// Three parts over a whole (narrow) series: every topology in play at once.
TEST(Search, AgreesOnThreePartsOverASeriesRange)
{
    const auto values = series_values(Series::E12, Exact(100), Exact(10000));
    const Reference ref(values, 3);
    NetworkFinder finder(values);
    for (const char* t : {"1k", "3.14k", "777", "20k", "30", "2.2k"})
        expect_same(finder.find(*read_resistance(t), 3, 50),
                    try_everything(values, ref.networks, ref.totals, *read_resistance(t), 3, 50), values, t);
}

TEST(Search, ExactHitsRankByPartsTopologyAndValues)
{
    const auto values = series_values(Series::E24, Exact(1), Exact(10000000));
    NetworkFinder finder(values);
    const auto r = finder.find(Exact(10000), 3, 4);
    ASSERT_EQ(r.results.size(), 4u);
    EXPECT_EQ(r.results[0].network.topology, Topology::Single);
    // Then the exact two-part series networks, smallest first value first: 1 + 9999 is no E24 pair...
    for (const auto& x : r.results) EXPECT_EQ(x.error, 0);
    EXPECT_EQ(r.results[1].network.topology, Topology::Series2);
    EXPECT_TRUE(ranks_before(r.results[1], r.results[2]));
    ASSERT_EQ(r.best.size(), 3u);
    EXPECT_EQ(part_count(r.best[2].network.topology), 3);
    EXPECT_EQ(r.best[2].error, 0);
}

TEST(Search, TooManyValuesForThreeParts)
{
    std::vector<Exact> values;
    for (std::size_t i = 1; i <= kMaxThreePartValues + 1; ++i) values.emplace_back(long(i));
    NetworkFinder finder(values);
    EXPECT_NO_THROW(finder.find(Exact(1000), 2, 10));
    EXPECT_THROW(finder.find(Exact(1000), 3, 10), InputError);
}

}  // namespace
}  // namespace ohmweave::finder
