// Sampled yields against exact probabilities, the Wilson interval, the
// ordering for --rank yield, reproducibility, and the option readers.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "finder/candidates.hpp"
#include "finder/yield.hpp"

namespace ohmweave::finder {
namespace {

constexpr std::uint64_t kMillion = 1000000;
// The two-sided 99.9 % point of the standard normal.
constexpr double kZ999 = 3.2905267314919255;

// Whether k of n lies within the 99.9 % binomial interval around p.
::testing::AssertionResult within_binomial(std::uint64_t k, std::uint64_t n, double p)
{
    const double got = double(k) / double(n), allowed = kZ999 * std::sqrt(p * (1 - p) / double(n));
    if (std::fabs(got - p) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "yield " << got << ", exact " << p << ", allowed ±" << allowed;
}

YieldModel network(Topology t, const std::vector<Exact>& values, const Exact& tolerance)
{
    Network n{t, {0, 1, 2}};
    return network_model(n, values, tolerance);
}

// P(lo ≤ A(1 + tU) + B(1 + tV) ≤ hi) for U, V uniform on [−1, 1]: with
// α = tA, β = tB, X = αU + βV has the trapezoidal distribution function
// F(x) = [h(x + α + β) − h(x + α − β) − h(x − α + β) + h(x − α − β)] / 4αβ,
// h(y) = max(y, 0)² / 2 (a triangle when α = β).
Exact series_probability(const Exact& a, const Exact& b, const Exact& t, const Exact& lo, const Exact& hi)
{
    const Exact alpha = a * t, beta = b * t;
    const auto h = [](const Exact& y) { return sgn(y) > 0 ? Exact(y * y / 2) : Exact(0); };
    const auto F = [&](const Exact& x) {
        return Exact((h(x + alpha + beta) - h(x + alpha - beta) - h(x - alpha + beta) + h(x - alpha - beta)) /
                     (4 * alpha * beta));
    };
    return F(hi - a - b) - F(lo - a - b);
}

TEST(Yield, UniformSamplesMeetExactProbabilities)
{
    // Single part: the share of [−1, 1] that lands in the window. Two in
    // series: the trapezoid above.
    struct Case {
        const char* name;
        Topology topology;
        std::vector<Exact> values;
        Exact target, tolerance, spec;
    };
    const std::vector<Case> cases = {
        {"single, on target", Topology::Single, {100}, 100, 5, 2},
        {"single, off target", Topology::Single, {100}, 102, 5, 2},
        {"two equal in series", Topology::Series2, {2200, 2200}, 4400, 5, 2},
        {"two unequal in series", Topology::Series2, {4300, 390}, 4700, 5, 3},
        {"two unequal, off target", Topology::Series2, {1000, 330}, 1300, 10, 5},
    };
    for (const auto& c : cases) {
        const Exact s = c.spec / 100, t = c.tolerance / 100;
        const Exact lo = c.target * (1 - s), hi = c.target * (1 + s);
        Exact p;
        if (c.topology == Topology::Single) {
            const Exact& r = c.values[0];
            const Exact u_lo = std::max(Exact(-1), Exact((lo / r - 1) / t));
            const Exact u_hi = std::min(Exact(1), Exact((hi / r - 1) / t));
            p = u_hi > u_lo ? Exact((u_hi - u_lo) / 2) : Exact(0);
        } else {
            p = series_probability(c.values[0], c.values[1], t, lo, hi);
        }
        const auto r = sample_yield(network(c.topology, c.values, c.tolerance), spec_window(c.target, c.spec),
                                    {kMillion, Distribution::Uniform, 1}, 0);
        EXPECT_EQ(r.samples, kMillion);
        EXPECT_TRUE(within_binomial(r.passed, r.samples, nearest_double(p))) << c.name;
        EXPECT_LE(r.interval[0], r.yield) << c.name;
        EXPECT_GE(r.interval[1], r.yield) << c.name;
    }
}

TEST(Yield, EverySamplePassesAWindowWiderThanTheTolerance)
{
    const auto r = sample_yield(
        network(Topology::SeriesOfParallel, {1000, 2200, 4700}, 5),
        spec_window(total(Network{Topology::SeriesOfParallel, {0, 1, 2}}, {1000, 2200, 4700}), Exact(51, 10)),
        {100000, Distribution::Normal, 9}, 3);
    EXPECT_EQ(r.passed, r.samples);
    EXPECT_EQ(r.interval[1], 1.0);
}

TEST(Yield, NormalSamplesMeetTheTruncatedNormal)
{
    // One part, σ = t/3 cut at ±t: P(|X| ≤ s) = erf(3(s/t)/√2) / erf(3/√2).
    for (const Exact& spec : {Exact(1), Exact(2), Exact(4)}) {
        const double ratio = nearest_double(spec / 5);
        const double p = std::erf(3 * ratio / std::sqrt(2.0)) / std::erf(3 / std::sqrt(2.0));
        const auto r = sample_yield(network(Topology::Single, {4700}, 5), spec_window(4700, spec),
                                    {kMillion, Distribution::Normal, 1}, 0);
        EXPECT_TRUE(within_binomial(r.passed, r.samples, p)) << exact_text(spec);
    }
}

// The area of the square [−1, 1]² where a·u + b·v + c ≥ 0 for each half-plane.
struct HalfPlane {
    Exact a, b, c;
};
Exact clipped_square_area(const std::vector<HalfPlane>& planes)
{
    std::vector<std::array<Exact, 2>> poly = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& h : planes) {
        std::vector<std::array<Exact, 2>> next;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& p = poly[i];
            const auto& q = poly[(i + 1) % poly.size()];
            const Exact fp = h.a * p[0] + h.b * p[1] + h.c, fq = h.a * q[0] + h.b * q[1] + h.c;
            if (sgn(fp) >= 0) next.push_back(p);
            if ((sgn(fp) < 0) != (sgn(fq) < 0)) {
                const Exact k = fp / (fp - fq);
                next.push_back({Exact(p[0] + k * (q[0] - p[0])), Exact(p[1] + k * (q[1] - p[1]))});
            }
        }
        poly = std::move(next);
    }
    Exact twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& p = poly[i];
        const auto& q = poly[(i + 1) % poly.size()];
        twice += p[0] * q[1] - q[0] * p[1];
    }
    return abs(twice) / 2;
}

TEST(Yield, DividerSamplesMeetTheExactProbability)
{
    // One part per leg: with R1 = A(1 + tu), R2 = B(1 + tv), lo ≤ R2/(R1 + R2) ≤ hi
    // is two half-planes in (u, v); the probability is their share of the square.
    struct Case {
        Exact a, b, wanted, tolerance, spec;
    };
    const std::vector<Case> cases = {
        {10000, 4700, Exact(47, 147), 5, 2},
        {10000, 10000, Exact(1, 2), 1, Exact(1, 2)},
        {12000, 3300, Exact(1, 5), 5, 3},  // nominal ratio 0.2157, off the wanted one
    };
    for (const auto& c : cases) {
        const Exact t = c.tolerance / 100, s = c.spec / 100;
        const Exact lo = c.wanted * (1 - s), hi = c.wanted * (1 + s);
        // B(1 + tv)(1 − lo) − lo·A(1 + tu) ≥ 0 and hi·A(1 + tu) − (1 − hi)·B(1 + tv) ≥ 0.
        const Exact p = clipped_square_area({{-lo * c.a * t, c.b * (1 - lo) * t, c.b * (1 - lo) - lo * c.a},
                                             {hi * c.a * t, -(1 - hi) * c.b * t, hi * c.a - (1 - hi) * c.b}}) /
                        4;
        const std::vector<Exact> values = {c.a, c.b};
        const auto m =
            divider_model(Network{Topology::Single, {0}}, Network{Topology::Single, {1}}, values, c.tolerance, {});
        const auto r = sample_yield(m, ratio_window(c.wanted, c.spec, {}), {kMillion, Distribution::Uniform, 1}, 2);
        EXPECT_TRUE(within_binomial(r.passed, r.samples, nearest_double(p))) << exact_text(c.wanted);
    }
}

TEST(Yield, EveryDividerOutputCountsTheSameSamplesAsItsRatio)
{
    // The same boards, judged as a ratio, as Vout from Vin and as Vout from
    // Vref, against the same window mapped onto each output.
    const std::vector<Exact> values = {Exact(9100), Exact(2000), Exact(10000), Exact(1400)};
    const Network r1{Topology::Series2, {0, 1, 0}}, r2{Topology::Parallel2, {2, 3, 0}};
    const Exact wanted = Exact(1, 10), spec = 2;
    const Sampling s{20000, Distribution::Normal, 5};
    const auto by_ratio = sample_yield(divider_model(r1, r2, values, 5, {}), ratio_window(wanted, spec, {}), s, 0);
    ASSERT_GT(by_ratio.passed, 0U);
    ASSERT_LT(by_ratio.passed, by_ratio.samples);
    for (const DividerOutput& out :
         {DividerOutput{DividerOutput::Kind::FromVin, 12}, DividerOutput{DividerOutput::Kind::FromVref, Exact(6, 5)}}) {
        const auto m = divider_model(r1, r2, values, 5, out);
        const Exact nominal_ratio = Exact(1) / (1 + (9100 + 2000) / (Exact(10000 * 1400) / 11400));
        EXPECT_DOUBLE_EQ(nominal_output(m), nearest_double(divider_output(out.kind, out.volts, nominal_ratio)));
        const Window mapped = ratio_window(wanted, spec, out);
        ASSERT_LT(*mapped.lo, *mapped.hi);
        EXPECT_EQ(sample_yield(m, mapped, s, 0).passed, by_ratio.passed);
        // A Vout window of the same exact ends.
        const Exact lo = divider_output(out.kind, out.volts, Exact(wanted * Exact(49, 50)));
        const Exact hi = divider_output(out.kind, out.volts, Exact(wanted * Exact(51, 50)));
        const Window limits = out.kind == DividerOutput::Kind::FromVin ? limits_window(lo, hi) : limits_window(hi, lo);
        EXPECT_EQ(sample_yield(m, limits, s, 0).passed, by_ratio.passed);
    }
}

TEST(Yield, OneSidedWindows)
{
    const auto m = network(Topology::Single, {1000}, 10);
    const Sampling s{100000, Distribution::Uniform, 1};
    const auto below = sample_yield(m, limits_window(std::nullopt, Exact(1000)), s, 0);
    const auto above = sample_yield(m, limits_window(Exact(1000), std::nullopt), s, 0);
    EXPECT_EQ(below.passed + above.passed, s.samples);  // no sample hits 1000 Ω exactly
    EXPECT_TRUE(within_binomial(below.passed, s.samples, 0.5));
}

TEST(Yield, SameSeedSameResultOtherSeedOrRowOther)
{
    const auto m = network(Topology::ParallelOfSeries, {3300, 1000, 1500}, 5);
    const Window w = spec_window(1500, 2);
    const Sampling s{50000, Distribution::Uniform, 42};
    const auto a = sample_yield(m, w, s, 4), b = sample_yield(m, w, s, 4);
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    EXPECT_NE(sample_yield(m, w, {50000, Distribution::Uniform, 43}, 4).min, a.min);
    EXPECT_NE(sample_yield(m, w, s, 5).min, a.min);
}

// Golden: the exact outcome of seed 1 on a three-part network, which the
// integer-Extended and ARM64 builds must repeat bit for bit.
TEST(Yield, GoldenSamples)
{
    const auto m = network(Topology::SeriesOfParallel, {Exact(1000), Exact(2200), Exact(4700)}, 5);
    struct Case {
        Distribution distribution;
        std::uint64_t passed;
        double min, max, lo, hi;
    };
    const std::vector<Case> cases = {
        {Distribution::Uniform, 708, 0x1.2a5944262d304p+11, 0x1.46ed2e2bac299p+11, 0x1.5bae81f87f331p-1,
         0x1.787ec9620ebc7p-1},
        {Distribution::Normal, 951, 0x1.2e7b0ec95871dp+11, 0x1.3fca45d1560e6p+11, 0x1.df226578a4c47p-1,
         0x1.ecec1f258c867p-1},
    };
    for (const auto& c : cases) {
        const auto r = sample_yield(m, spec_window(2500, 2), {1000, c.distribution, 1}, 0);
        EXPECT_EQ(r.passed, c.passed);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
        EXPECT_EQ(r.interval[0], c.lo);
        EXPECT_EQ(r.interval[1], c.hi);
    }
}

TEST(Yield, WilsonInterval)
{
    struct Case {
        std::uint64_t passed, samples;
        double lo, hi;
    };
    // 0 of n ends at z²/(n + z²), n of n starts at n/(n + z²); 50 of 100 is the textbook 0.4038 … 0.5962.
    const double z2 = kZ95 * kZ95;
    const std::vector<Case> cases = {
        {0, 10, 0, z2 / (10 + z2)},
        {10, 10, 10 / (10 + z2), 1},
        {1, 1, 1 / (1 + z2), 1},
        {50, 100, 0.40383153, 0.59616847},
    };
    for (const auto& c : cases) {
        const auto w = wilson_interval(c.passed, c.samples);
        EXPECT_NEAR(w[0], c.lo, 1e-8) << c.passed << "/" << c.samples;
        EXPECT_NEAR(w[1], c.hi, 1e-8) << c.passed << "/" << c.samples;
        EXPECT_TRUE(w[0] >= 0 && w[1] <= 1);
    }
    EXPECT_EQ(wilson_interval(0, 10)[0], 0.0);
    EXPECT_EQ(wilson_interval(10, 10)[1], 1.0);
}

TEST(Yield, OrderByYieldKeepsTiesInRankingOrder)
{
    std::vector<YieldResult> results(5);
    const std::vector<std::uint64_t> passed = {50, 90, 50, 100, 90};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].samples = 100;
        results[i].passed = passed[i];
        results[i].yield = double(passed[i]) / 100;
    }
    EXPECT_EQ(yield_order(results), (std::vector<std::size_t>{3, 1, 4, 0, 2}));
}

}  // namespace
}  // namespace ohmweave::finder
