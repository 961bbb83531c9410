// The fast network search against trying every network.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <span>

#include "finder/candidates.hpp"
#include "finder/search.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

// Every canonical network of up to `parts` parts that keeps to the quantities, once.
std::vector<Network> every_network(std::size_t n, int parts, const std::vector<Quantity>& quantities)
{
    std::vector<Network> all;
    const auto u = [](std::size_t i) { return std::uint32_t(i); };
    std::array<std::size_t, 4> i{};
    for (int t = 1; t <= kTopologyCount; ++t) {
        const auto topology = Topology(t);
        const int k = part_count(topology);
        if (k > parts) continue;
        const std::size_t count = std::size_t(std::pow(double(n), k));
        for (std::size_t code = 0; code < count; ++code) {
            for (std::size_t p = 0, c = code; p < 4; ++p, c /= n) i[p] = p < std::size_t(k) ? c % n : 0;
            const Network x{topology, {u(i[0]), u(i[1]), u(i[2]), u(i[3])}};
            if (is_canonical(x) && within_quantities(std::span(x.index.data(), std::size_t(k)), quantities))
                all.push_back(x);
        }
    }
    return all;
}

struct Reference {
    std::vector<Exact> values;
    std::vector<Quantity> quantities;
    std::vector<Network> networks;
    std::vector<Exact> totals;
    Reference(std::vector<Exact> v, int parts, std::vector<Quantity> q = {})
        : values(std::move(v)), quantities(std::move(q)), networks(every_network(values.size(), parts, quantities))
    {
        for (const auto& n : networks) totals.push_back(total(n, values));
    }

    // Rank every network, take the first `top`, and the first of each size.
    FindResult find(const Exact& target, int parts, int top) const
    {
        std::vector<Exact> errors;
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < networks.size(); ++i) {
            errors.push_back(abs(totals[i] - target));
            if (part_count(networks[i].topology) <= parts) order.push_back(i);
        }
        const auto before = [&](std::size_t a, std::size_t b) {
            if (const int c = cmp(errors[a], errors[b]); c != 0) return c < 0;
            return key_before(networks[a], networks[b]);
        };
        const auto ranked = [&](std::size_t i) { return Ranked{networks[i], totals[i], errors[i]}; };
        FindResult r;
        std::array<std::optional<std::size_t>, kMaxParts + 1> first;
        for (const std::size_t i : order) {
            auto& f = first[std::size_t(part_count(networks[i].topology))];
            if (!f || before(i, *f)) f = i;
        }
        for (const auto& f : first)
            if (f) r.best.push_back(ranked(*f));
        const auto end = order.begin() + std::ptrdiff_t(std::min(order.size(), std::size_t(top)));
        std::partial_sort(order.begin(), end, order.end(), before);
        for (auto i = order.begin(); i != end; ++i) r.results.push_back(ranked(*i));
        return r;
    }
};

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

// Compares the search with the reference for each target and `top`; the
// reference's list for a smaller top is the start of its longest.
void expect_agreement(const Reference& ref, const std::vector<Exact>& targets, int parts,
                      std::initializer_list<int> tops)
{
    NetworkFinder finder(ref.values, ref.quantities);
    for (const auto& target : targets) {
        const FindResult longest = ref.find(target, parts, std::max(tops));
        for (int top : tops) {
            FindResult slow = longest;
            slow.results.resize(std::min(slow.results.size(), std::size_t(top)));
            expect_same(
                finder.find(target, parts, top), slow, ref.values,
                "target " + exact_text(target) + " parts " + std::to_string(parts) + " top " + std::to_string(top));
        }
    }
}

std::vector<Exact> read_all(std::initializer_list<const char*> texts)
{
    std::vector<Exact> v;
    for (const char* t : texts) v.push_back(*read_resistance(t));
    return v;
}

// Small stock lists, so that many networks tie exactly: drawn from a few
// decades of E12, or from 1, 2, 3, 4, 6, 12 and their multiples, whose
// sums and parallels meet again and again. Every third list limits some
// quantities. Targets are often one of the totals themselves.
TEST(Search, AgreesWithTryingEverythingOnRandomStock)
{
    std::mt19937 random(20261215);
    const auto e12 = series_values(Series::E12, Exact(1), Exact(100000));
    const auto ties = read_all({"1", "2", "3", "4", "6", "12", "24", "36", "0.5", "1.5"});
    std::array<int, kTopologyCount + 1> seen{};
    for (int round = 0; round < 160; ++round) {
        const auto& pool = round % 2 ? ties : e12;
        std::vector<Exact> stock;
        const int parts = 1 + round % 4;
        const std::size_t n = 1 + random() % (parts == 4 ? 6 : 9);
        for (std::size_t i = 0; i < n; ++i) stock.push_back(pool[random() % pool.size()]);
        const auto values = select(stock, kLowestResistance, kHighestResistance, {});
        std::vector<Quantity> quantities;
        if (round % 3 == 0)
            for (std::size_t i = 0; i < values.size(); ++i)
                quantities.push_back(random() % 2 ? 1 + random() % 3 : kUnlimited);
        const Reference ref(values, parts, quantities);
        std::vector<Exact> targets;
        for (int t = 0; t < 4; ++t) {
            switch (random() % 3) {
            case 0: targets.push_back(ref.totals[random() % ref.totals.size()]); break;
            case 1: targets.push_back(pool[random() % pool.size()]); break;
            default: targets.push_back(Exact(1 + random() % 200000, 1 + random() % 3)); break;
            }
        }
        const int top = 1 + int(random() % 50);
        SCOPED_TRACE("round " + std::to_string(round));
        expect_agreement(ref, targets, parts, {top, 50});
        for (const auto& target : targets)
            for (const auto& r : ref.find(target, parts, 50).results) ++seen[std::size_t(r.network.topology)];
        if (HasFailure()) return;
    }
    // The lists above held every topology, so every one was compared.
    for (int t = 1; t <= kTopologyCount; ++t) EXPECT_GT(seen[std::size_t(t)], 0) << topology_name(Topology(t));
}

// Values that differ beyond what a long double holds: their approximations
// are equal, and so are many of their networks' approximate totals, which
// must still be told apart exactly.
TEST(Search, AgreesWhenDistinctValuesRoundAlike)
{
    const auto values = read_all({"1", "1.0000000000000000000001", "1.0000000000000000000002", "2", "3"});
    const Reference ref(values, 4);
    expect_agreement(ref, read_all({"1", "1.0000000000000000000001", "2.5", "4", "0.75", "1.2"}), 4, {1, 10, 50});
}

// The two-resistor tables: every pair once, ordered by approximate total
// and then by parts (as sorting by that key would give), and a block of equal
// approximations marked mixed exactly when its exact totals differ.
std::vector<SearchNumber> approximations(const std::vector<Exact>& values)
{
    std::vector<SearchNumber> v;
    for (const auto& x : values) v.push_back(search_number(x));
    return v;
}

// The parts of entry e's block of equal approximations, and whether it is marked mixed.
struct Block {
    std::vector<std::array<std::uint16_t, 2>> parts;
    bool mixed = false;
};
Block block_of(const PairTable& t, std::array<std::uint16_t, 2> pair)
{
    const auto at = std::size_t(std::find(t.parts.begin(), t.parts.end(), pair) - t.parts.begin());
    Block b;
    for (std::size_t e = 0; e < t.totals.size(); ++e)
        if (t.totals[e] == t.totals[at]) b.parts.push_back(t.parts[e]);
    for (const auto& m : t.mixed) b.mixed = b.mixed || (m[0] <= at && at < m[1]);
    return b;
}

TEST(PairTable, OrdersByApproximateTotalThenParts)
{
    std::mt19937_64 random(4077);
    std::set<Exact> drawn;
    // Values of a few digits over seven decades, where totals tie often; and
    // around 1 TΩ sums whose order is not their parts' order, a few units in
    // the last place of a double apart (1 mΩ + (1 TΩ + 1 mΩ) above
    // 1.01 mΩ + 1 TΩ), or in one double but not in one long double
    // (1 mΩ + (1 TΩ + 20 µΩ) above 1.01 mΩ + 1 TΩ).
    const Exact tera(1000000000000), milli(1, 1000);
    for (const Exact& x : {milli, Exact(101, 100000), tera, Exact(tera + Exact(1, 50000)), Exact(tera + milli)})
        drawn.insert(x);
    while (drawn.size() < 300) drawn.insert(Exact(long(random() % 900 + 100)) * power_of_ten(int(random() % 7) - 1));
    const std::vector<Exact> values(drawn.begin(), drawn.end());
    const auto v = approximations(values);
    for (const Topology kind : {Topology::Series2, Topology::Parallel2}) {
        std::vector<std::pair<SearchNumber, std::array<std::uint16_t, 2>>> want;
        for (std::uint16_t i = 0; i < v.size(); ++i)
            for (std::uint16_t j = i; j < v.size(); ++j)
                want.push_back({kind == Topology::Series2 ? series(v[i], v[j]) : parallel(v[i], v[j]), {i, j}});
        std::sort(want.begin(), want.end());
        const PairTable t = make_pair_table(values, v, kind);
        ASSERT_EQ(t.totals.size(), want.size());
        for (std::size_t e = 0; e < want.size(); ++e) {
            ASSERT_EQ(t.totals[e], want[e].first) << topology_name(kind) << " entry " << e;
            ASSERT_EQ(t.parts[e], want[e].second) << topology_name(kind) << " entry " << e;
        }
    }
}

TEST(PairTable, MarksBlocksWhoseExactTotalsDiffer)
{
    // Whole values, each far below 2^42 (compared in machine integers):
    // 9247 || 18124 and 6123 || 205233932249 differ by about one part in
    // 10^20, so they round alike in an 80-bit long double and in a double,
    // but not in a 128-bit one (ARM64), where each stands alone; 300 + 900 =
    // 600 + 600 and 300 || 900 = 450 || 450 tie exactly.
    const auto values = read_all({"300", "450", "600", "900", "6123", "9247", "18124", "205233932249"});
    const auto v = approximations(values);
    const Block near = block_of(make_pair_table(values, v, Topology::Parallel2), {5, 6});
    if (parallel(v[5], v[6]) == parallel(v[4], v[7])) {
        EXPECT_EQ(near.parts, (std::vector<std::array<std::uint16_t, 2>>{{4, 7}, {5, 6}}));
        EXPECT_TRUE(near.mixed);
    } else {
        EXPECT_EQ(near.parts, (std::vector<std::array<std::uint16_t, 2>>{{5, 6}}));
        EXPECT_FALSE(near.mixed);
    }
    const Block tied_parallel = block_of(make_pair_table(values, v, Topology::Parallel2), {0, 3});
    EXPECT_EQ(tied_parallel.parts, (std::vector<std::array<std::uint16_t, 2>>{{0, 3}, {1, 1}}));
    EXPECT_FALSE(tied_parallel.mixed);
    const Block tied_series = block_of(make_pair_table(values, v, Topology::Series2), {0, 3});
    EXPECT_EQ(tied_series.parts, (std::vector<std::array<std::uint16_t, 2>>{{0, 3}, {2, 2}}));
    EXPECT_FALSE(tied_series.mixed);

    // Values that differ beyond what any long double holds (1 part in 10^40),
    // compared as rationals: 1 + 2 and 1.0…01 + 2 round alike and differ;
    // 2 + 5 = 3 + 4 tie exactly.
    const auto fine = read_all({"1", "1.0000000000000000000000000000000000000001", "2", "3", "4", "5"});
    const PairTable fine_series = make_pair_table(fine, approximations(fine), Topology::Series2);
    EXPECT_TRUE(block_of(fine_series, {0, 2}).mixed);
    EXPECT_EQ(block_of(fine_series, {2, 5}).parts, (std::vector<std::array<std::uint16_t, 2>>{{2, 5}, {3, 4}}));
    EXPECT_FALSE(block_of(fine_series, {2, 5}).mixed);
}

// A value with a quantity of 1 is never used twice, however near that would come.
TEST(Search, QuantityOfOneIsNeverUsedTwice)
{
    const auto values = read_all({"10", "20", "1k"});
    NetworkFinder finder(values, {1, kUnlimited, 1});
    for (const char* target : {"20", "5", "30", "40", "3.3333", "2k"}) {
        const auto r = finder.find(*read_resistance(target), 4, 50);
        for (const auto& list : {r.results, r.best})
            for (const auto& x : list) {
                const auto k = std::size_t(part_count(x.network.topology));
                EXPECT_LE(std::count(x.network.index.begin(), x.network.index.begin() + std::ptrdiff_t(k), 0u), 1)
                    << target << ": " << describe({x}, values);
                EXPECT_LE(std::count(x.network.index.begin(), x.network.index.begin() + std::ptrdiff_t(k), 2u), 1)
                    << target << ": " << describe({x}, values);
            }
    }
}

// Quantities leave no network of some sizes: those sizes are left out of `best`.
TEST(Search, SizesThatQuantitiesRuleOutAreLeftOut)
{
    NetworkFinder finder(read_all({"10", "22"}), {1, 1});
    const auto r = finder.find(Exact(30), 4, 10);
    ASSERT_EQ(r.best.size(), 2u);
    EXPECT_EQ(r.best[0].network.topology, Topology::Single);
    EXPECT_EQ(r.best[1].network.topology, Topology::Series2);
    EXPECT_EQ(r.results.size(), 4u);  // 10, 22, 10 + 22, 10 || 22
}

// A stock list with repeats that the reader collapses and values in odd decimal places.
TEST(Search, AgreesOnIrregularStock)
{
    const auto values = select(read_all({"1R5", "2.2", "3.3333", "10", "10", "68.1", "470", "1k", "1.001k", "4k7"}),
                               kLowestResistance, kHighestResistance, {});
    expect_agreement(Reference(values, 3),
                     read_all({"5", "1k", "3.3333", "1R", "100k", "0.5", "1.2345k", "470", "2.5"}), 3, {1, 7, 50});
    expect_agreement(Reference(values, 4), read_all({"5", "1k", "3.3333", "1.2345k", "12345"}), 4, {1, 50});
}

// Values across the whole range: a milliohm beside a teraohm moves a total by
// 1e-15 of itself, below what doubles resolve.
TEST(Search, AgreesAcrossFifteenDecades)
{
    const auto values = read_all({"1m", "1.01m", "2.2m", "4.7m", "1", "1k", "1M", "1G", "470G", "999G", "1T"});
    const auto targets = read_all({"1m", "1.2345m", "1T", "999.999G", "500", "1.0000000001k", "2.00001m"});
    expect_agreement(Reference(values, 3), targets, 3, {1, 10, 50});
    expect_agreement(Reference(values, 4), targets, 4, {1, 10, 50});
}

// A filter keeps networks out of both lists before they are cut: the search
// agrees with ranking only the networks it takes.
TEST(Search, FilterAgreesWithTryingEverything)
{
    std::mt19937 random(151226);
    const auto e12 = series_values(Series::E12, Exact(1), Exact(100000));
    for (int round = 0; round < 40; ++round) {
        std::vector<Exact> stock;
        const int parts = 2 + round % 3;
        const std::size_t n = 2 + random() % 6;
        for (std::size_t i = 0; i < n; ++i) stock.push_back(e12[random() % e12.size()]);
        const auto values = select(stock, kLowestResistance, kHighestResistance, {});
        // Refuses any network holding the smallest value, or some sizes outright.
        const int refused_size = 1 + int(random() % 4);
        const NetworkFilter accept = [refused_size](const Network& x) {
            const auto k = std::size_t(part_count(x.topology));
            return int(k) != refused_size && std::find(x.index.begin(), x.index.begin() + std::ptrdiff_t(k), 0u) ==
                                                 x.index.begin() + std::ptrdiff_t(k);
        };
        Reference ref(values, parts);
        Reference kept = ref;
        kept.networks.clear();
        kept.totals.clear();
        for (std::size_t i = 0; i < ref.networks.size(); ++i)
            if (accept(ref.networks[i])) {
                kept.networks.push_back(ref.networks[i]);
                kept.totals.push_back(ref.totals[i]);
            }
        NetworkFinder finder(values);
        const Exact target = ref.totals[random() % ref.totals.size()];
        const int top = 1 + int(random() % 30);
        expect_same(finder.find(target, parts, top, accept), kept.find(target, parts, top), values,
                    "round " + std::to_string(round) + " target " + exact_text(target));
        if (HasFailure()) return;
    }
}

struct Whole {
    Series series;
    const char* min;
    const char* max;
    int parts;
    std::vector<const char*> targets;
    int top;
};

void PrintTo(const Whole& w, std::ostream* out)
{
    *out << series_name(w.series) << " " << w.min << "…" << w.max << ", " << w.parts << " parts, top " << w.top;
}

class WholeSeries : public testing::TestWithParam<Whole> {};

TEST_P(WholeSeries, AgreesWithTryingEverything)
{
    const auto& p = GetParam();
    const auto values = series_values(p.series, *read_resistance(p.min), *read_resistance(p.max));
    std::vector<Exact> targets;
    for (const char* t : p.targets) targets.push_back(*read_resistance(t));
    expect_agreement(Reference(values, p.parts), targets, p.parts, {p.top, 1});
}

INSTANTIATE_TEST_SUITE_P(
    Series, WholeSeries,
    testing::Values(Whole{Series::E24, "1", "10M", 1, {"4.8k"}, 10},
                    Whole{Series::E24, "1", "10M", 2, {"10k", "1.234k", "0.3", "50M"}, 20},
                    Whole{Series::E96, "1", "10M", 1, {"4.7k"}, 3},
                    Whole{Series::E96, "1", "10M", 2, {"4.7k", "333.3"}, 50},
                    Whole{Series::E192, "100", "1M", 2, {"12.345k"}, 10},
                    // Four parts over one decade: dense ties among the many networks of few values.
                    Whole{Series::E12, "1", "10", 4, {"5", "3.14159", "0.3", "40", "10"}, 50},
                    Whole{Series::E24, "1", "10", 4, {"7.77", "4.7", "1.2345", "0.25", "27.3"}, 50}));

// Three parts over a whole (narrow) series: every topology in play at once.
TEST(Search, AgreesOnThreePartsOverASeriesRange)
{
    const auto values = series_values(Series::E12, Exact(100), Exact(10000));
    expect_agreement(Reference(values, 3), read_all({"1k", "3.14k", "777", "20k", "30", "2.2k"}), 3, {50});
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

TEST(Search, TooManyValuesForThreeOrFourParts)
{
    std::vector<Exact> values;
    for (std::size_t i = 1; i <= kMaxFourPartValues + 1; ++i) values.emplace_back(long(i));
    NetworkFinder four(values);
    try {
        four.find(Exact(1000), 4, 10);
        FAIL() << "four parts of " << values.size() << " values accepted";
    } catch (const InputError& e) {
        EXPECT_EQ(std::string(e.what()), "four-part networks are searched among at most 2000 values, not 2001");
    }
    for (std::size_t i = values.size() + 1; i <= kMaxThreePartValues + 1; ++i) values.emplace_back(long(i));
    NetworkFinder three(values);
    EXPECT_NO_THROW(three.find(Exact(1000), 2, 10));
    EXPECT_THROW(three.find(Exact(1000), 3, 10), InputError);
}

}  // namespace
}  // namespace ohmweave::finder
