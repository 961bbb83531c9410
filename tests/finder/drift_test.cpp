// Exact drift ranges against every corner of the box of tolerances,
// coefficients and temperatures, worked out by brute force in fractions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "finder/candidates.hpp"
#include "finder/drift.hpp"
#include "finder/tolerance.hpp"

namespace ohmweave::finder {
namespace {

// One choice for every variable of a row: each part's tolerance share and
// coefficient (per kelvin), and the temperature offset from 25 °C.
struct Point {
    // Both lists hold one entry per part, with the same index for the same part. When the parts
    // are matched, alpha still has an entry for each part, but all of them are equal.
    std::vector<Exact> t, alpha;
    // A difference from the reference and not a temperature: 85 °C is stored as 60, and 0 means no
    // drift whatever alpha is.
    Exact dt;
};

// Takes the network's variables from the slice of the point that starts at first. A divider keeps
// both networks in one point, so its lower network passes the upper one's part count here. The
// point needs at least first + nominal.size() entries.
std::vector<Exact> part_values_at(const std::vector<Exact>& nominal, const Point& p, std::size_t first)
{
    std::vector<Exact> v;
    for (std::size_t i = 0; i < nominal.size(); ++i)
        v.push_back(nominal[i] * (1 + p.t[first + i]) * (1 + p.alpha[first + i] * p.dt));
    return v;
}

// The network's total from its own part values, through the search's total().
Exact total_at(Topology topology, const std::vector<Exact>& parts)
{
    // A Single with one value still gets picks 1 and 2, so this depends on total() reading only as
    // many picks as the topology has parts.
    return total(Network{topology, {0, 1, 2}}, parts);
}

// Every corner: each t at ±tolerance, each α (or the one common α) at ±TCR,
// ΔT at either end of the span.
std::vector<Point> corners(std::size_t parts, const Exact& tolerance, const DriftConditions& d)
{
    // Percent and parts per million become plain fractions: 5 % is 1/20 and 50 ppm is 1/20000.
    const Exact t = tolerance / 100, a = d.tcr_ppm / 1000000;
    // Matched parts share one coefficient and so one sign bit. Three parts give 8 · 8 · 2 = 128
    // corners unmatched, but 8 · 2 · 2 = 32 matched.
    const std::size_t alphas = d.matched ? 1 : parts;
    std::vector<Point> all;
    // Bit i of tb picks the sign of part i's tolerance, and the bits of ab do the same for the
    // coefficients, so counting up visits each combination of signs once.
    for (unsigned tb = 0; tb < (1U << parts); ++tb)
        for (unsigned ab = 0; ab < (1U << alphas); ++ab)
            for (const Exact& temperature : {d.span.lo, d.span.hi}) {
                Point p;
                p.dt = temperature - kReferenceCelsius;
                for (std::size_t i = 0; i < parts; ++i) {
                    p.t.push_back(tb & (1U << i) ? t : Exact(-t));
                    // With matched parts each one looks at bit 0, which moves all coefficients to
                    // the same end together.
                    const std::size_t k = d.matched ? 0 : i;
                    p.alpha.push_back(ab & (1U << k) ? a : Exact(-a));
                }
                all.push_back(p);
            }
    return all;
}

// Points inside the box, with fractions of a thousand.
std::vector<Point> inside(std::size_t parts, const Exact& tolerance, const DriftConditions& d, std::mt19937& rng)
{
    std::uniform_int_distribution<int> thousandths(-1000, 1000), share(0, 1000);
    const Exact t = tolerance / 100, a = d.tcr_ppm / 1000000;
    std::vector<Point> all;
    for (int n = 0; n < 200; ++n) {
        Point p;
        // A share of 0 or 1000 lands on an end of the span. For -40..85 a share of 400 gives 10
        // °C, so dt is -15.
        p.dt = d.span.lo + (d.span.hi - d.span.lo) * Exact(share(rng)) / 1000 - kReferenceCelsius;
        // Drawn for unmatched points too, where it goes unused. Moving it into a branch would
        // change the random sequence and so the points tested.
        const Exact common = a * Exact(thousandths(rng)) / 1000;
        for (std::size_t i = 0; i < parts; ++i) {
            p.t.push_back(t * Exact(thousandths(rng)) / 1000);
            p.alpha.push_back(d.matched ? common : Exact(a * Exact(thousandths(rng)) / 1000));
        }
        all.push_back(p);
    }
    return all;
}

// Runs f over the points and keeps the least and greatest result, in exact fractions, so callers
// can compare with EXPECT_EQ and need no margin.
std::array<Exact, 2> range_of(const std::vector<Point>& points, const std::function<Exact(const Point&)>& f)
{
    // Starting from the first point avoids an invented starting value, but it means the list must
    // not be empty.
    std::array<Exact, 2> r = {f(points.front()), f(points.front())};
    for (const auto& p : points) {
        const Exact v = f(p);
        r = {std::min(r[0], v), std::max(r[1], v)};
    }
    return r;
}

const std::vector<DriftConditions>& conditions()
{
    // Built on the first call and kept, so the returned reference stays valid. Each of the five
    // spans appears unmatched and matched, ten conditions in all.
    static const std::vector<DriftConditions> all = [] {
        std::vector<DriftConditions> v;
        const std::vector<std::pair<Exact, TemperatureSpan>> plain = {
            {50, {-40, 85}},  // the colder end is further from 25 °C
            {100, {0, 70}},   // the hotter end is
            {25, {50, 85}},   // a span that leaves out 25 °C
            {0, {-40, 85}},   // parts that do not drift
            {kMaxTcrPpm, {kLowestCelsius, kHighestCelsius}},
        };
        for (const auto& [tcr, span] : plain)
            for (bool matched : {false, true}) v.push_back({tcr, span, matched});
        return v;
    }();
    return all;
}

// Labels a failed expectation with its condition, for example "50 ppm/K over -40..85 matched".
std::string name_of(const DriftConditions& d)
{
    return exact_text(d.tcr_ppm) + " ppm/K over " + exact_text(d.span.lo) + ".." + exact_text(d.span.hi) +
           (d.matched ? " matched" : "");
}

TEST(Drift, NetworkRangeIsTheBoxesCorners)
{
    struct Case {
        Topology topology;
        std::vector<Exact> values;
        Exact tolerance;
    };
    // Each list must have as many values as its topology has parts, because the points are sized
    // by part_count() but indexed by the length of the list.
    const std::vector<Case> cases = {
        {Topology::Single, {4700}, 5},
        {Topology::Parallel2, {1000, 1500}, 1},
        {Topology::SeriesOfParallel, {Exact(47, 10), 220, 680}, Exact(1, 10)},
        {Topology::ParallelOfSeries, {10000, 3300, 6800}, 20},
    };
    // A fixed seed, so a failure comes back with the same points on the next run.
    std::mt19937 rng(11);
    for (const auto& c : cases)
        for (const auto& d : conditions()) {
            const Network n{c.topology, {0, 1, 2}};
            const auto got = network_drift(n, c.values, c.tolerance, d);
            const auto value = [&](const Point& p) { return total_at(c.topology, part_values_at(c.values, p, 0)); };
            const auto k = std::size_t(part_count(c.topology));
            // Exact equality also fails a range that is merely too wide, which the interior points
            // below could not detect.
            EXPECT_EQ(got, range_of(corners(k, c.tolerance, d), value))
                << topology_name(c.topology) << " " << name_of(d);
            for (const auto& p : inside(k, c.tolerance, d, rng)) {
                const Exact v = value(p);
                EXPECT_TRUE(got[0] <= v && v <= got[1]) << name_of(d);
            }
        }
}

TEST(Drift, DividerRangeIsTheBoxesCorners)
{
    struct Case {
        Topology r1, r2;
        std::vector<Exact> r1_values, r2_values;
        Exact tolerance;
        DividerOutput output;
    };
    const std::vector<Case> cases = {
        {Topology::Single, Topology::Single, {10000}, {4700}, 1, {}},
        {Topology::Series2, Topology::Parallel2, {9100, 2000}, {10000, 1400}, 5, {DividerOutput::Kind::FromVin, 12}},
        {Topology::Parallel2,
         Topology::Series2,
         {33000, 47000},
         {4700, 820},
         Exact(1, 2),
         {DividerOutput::Kind::FromVref, Exact(6, 5)}},
    };
    for (const auto& c : cases) {
        // The divider's parts lie in one list, R1's first. In the second case that is 9100, 2000,
        // 10000, 1400 with k1 = 2, so r2 picks parts 2 and 3. The last pick is padding, as no
        // network here has three parts.
        std::vector<Exact> values = c.r1_values;
        values.insert(values.end(), c.r2_values.begin(), c.r2_values.end());
        const auto k1 = std::uint32_t(c.r1_values.size());
        const Network r1{c.r1, {0, 1, 0}}, r2{c.r2, {k1, k1 + 1, 0}};
        for (const auto& d : conditions()) {
            const auto got = divider_drift(r1, r2, values, c.tolerance, c.output, d);
            // Both networks are evaluated at the same point, so they share its temperature and,
            // when matched, its coefficient. Separate ranges for a and b would lose that link and
            // come out too wide.
            const auto ratio = [&](const Point& p) {
                const Exact a = total_at(c.r1, part_values_at(c.r1_values, p, 0));
                const Exact b = total_at(c.r2, part_values_at(c.r2_values, p, k1));
                return Exact(b / (a + b));
            };
            // The output is computed at each point and its range taken afterwards, so nothing here
            // assumes that it rises with the ratio.
            const auto out = [&](const Point& p) { return divider_output(c.output.kind, c.output.volts, ratio(p)); };
            const auto box = corners(values.size(), c.tolerance, d);
            EXPECT_EQ(got.ratio, range_of(box, ratio)) << name_of(d);
            EXPECT_EQ(got.output, range_of(box, out)) << name_of(d);
        }
    }
}

// A common factor f cancels in b·f / (a·f + b·f), so temperature cannot move the ratio of matched
// parts. Only the tolerance is left: the low end is 9900 / (25149 + 9900), about 0.2825.
TEST(Drift, MatchedDividerRatioDriftsOnlyByTolerance)
{
    const std::vector<Exact> values = {Exact(24900), Exact(10000)};
    const Network r1{Topology::Single, {0}}, r2{Topology::Single, {1}};
    // The far end is 125 °C, 100 K from the reference, so each part can shift by 100 · 100 ppm = 1
    // %.
    const DriftConditions d{100, {-55, 125}, true};
    const auto got = divider_drift(r1, r2, values, 1, {DividerOutput::Kind::FromVin, 5}, d);
    const auto tolerance_only = worst_case_ratio(values[0], values[1], 1);
    EXPECT_EQ(got.ratio, tolerance_only);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(got.output, (std::array<Exact, 2>{5 * tolerance_only[0], 5 * tolerance_only[1]}));
    // Unmatched, the same parts drift well beyond it.
    const auto apart = divider_drift(r1, r2, values, 1, {}, {100, {-55, 125}, false});
    // With R1 up and R2 down by a further 1 %, the low end falls to about 0.2784, below the 0.2825
    // that tolerance alone gives.
    EXPECT_LT(apart.ratio[0], tolerance_only[0]);
    EXPECT_GT(apart.ratio[1], tolerance_only[1]);
}

TEST(Drift, LargestShiftUsesTheFartherEndOfTheSpan)
{
    // -40 is 65 K from 25 °C and 85 only 60 K, so the cold end decides: 0.00325.
    EXPECT_EQ(largest_shift({50, {-40, 85}, false}), Exact(50 * 65) / 1000000);
    EXPECT_EQ(largest_shift({50, {0, 70}, false}), Exact(50 * 45) / 1000000);
    // Measured from 25 °C and not across the span: 85 - 25 = 60, although the span itself is only
    // 35 K wide.
    EXPECT_EQ(largest_shift({50, {50, 85}, false}), Exact(50 * 60) / 1000000);
    // Below 1 the factor 1 + α·ΔT stays positive, so even the widest conditions allowed cannot
    // turn a resistance to zero or negative.
    EXPECT_LT(largest_shift({kMaxTcrPpm, {kLowestCelsius, kHighestCelsius}, false}), 1);
}

}  // namespace
}  // namespace ohmweave::finder
