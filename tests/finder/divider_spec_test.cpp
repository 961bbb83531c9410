// Dividers against required limits: gains, loads, a regulator's reference
// and feedback current, the guaranteed output and its margin to a window.

#include "finder/divider_spec.hpp"

#include <gtest/gtest.h>

#include <random>

#include "finder/candidates.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"
#include "random_divider.hpp"

namespace ohmweave::finder {
namespace {

Exact q(long num, long den)
{
    return Exact(num) / den;
}

TEST(DividerSpec, RatioFromGain)
{
    EXPECT_EQ(ratio_from_gain(3), q(1, 3));
    EXPECT_EQ(ratio_from_gain(q(3, 2)), q(2, 3));
    EXPECT_EQ(ratio_from_inverting_gain(2), q(1, 3));
    EXPECT_EQ(ratio_from_inverting_gain(q(1, 10)), q(10, 11));
    for (const Exact& g : {Exact(1), q(1, 2), Exact(0), Exact(-2)}) EXPECT_THROW(ratio_from_gain(g), std::domain_error);
    for (const Exact& g : {Exact(0), Exact(-1)}) EXPECT_THROW(ratio_from_inverting_gain(g), std::domain_error);
}

// A 0.8 V ± 1 % reference whose pin draws up to 50 nA, set to 3.3 V with
// 1 % parts. At 100k/32.4k:
//   top    0.808 · (1 + 101000/32076) + 50 nA · 101 kΩ = 538436959/160380000 (3.35726 V)
//   bottom 0.792 · (1 + 99000/32724)  − 50 nA · 99 kΩ  = 6429841/2020000     (3.18309 V)
// (the bottom takes R1 low: the slope in R1, 0.792/32724 − 50 nA, is positive).
// Ten times the resistance lets the pin current move the output ten times as far.
TEST(DividerSpec, ReferenceWithFeedbackCurrent)
{
    DividerSpec spec;
    spec.tolerance_percent = 1;
    spec.vref = q(8, 10);
    spec.vref_tolerance_percent = 1;
    spec.feedback_current = q(5, 100000000);
    const auto e = evaluate_divider(100000, 32400, spec);
    EXPECT_EQ(e.ratio, q(324, 1324));
    EXPECT_EQ(e.vout, q(8, 10) * (1 + q(1000, 324)));
    ASSERT_TRUE(e.guaranteed_vout);
    EXPECT_EQ(*e.guaranteed_vout, (std::array<Exact, 2>{q(6429841, 2020000), q(538436959, 160380000)}));
    EXPECT_FALSE(e.input_current);

    const auto high = evaluate_divider(1000000, 324000, spec);
    EXPECT_EQ(*high.guaranteed_vout, (std::array<Exact, 2>{q(126797, 40400), q(54572623, 16038000)}));
    EXPECT_EQ(high.ratio, e.ratio);
}

// 12 V to about 3.3 V, read by an ADC with a 10 kΩ input: the same ratio at
// ten times the resistance reads far lower. With a window of 3.0 … 3.2 V the
// low one stays inside, by 10779824/192743695 V (0.0559 V, to the top end).
TEST(DividerSpec, LoadedByAnAdcInput)
{
    struct Case {
        Exact r1, r2, ratio, vout, current;
        std::array<Exact, 2> range;
        bool inside;
    };
    const Case cases[] = {
        {2610, 1000, q(1000, 3871), q(12000, 3871), q(66, 19355), {q(4400000, 1439657), q(121200000, 38548739)}, true},
        {26100, 10000, q(50, 311), q(600, 311), q(3, 7775), {q(440000, 230957), q(12120000, 6203639)}, false},
    };
    DividerSpec spec;
    spec.tolerance_percent = 1;
    spec.vin = 12;
    spec.load = 10000;
    spec.vout_min = 3;
    spec.vout_max = q(32, 10);
    for (const auto& c : cases) {
        const auto e = evaluate_divider(c.r1, c.r2, spec);
        EXPECT_EQ(e.ratio, c.ratio);
        EXPECT_EQ(e.vout, c.vout);
        EXPECT_EQ(e.input_current, c.current);
        EXPECT_EQ(*e.guaranteed_vout, c.range);
        EXPECT_EQ(e.in_window, c.inside);
        EXPECT_EQ(e.margin, window_margin(c.range, spec.vout_min, spec.vout_max));
    }
    EXPECT_EQ(evaluate_divider(2610, 1000, spec).margin, q(10779824, 192743695));
    // Without the load the same parts give the plain ratio.
    spec.load.reset();
    EXPECT_EQ(evaluate_divider(2610, 1000, spec).ratio, q(1000, 3610));
}

TEST(DividerSpec, WindowMargin)
{
    struct Case {
        std::optional<Exact> min, max, margin;
    };
    const std::array<Exact, 2> range = {1, 2};
    const Case cases[] = {
        {q(1, 2), 3, q(1, 2)},              // inside both ends: the nearer one
        {1, std::nullopt, Exact(0)},        // touching an end counts as inside
        {std::nullopt, q(3, 2), q(-1, 2)},  // leaves the top by 0.5 V
        {q(3, 2), q(7, 4), q(-1, 2)},       // wider than the window
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(window_margin(range, c.min, c.max), c.margin);
}

TEST(DividerSpec, RefusesSpecsThatMixDrives)
{
    DividerSpec both;
    both.vin = 5;
    both.vref = 1;
    EXPECT_THROW(evaluate_divider(1000, 1000, both), std::invalid_argument);
    DividerSpec current;
    current.vin = 5;
    current.feedback_current = q(1, 1000000);
    EXPECT_THROW(evaluate_divider(1000, 1000, current), std::invalid_argument);
    DividerSpec window;
    window.vout_max = 3;
    EXPECT_THROW(evaluate_divider(1000, 1000, window), std::invalid_argument);
}

// Every part of both legs at each end of its tolerance, the drive at each end
// of its own and the pin current at ±I: the extremes over all those corners,
// computed here straight from the formulas, are the guaranteed range.
TEST(DividerSpec, GuaranteedRangeIsTheExtremeOfEveryCorner)
{
    std::mt19937 random(7);
    const auto pool = series_values(Series::E12, Exact(100), Exact(100000));
    const std::vector<Exact> tolerances = {q(1, 2), 1, 5, 20};
    const std::vector<Exact> currents = {0, q(5, 100000000), q(1, 10000), q(1, 1000)};
    int falling_in_r1 = 0;
    for (int round = 0; round < 300; ++round) {
        const auto d = testing::random_divider(random, pool, tolerances, currents, 48);
        const DividerSpec& spec = d.spec;
        const std::vector<Exact>& parts = d.values;
        const Network legs[2] = {d.top, d.bottom};
        const bool reference = spec.vref.has_value();
        const Exact drive = reference ? *spec.vref : *spec.vin;
        const Exact drive_t = (reference ? spec.vref_tolerance_percent : spec.vin_tolerance_percent) / 100;
        const Exact t = spec.tolerance_percent / 100;
        const Exact up = 1 + t, down = 1 - t, drive_up = 1 + drive_t, drive_down = 1 - drive_t;
        const Exact& i_max = spec.feedback_current;

        std::optional<Exact> lo, hi, ratio_lo, ratio_hi;
        const auto keep = [](std::optional<Exact>& low, std::optional<Exact>& high, const Exact& x) {
            if (!low || x < *low) low = x;
            if (!high || x > *high) high = x;
        };
        for (unsigned corner = 0; corner < (1u << (parts.size() + 2)); ++corner) {
            std::vector<Exact> values = parts;
            for (std::size_t k = 0; k < parts.size(); ++k) values[k] *= corner >> k & 1 ? up : down;
            const Exact v = drive * (corner >> parts.size() & 1 ? drive_up : drive_down);
            const Exact i = corner >> (parts.size() + 1) & 1 ? i_max : Exact(-i_max);
            const Exact r1 = total(legs[0], values);
            Exact r2 = total(legs[1], values);
            if (spec.load) r2 = r2 * *spec.load / (r2 + *spec.load);
            keep(ratio_lo, ratio_hi, r2 / (r1 + r2));
            keep(lo, hi, reference ? Exact(v * (1 + r1 / r2) + i * r1) : Exact(v * r2 / (r1 + r2)));
        }
        std::vector<Exact> nominal = parts;
        const auto e = evaluate_divider(total(legs[0], nominal), total(legs[1], nominal), spec);
        SCOPED_TRACE(std::string(topology_name(legs[0].topology)) + " / " + topology_name(legs[1].topology) +
                     (reference ? " vref " : " vin ") + exact_text(drive) + " t " + exact_text(t));
        ASSERT_TRUE(e.guaranteed_vout);
        EXPECT_EQ(e.guaranteed_vout, (std::array<Exact, 2>{*lo, *hi}));
        EXPECT_EQ(e.ratio_range, (std::array<Exact, 2>{*ratio_lo, *ratio_hi}));
        if (reference) {
            const Exact r2 = total(legs[1], nominal) * up;
            const Exact bottom = spec.load ? Exact(r2 * *spec.load / (r2 + *spec.load)) : r2;
            falling_in_r1 += drive * drive_down / bottom < i_max;
        }
    }
    // The lowest output with R1 at its top, not its bottom, was among the cases.
    EXPECT_GT(falling_in_r1, 0);
}

}  // namespace
}  // namespace ohmweave::finder
