// The series-parallel analysis against exact nodal analysis of the same
// circuits: every part's worst volts and watts over the box of tolerances.

#include "finder/circuit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "nodal.hpp"

namespace ohmweave::finder {
namespace {

using testing::Netlist;

TEST(WiringTree, ReadFromEachTopologyGivesItsTotal)
{
    const std::vector<Exact> values = {Exact(10), Exact(47), Exact(220), Exact(1000)};
    for (int t = 1; t <= kTopologyCount; ++t) {
        const auto topology = Topology(t);
        const int n = part_count(topology);
        // Distinct values in every order, so that a part read in the wrong
        // place changes the total.
        for (std::uint32_t code = 0; code < 256; ++code) {
            Network m{topology, {code & 3, (code >> 2) & 3, (code >> 4) & 3, code >> 6}};
            std::vector<Exact> parts;
            for (int i = 0; i < n; ++i) parts.push_back(values[m.index[std::size_t(i)]]);
            EXPECT_EQ(Wiring::of(topology).resistance(parts), total(m, values)) << topology_name(topology);
        }
    }
}

TEST(WiringTree, RefusesTextsThatAreNotWirings)
{
    for (const char* text : {"", "R", "R0", "R1+", "+R1", "R1+R1", "R1+R3", "(R1+R2", "R1|R2", "R1R2", "R1+(R2)x"})
        EXPECT_THROW(Wiring::parse(text), std::invalid_argument) << text;
    EXPECT_EQ(Wiring::parse("R2 || (R1 + R3)").parts(), 3);
    // '||' binds tighter than '+'.
    EXPECT_EQ(Wiring::parse("R1+R2||R3").resistance(std::vector<Exact>{1, 2, 2}), Exact(2));
}

// Joined wirings number the second one's parts after the first's, also when
// both sides are the same wiring.
TEST(WiringTree, JoinsWirings)
{
    const Wiring& r = Wiring::of(Topology::Series2);
    const std::vector<Exact> values = {1, 2, 4, 8};
    EXPECT_EQ(Wiring::parallel(r, r).resistance(values), Exact(3 * 12) / (3 + 12));
    const Wiring& one = Wiring::of(Topology::Single);
    const Wiring divider = Wiring::series(one, Wiring::parallel(one, one));
    EXPECT_EQ(divider.parts(), 3);
    EXPECT_EQ(divider.resistance(std::vector<Exact>{1, 2, 4}), Exact(1) + Exact(8) / 6);
}

// A random series-parallel shape: its text for the Finder and its netlist for the solver.
struct Shape {
    enum class Kind { Part, Series, Parallel } kind = Kind::Part;
    int part = 0;
    std::vector<Shape> children;
};

Shape random_shape(std::mt19937& random, int leaves, int& next_leaf)
{
    if (leaves == 1) return Shape{Shape::Kind::Part, next_leaf++, {}};
    Shape s{random() % 2 ? Shape::Kind::Series : Shape::Kind::Parallel, 0, {}};
    while (leaves > 0) {
        // At least two children; the last takes what is left.
        int take = 1 + int(random() % unsigned(leaves));
        if (s.children.empty() && take == leaves) take = leaves - 1;
        s.children.push_back(random_shape(random, take, next_leaf));
        leaves -= take;
    }
    return s;
}

void renumber(Shape& s, const std::vector<int>& order)
{
    if (s.kind == Shape::Kind::Part) s.part = order[std::size_t(s.part)];
    for (auto& c : s.children) renumber(c, order);
}

std::string text_of(const Shape& s)
{
    if (s.kind == Shape::Kind::Part) return "R" + std::to_string(s.part + 1);
    std::string text;
    for (const auto& c : s.children) {
        if (!text.empty()) text += s.kind == Shape::Kind::Series ? "+" : "||";
        text += c.kind == Shape::Kind::Part ? text_of(c) : "(" + text_of(c) + ")";
    }
    return text;
}

// The netlist between nodes a and b; part k is resistor k.
void wire(const Shape& s, int a, int b, const std::vector<Exact>& values, Netlist& n)
{
    if (s.kind == Shape::Kind::Part) {
        n.parts[std::size_t(s.part)] = {a, b, values[std::size_t(s.part)]};
        return;
    }
    int from = a;
    for (std::size_t k = 0; k < s.children.size(); ++k) {
        const bool last = k + 1 == s.children.size();
        const int to = s.kind == Shape::Kind::Parallel || last ? b : n.nodes++;
        wire(s.children[k], s.kind == Shape::Kind::Parallel ? a : from, to, values, n);
        from = to;
    }
}

std::vector<std::pair<Exact, Exact>> solve(const Shape& s, const std::vector<Exact>& values, DriveKind kind,
                                           const Exact& drive)
{
    Netlist n;
    n.parts.resize(values.size(), {0, 0, Exact(0)});
    wire(s, 1, 0, values, n);
    return testing::stresses(n, kind, drive);
}

// Every part on a grid of four points (both ends and two inside), with
// `corner` telling whether each point is a corner of the box.
template <class Visit>
void each_grid_point(const std::vector<PartRange<Exact>>& ranges, Visit visit)
{
    const std::size_t n = ranges.size();
    std::vector<int> step(n, 0);
    std::vector<Exact> values(n);
    for (;;) {
        bool corner = true;
        for (std::size_t j = 0; j < n; ++j) {
            values[j] = ranges[j].lo + (ranges[j].hi - ranges[j].lo) * step[j] / 3;
            corner = corner && (step[j] == 0 || step[j] == 3);
        }
        visit(values, corner);
        std::size_t j = 0;
        while (j < n && step[j] == 3) step[j++] = 0;
        if (j == n) return;
        ++step[j];
    }
}

bool within(const std::vector<Exact>& values, const std::vector<PartRange<Exact>>& ranges)
{
    for (std::size_t j = 0; j < values.size(); ++j)
        if (values[j] < ranges[j].lo || values[j] > ranges[j].hi) return false;
    return true;
}

// No point of the grid exceeds the claimed maxima, volts reach theirs at a
// corner, and both are reached at the points the analysis names.
TEST(WorstStress, MatchesNodalAnalysisOnRandomNetworks)
{
    std::mt19937 random(2026);
    const std::vector<Exact> tolerances = {Exact(20), Exact(10), Exact(5), Exact(1), Exact(0)};
    int inner_peaks = 0;
    for (int round = 0; round < 160; ++round) {
        const int leaves = 1 + round % 4;
        int next = 0;
        Shape shape = random_shape(random, leaves, next);
        std::vector<int> order(static_cast<std::size_t>(leaves));
        for (int k = 0; k < leaves; ++k) order[std::size_t(k)] = k;
        std::shuffle(order.begin(), order.end(), random);
        renumber(shape, order);
        const std::string text = text_of(shape);

        std::vector<PartRange<Exact>> ranges;
        for (int k = 0; k < leaves; ++k) {
            const Exact value(10 + random() % 990);
            const Exact t = tolerances[random() % tolerances.size()] / 100;
            ranges.push_back({Exact(value * (1 - t)), Exact(value * (1 + t))});
        }
        const DriveKind kind = random() % 2 ? DriveKind::Across : DriveKind::Through;
        const Exact drive = kind == DriveKind::Across ? Exact(1 + random() % 400) : Exact(1 + random() % 50) / 1000;
        SCOPED_TRACE(text + (kind == DriveKind::Across ? " across " : " through ") + exact_text(drive));

        const auto claimed = Wiring::parse(text).worst_stress(ranges, kind, drive);
        ASSERT_EQ(claimed.size(), std::size_t(leaves));
        std::vector<Exact> corner_volts(std::size_t(leaves), Exact(0));
        each_grid_point(ranges, [&](const std::vector<Exact>& values, bool corner) {
            const auto s = solve(shape, values, kind, drive);
            for (std::size_t i = 0; i < s.size(); ++i) {
                ASSERT_LE(s[i].first, claimed[i].volts) << "R" << i + 1;
                ASSERT_LE(s[i].second, claimed[i].watts) << "R" << i + 1;
                if (corner && s[i].first > corner_volts[i]) corner_volts[i] = s[i].first;
            }
        });
        for (std::size_t i = 0; i < claimed.size(); ++i) {
            EXPECT_EQ(corner_volts[i], claimed[i].volts) << "R" << i + 1;
            ASSERT_TRUE(within(claimed[i].volts_at, ranges) && within(claimed[i].watts_at, ranges));
            EXPECT_EQ(solve(shape, claimed[i].volts_at, kind, drive)[i].first, claimed[i].volts) << "R" << i + 1;
            EXPECT_EQ(solve(shape, claimed[i].watts_at, kind, drive)[i].second, claimed[i].watts) << "R" << i + 1;
            inner_peaks += claimed[i].watts_at[i] > ranges[i].lo && claimed[i].watts_at[i] < ranges[i].hi;
        }
    }
    // Peaks inside a part's range, which no corner reaches, were among the cases.
    EXPECT_GT(inner_peaks, 0);
}

// R1 + R2 across 10 V, 1 kΩ and 1.1 kΩ at ±20 %: R1's power peaks where R1
// equals R2 at its bottom, 880 Ω, inside R1's range and above every corner.
TEST(WorstStress, FindsPowerPeakInsideTheRange)
{
    const std::vector<PartRange<Exact>> ranges = {{Exact(800), Exact(1200)}, {Exact(880), Exact(1320)}};
    const auto s = Wiring::parse("R1+R2").worst_stress(ranges, DriveKind::Across, Exact(10));
    EXPECT_EQ(s[0].watts, Exact(100) / (4 * 880));
    EXPECT_EQ(s[0].watts_at, (std::vector<Exact>{880, 880}));
    // Every corner gives less: R1 at 800 with R2 at 880 is the best of them.
    EXPECT_GT(s[0].watts, Exact(100 * 800) / (1680 * 1680));
    EXPECT_EQ(s[0].volts, Exact(10 * 1200) / (1200 + 880));
}

// Driven by a current with nothing beside it, a part's power rises with its
// value all the way: no inner peak.
TEST(WorstStress, CurrentThroughASeriesPartPeaksAtItsTop)
{
    const std::vector<PartRange<Exact>> ranges = {{Exact(90), Exact(110)}, {Exact(900), Exact(1100)}};
    const auto s = Wiring::parse("R1+R2").worst_stress(ranges, DriveKind::Through, Exact(1) / 10);
    EXPECT_EQ(s[0].watts, Exact(110) / 100);
    EXPECT_EQ(s[1].volts, Exact(110));
}

// At one set of values the quick figures are the solver's: the whole's
// resistance and the most volts and watts of the rated parts (the first
// ones), exactly, and in doubles within a few units in the last place.
TEST(PeakStress, IsTheNodalStressAtTheValuesGiven)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int leaves = 1 + round % 6;
        int next = 0;
        const Shape shape = random_shape(random, leaves, next);
        std::vector<Exact> values;
        for (int k = 0; k < leaves; ++k) values.push_back(Exact(10 + random() % 99990) / 10);
        const DriveKind kind = random() % 2 ? DriveKind::Across : DriveKind::Through;
        const Exact drive = kind == DriveKind::Across ? Exact(1 + random() % 400) : Exact(1 + random() % 50) / 1000;
        const std::size_t rated = 1 + random() % std::size_t(leaves);
        SCOPED_TRACE(text_of(shape) + " rating " + std::to_string(rated));

        Exact volts = 0, watts = 0;
        const auto solved = solve(shape, values, kind, drive);
        for (std::size_t k = 0; k < rated; ++k) {
            volts = std::max(volts, solved[k].first);
            watts = std::max(watts, solved[k].second);
        }
        const Wiring wiring = Wiring::parse(text_of(shape));
        const auto peak = wiring.peak_stress<Exact>(values, rated, kind, drive);
        ASSERT_TRUE(peak);
        EXPECT_EQ(peak->ohms, wiring.resistance(values));
        EXPECT_EQ(peak->volts, volts);
        EXPECT_EQ(peak->watts, watts);

        std::vector<double> quick;
        for (const auto& v : values) quick.push_back(nearest_double(v));
        const auto near = wiring.peak_stress<double>(quick, rated, kind, nearest_double(drive));
        EXPECT_NEAR(near->volts / nearest_double(volts), 1, 1e-14);
        EXPECT_NEAR(near->watts / nearest_double(watts), 1, 1e-14);
    }
    // A wiring too large for the quick look says nothing.
    std::string sixteen = "R1";
    for (int k = 2; k <= 16; ++k) sixteen += "+R" + std::to_string(k);
    EXPECT_FALSE(
        Wiring::parse(sixteen).peak_stress<Exact>(std::vector<Exact>(16, Exact(1)), 16, DriveKind::Across, Exact(1)));
}

}  // namespace
}  // namespace ohmweave::finder
