// Each part's worst volts and watts against its package: the packages and
// limits, networks by hand, dividers against an independent recomputation,
// and the quick fit test against the exact one.

#include "finder/ratings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "finder/candidates.hpp"
#include "nodal.hpp"
#include "random_divider.hpp"

namespace ohmweave::finder {
namespace {

using testing::Netlist;

Exact q(long num, long den)
{
    return Exact(num) / den;
}

TEST(Ratings, PackagesAndLimits)
{
    ASSERT_EQ(read_package(" 0805 "), Package::P0805);
    EXPECT_EQ(package_rating(Package::P0805).watts, q(1, 8));
    EXPECT_EQ(package_rating(Package::P0805).volts, Exact(150));
    EXPECT_EQ(package_rating(Package::P2010).watts, q(3, 4));
    EXPECT_STREQ(package_name(Package::P2512), "2512");
    for (const char* text : {"", "805", "0806", "08050", "1206W"}) EXPECT_FALSE(read_package(text)) << text;

    struct Case {
        std::optional<Package> package;
        std::optional<Exact> max_power, max_volts;
        Exact derate;
        std::optional<Exact> watts, volts;
    };
    const Case cases[] = {
        {Package::P0603, std::nullopt, std::nullopt, 100, q(1, 10), Exact(75)},
        {Package::P0603, q(1, 4), std::nullopt, 50, q(1, 8), Exact(75)},  // override, then derate
        {Package::P1206, std::nullopt, Exact(100), 80, q(1, 5), Exact(100)},
        {std::nullopt, std::nullopt, Exact(60), 50, std::nullopt, Exact(60)},
        {std::nullopt, std::nullopt, std::nullopt, 100, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto l = part_limits(c.package, c.max_power, c.max_volts, c.derate);
        EXPECT_EQ(l.watts, c.watts);
        EXPECT_EQ(l.volts, c.volts);
    }
    EXPECT_THROW(part_limits(Package::P0402, std::nullopt, std::nullopt, 0), std::domain_error);
    EXPECT_THROW(part_limits(Package::P0402, std::nullopt, std::nullopt, 101), std::domain_error);
    EXPECT_THROW(part_limits(std::nullopt, Exact(0), std::nullopt), std::domain_error);
    EXPECT_THROW(part_limits(std::nullopt, std::nullopt, Exact(-5)), std::domain_error);
}

// Two 100 Ω at ±5 % in parallel. Across 10 V each sees 10 V and at most
// 100/95 W. Through 0.1 A the most voltage is with both at 105 Ω, 5.25 V,
// and part 1's power peaks where it matches part 2 at 105 Ω: 0.2625 W,
// too much for a 1206 (1/4 W), within a 2010.
TEST(Ratings, NetworkDrivenAcrossOrThrough)
{
    struct Case {
        Drive drive;
        Package package;
        Exact volts, watts;
        bool fits;
    };
    const Case cases[] = {
        {{DriveKind::Across, 10}, Package::P2512, 10, q(20, 19), false},
        {{DriveKind::Through, q(1, 10)}, Package::P1206, q(21, 4), q(21, 80), false},
        {{DriveKind::Through, q(1, 10)}, Package::P2010, q(21, 4), q(21, 80), true},
    };
    const std::vector<Exact> values = {100};
    const Network n{Topology::Parallel2, {0, 0}};
    for (const auto& c : cases) {
        const auto limits = part_limits(c.package, std::nullopt, std::nullopt);
        const auto r = network_ratings(n, values, 5, c.drive, limits);
        ASSERT_EQ(r.parts.size(), 2u);
        for (const auto& p : r.parts) {
            EXPECT_EQ(p.value, Exact(100));
            EXPECT_EQ(p.volts, c.volts);
            EXPECT_EQ(p.watts, c.watts);
            EXPECT_EQ(p.fits, c.fits);
        }
        EXPECT_EQ(r.fits, c.fits);
        EXPECT_EQ(FitTest(values, 5, c.drive, limits).fits(n), c.fits);
    }
}

// A leg of topology 1–3, wired by hand between nodes a and b.
void wire_leg(const Network& leg, const Exact* values, int a, int b, Netlist& n)
{
    switch (leg.topology) {
    case Topology::Single: n.parts.push_back({a, b, values[0]}); return;
    case Topology::Series2: {
        const int m = n.nodes++;
        n.parts.push_back({a, m, values[0]});
        n.parts.push_back({m, b, values[1]});
        return;
    }
    default:
        n.parts.push_back({a, b, values[0]});
        n.parts.push_back({a, b, values[1]});
        return;
    }
}

// The volts across each part for the part values and the extra ends (bit 0:
// the drive at its top, bit 1: the pin current at +I).
using Solve = std::function<std::vector<Exact>(const std::vector<Exact>&, unsigned)>;

// The exact worst volts and watts, found without the Finder's argument:
// volts as the largest over every corner; watts from each corner of the
// other parts, where the part sees the rest as a source Vth with Rth,
// recovered from its volts at both ends of its range (1/V is linear in 1/R),
// so that its power peaks at Rth clamped into the range.
std::vector<std::pair<Exact, Exact>> exact_worst(const std::vector<PartRange<Exact>>& ranges, int extra_bits,
                                                 const Solve& solve)
{
    const std::size_t n = ranges.size();
    std::vector<std::pair<Exact, Exact>> worst(n, {Exact(0), Exact(0)});
    std::vector<Exact> values(n);
    for (unsigned corner = 0; corner < (1u << (n + std::size_t(extra_bits))); ++corner) {
        for (std::size_t k = 0; k < n; ++k) values[k] = corner >> k & 1 ? ranges[k].hi : ranges[k].lo;
        const auto volts = solve(values, corner >> n);
        for (std::size_t i = 0; i < n; ++i) {
            worst[i].first = std::max(worst[i].first, volts[i]);
            if (corner >> i & 1) continue;  // each pair of ends once, from its bottom
            const Exact lo = ranges[i].lo, hi = ranges[i].hi;
            std::vector<Exact> up = values;
            up[i] = hi;
            const Exact a = 1 / volts[i], b = 1 / solve(up, corner >> n)[i];
            const Exact slope = (a - b) / (1 / lo - 1 / hi);  // Rth / Vth
            const Exact intercept = a - slope / lo;           // 1 / Vth; 0 when nothing is beside the part
            Exact watts = 1 / (b * b * hi);
            if (sgn(intercept) != 0) {
                const Exact vth = 1 / intercept, rth = slope * vth;
                const Exact r = rth < lo ? lo : rth > hi ? hi : rth;
                watts = vth * vth * r / ((r + rth) * (r + rth));
            }
            worst[i].second = std::max(worst[i].second, watts);
        }
    }
    return worst;
}

// Random dividers of one- and two-part legs, driven by Vin or held at Vref,
// with and without a load: every part's volts and watts, exactly.
TEST(Ratings, DividerMatchesAnIndependentRecomputation)
{
    std::mt19937 random(11);
    const auto pool = series_values(Series::E12, Exact(1000), Exact(1000000));
    const std::vector<Exact> tolerances = {1, 5, 20};
    const std::vector<Exact> currents = {0, q(1, 10000), q(2, 10000)};
    for (int round = 0; round < 120; ++round) {
        const auto d = testing::random_divider(random, pool, tolerances, currents, 400);
        const DividerSpec& spec = d.spec;
        const std::vector<Exact>& values = d.values;
        const Network legs[2] = {d.top, d.bottom};
        const std::size_t top_parts = std::size_t(part_count(d.top.topology));
        const bool reference = spec.vref.has_value();
        const Exact t = spec.tolerance_percent / 100;
        std::vector<PartRange<Exact>> ranges;
        for (const auto& v : values) ranges.push_back({Exact(v * (1 - t)), Exact(v * (1 + t))});

        const Solve solve = [&](const std::vector<Exact>& parts, unsigned extras) {
            const Exact drive_t = (reference ? spec.vref_tolerance_percent : spec.vin_tolerance_percent) / 100;
            const Exact drive = (reference ? *spec.vref : *spec.vin) * (1 + (extras & 1 ? drive_t : Exact(-drive_t)));
            Netlist n;
            if (reference) {
                // The bottom leg and the load across Vref; the top leg carries their current and the pin's.
                Netlist bottom;
                wire_leg(legs[1], &parts[top_parts], 1, 0, bottom);
                if (spec.load) bottom.parts.push_back({1, 0, *spec.load});
                const auto below = testing::stresses(bottom, DriveKind::Across, drive);
                Exact current = extras & 2 ? spec.feedback_current : Exact(-spec.feedback_current);
                for (std::size_t k = 0; k < below.size(); ++k)  // what leaves the held node
                    if (bottom.parts[k].a == 1) current += below[k].first / bottom.parts[k].ohms;
                wire_leg(legs[0], parts.data(), 1, 0, n);
                std::vector<Exact> volts;
                for (const auto& s : testing::stresses(n, DriveKind::Through, abs(current))) volts.push_back(s.first);
                for (const auto& s : below) volts.push_back(s.first);
                volts.resize(parts.size());  // not the load
                return volts;
            }
            n.nodes = 3;  // 1 the input, 2 the output
            wire_leg(legs[0], parts.data(), 1, 2, n);
            wire_leg(legs[1], &parts[top_parts], 2, 0, n);
            if (spec.load) n.parts.push_back({2, 0, *spec.load});
            std::vector<Exact> volts;
            for (const auto& s : testing::stresses(n, DriveKind::Across, drive)) volts.push_back(s.first);
            volts.resize(parts.size());
            return volts;
        };
        SCOPED_TRACE(std::string(topology_name(legs[0].topology)) + " / " + topology_name(legs[1].topology) +
                     (reference ? " vref " : " vin ") + (spec.load ? "loaded" : ""));
        const auto expected = exact_worst(ranges, 2, solve);
        const auto r = divider_ratings(legs[0], legs[1], values, spec, PartLimits{});
        ASSERT_EQ(r.parts.size(), values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            EXPECT_EQ(r.parts[k].value, values[k]);
            EXPECT_EQ(r.parts[k].volts, expected[k].first) << "part " << k + 1;
            EXPECT_EQ(r.parts[k].watts, expected[k].second) << "part " << k + 1;
        }
        EXPECT_TRUE(r.fits);
    }
}

// 400 V down to about 5 V from 0805 parts (150 V each) at ±1 %: no top leg of
// one or two parts fits, since one of them always sees more than 150 V;
// three in series share it at under 134 V each.
TEST(Ratings, FourHundredVoltsNeedsThreeTopParts)
{
    const auto values = series_values(Series::E12, Exact(100000), Exact(1000000));
    const std::size_t n = values.size();
    auto with = values;
    with.push_back(12000);  // the bottom leg
    const Network bottom{Topology::Single, {std::uint32_t(n)}};
    DividerSpec spec;
    spec.tolerance_percent = 1;
    spec.vin = 400;
    const auto limits = part_limits(Package::P0805, std::nullopt, std::nullopt);
    const FitTest test(with, spec, limits);
    for (std::uint32_t a = 0; a < n; ++a) {
        EXPECT_FALSE(test.fits({Topology::Single, {a}}, bottom));
        for (std::uint32_t b = a; b < n; ++b)
            for (Topology t : {Topology::Series2, Topology::Parallel2})
                EXPECT_FALSE(test.fits({t, {a, b}}, bottom)) << topology_name(t);
    }
    const auto i330k = std::uint32_t(std::find(values.begin(), values.end(), Exact(330000)) - values.begin());
    const Network three{Topology::Series3, {i330k, i330k, i330k}};
    EXPECT_TRUE(test.fits(three, bottom));
    const auto r = divider_ratings(three, bottom, with, spec, limits);
    ASSERT_TRUE(r.fits);
    // 400 V · 333.3k / (333.3k + 2 · 326.7k + 11.88k)
    EXPECT_EQ(r.parts[0].volts, Exact(400) * 333300 / (333300 + 2 * 326700 + 11880));
}

// The quick test gives the exact answer, also when a limit is met exactly
// or missed by a hair, where only the exact figures can tell.
TEST(Ratings, QuickFitAgreesWithTheExactRatings)
{
    std::mt19937 random(5);
    const auto values = series_values(Series::E24, Exact(10), Exact(100000));
    for (int round = 0; round < 200; ++round) {
        const Network n{Topology(1 + random() % 7),
                        {std::uint32_t(random() % values.size()), std::uint32_t(random() % values.size()),
                         std::uint32_t(random() % values.size())}};
        const Drive drive{random() % 2 ? DriveKind::Across : DriveKind::Through,
                          random() % 2 ? Exact(1 + random() % 100) : q(1 + long(random() % 100), 1000)};
        const Exact tolerance = 5;
        const auto exact = network_ratings(n, values, tolerance, drive, PartLimits{});
        Exact most_watts = 0, most_volts = 0;
        for (const auto& p : exact.parts) {
            most_watts = std::max(most_watts, p.watts);
            most_volts = std::max(most_volts, p.volts);
        }
        const Exact hair = q(1, 1000000000) * q(1, 1000000000);
        const PartLimits cases[] = {
            {most_watts, most_volts},
            {Exact(most_watts - hair), std::nullopt},
            {std::nullopt, Exact(most_volts - hair)},
            {Exact(most_watts * 2), Exact(most_volts / 2)},
            {part_limits(Package::P0603, std::nullopt, std::nullopt)},
        };
        for (const auto& limits : cases)
            EXPECT_EQ(FitTest(values, tolerance, drive, limits).fits(n),
                      network_ratings(n, values, tolerance, drive, limits).fits)
                << topology_name(n.topology) << " " << exact_text(drive.amount);
        EXPECT_TRUE(FitTest(values, tolerance, drive, cases[0]).fits(n));
        EXPECT_FALSE(FitTest(values, tolerance, drive, cases[1]).fits(n));
    }
}

// The quick look at nominal values never rules out a divider or a network
// that fits: limits at their worst case exactly fit and pass it. Without any
// tolerance the nominal values are the worst case, so limits a millionth
// below it fail both ways: the look is as sharp as it can be.
TEST(Ratings, NominalScreenRulesOutOnlyWhatCannotFit)
{
    std::mt19937 random(23);
    const auto pool = series_values(Series::E12, Exact(1000), Exact(1000000));
    const auto highest = [](const Ratings& r) {
        PartLimits most{Exact(0), Exact(0)};
        for (const auto& p : r.parts) {
            most.watts = std::max(*most.watts, p.watts);
            most.volts = std::max(*most.volts, p.volts);
        }
        return most;
    };
    const auto below = [](const PartLimits& l) {
        return PartLimits{Exact(*l.watts * q(999999, 1000000)), Exact(*l.volts * q(999999, 1000000))};
    };
    for (int round = 0; round < 200; ++round) {
        const bool sharp = round % 2;
        const auto d =
            testing::random_divider(random, pool, sharp ? std::vector<Exact>{0} : std::vector<Exact>{1, 5, 20},
                                    sharp ? std::vector<Exact>{0} : std::vector<Exact>{q(1, 10000)}, 400);
        SCOPED_TRACE(std::string(topology_name(d.top.topology)) + " / " + topology_name(d.bottom.topology) +
                     (d.spec.vref ? " vref " : " vin ") + (d.spec.load ? "loaded" : ""));
        const PartLimits most = highest(divider_ratings(d.top, d.bottom, d.values, d.spec, PartLimits{}));
        EXPECT_TRUE(FitTest(d.values, d.spec, most).may_fit(d.top, d.bottom));
        if (sharp) {
            EXPECT_FALSE(FitTest(d.values, d.spec, below(most)).may_fit(d.top, d.bottom));
            EXPECT_FALSE(FitTest(d.values, d.spec, below(most)).fits(d.top, d.bottom));
        }

        const Network n{Topology(1 + random() % kTopologyCount), {0, 1, 2, 3}};
        const Drive drive{random() % 2 ? DriveKind::Across : DriveKind::Through,
                          random() % 2 ? Exact(1 + random() % 100) : q(1 + long(random() % 100), 1000)};
        const std::vector<Exact> values = {pool[random() % pool.size()], pool[random() % pool.size()],
                                           pool[random() % pool.size()], pool[random() % pool.size()]};
        const Exact tolerance = sharp ? 0 : 5;
        const PartLimits network_most = highest(network_ratings(n, values, tolerance, drive, PartLimits{}));
        EXPECT_TRUE(FitTest(values, tolerance, drive, network_most).may_fit(n)) << topology_name(n.topology);
        if (sharp) {
            EXPECT_FALSE(FitTest(values, tolerance, drive, below(network_most)).may_fit(n));
        }
    }
}

TEST(Ratings, DividerNeedsADrive)
{
    DividerSpec spec;
    const std::vector<Exact> values = {1000};
    const Network one{Topology::Single, {0}};
    EXPECT_THROW(divider_ratings(one, one, values, spec, PartLimits{}), std::invalid_argument);
}

}  // namespace
}  // namespace ohmweave::finder
