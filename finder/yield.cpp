/*
 * Estimates by random sampling how often a circuit of parts with tolerances gives an output inside
 * a window. A model flattens a network or divider into nominal doubles; draw varies the parts,
 * output evaluates the circuit, and a sink counts passes or fills a histogram. Drawing starts
 * afresh from seed and row, so a second pass repeats the same samples without storing them.
 */
#include "finder/yield.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "finder/candidates.hpp"
#include "finder/random.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

// The sampler works in plain doubles: each part's value is random anyway,
// and a double's rounding (1e-16 of the value) is far below any tolerance,
// so only an output within a rounding of a window's end could be counted
// differently from exact arithmetic — a set of samples of measure zero.
// What matters is that every build rounds alike; see random.hpp.

double output(const YieldModel& m, const double* values)
{
    // The values hold the top leg's parts first, then the bottom's, which therefore start
    // m.top.parts further on. Without a bottom the total is the output, and load and volts play no
    // part.
    const double top = evaluate(m.top, values);
    if (!m.bottom) return top;
    double bottom = evaluate(*m.bottom, values + m.top.parts);
    // The load lies in parallel with the bottom leg: 100 Ω beside 100 Ω counts as 50 Ω.
    if (m.load) bottom = bottom * *m.load / (bottom + *m.load);
    return divider_output(m.output, m.volts, divider_ratio(top, bottom));
}

// Draws the row's samples and hands each output to `sink`.
template <class Deviation, class Sink>
void draw_with(const YieldModel& m, const Sampling& s, std::uint64_t row, Deviation deviation, Sink& sink)
{
    Random r(s.seed, row);
    std::array<double, 2 * kMaxCircuitParts> values{};
    const std::size_t n = m.parts.size();
    // Sample by sample, part by part: this order decides which random number each part gets, so
    // changing it changes the results of a given seed.
    for (std::uint64_t k = 0; k < s.samples; ++k) {
        for (std::size_t i = 0; i < n; ++i) values[i] = m.parts[i] * (1 + m.tolerance * deviation(r));
        sink(output(m, values.data()));
    }
}

template <class Sink>
void draw(const YieldModel& m, const Sampling& s, std::uint64_t row, Sink sink)
{
    if (s.distribution == Distribution::Normal) {
        draw_with(
            m, s, row,
            [](Random& r) {
                // Redrawing beyond 3 keeps the result within [−1, 1]; clamping would pile samples
                // up at the limits. For a 100 Ω part at 5 %, z = 1.5 gives a deviation of 0.5 and
                // so 102.5 Ω.
                double z = r.normal();
                while (std::fabs(z) > 3) z = r.normal();
                return z / 3;
            },
            sink);
    } else {
        draw_with(
            m, s, row, [](Random& r) { return r.symmetric(); }, sink);
    }
}

std::vector<double> nominal_values(const std::vector<Exact>& parts)
{
    std::vector<double> v;
    v.reserve(parts.size());
    for (const auto& p : parts) v.push_back(nearest_double(p));
    return v;
}

}  // namespace

YieldModel network_model(const Network& n, const std::vector<Exact>& values, const Exact& tolerance_percent)
{
    YieldModel m;
    m.top = circuit_of(n.topology);
    m.parts = nominal_values(part_values(n, values));
    m.tolerance = nearest_double(tolerance_percent / 100);
    return m;
}

YieldModel divider_model(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                         const Exact& tolerance_percent, const DividerOutput& output, const std::optional<Exact>& load)
{
    YieldModel m = network_model(r1, values, tolerance_percent);
    m.bottom = circuit_of(r2.topology);
    // R2's parts must follow R1's, where output() looks for them.
    for (double v : nominal_values(part_values(r2, values))) m.parts.push_back(v);
    m.output = output.kind;
    m.volts = nearest_double(output.volts);
    if (load) m.load = nearest_double(*load);
    return m;
}

double nominal_output(const YieldModel& m)
{
    return output(m, m.parts.data());
}

Window spec_window(const Exact& wanted, const Exact& spec_percent)
{
    const Exact s = spec_percent / 100;
    return {nearest_double(wanted * (1 - s)), nearest_double(wanted * (1 + s))};
}

Window ratio_window(const Exact& wanted_ratio, const Exact& spec_percent, const DividerOutput& output)
{
    const Exact s = spec_percent / 100;
    Exact lo = divider_output(output.kind, output.volts, Exact(wanted_ratio * (1 - s)));
    Exact hi = divider_output(output.kind, output.volts, Exact(wanted_ratio * (1 + s)));
    // With Vref a larger ratio gives a smaller output: 1 V and ratios of 0.4 to 0.6 give 2.5 V and
    // about 1.67 V, so the ends need swapping.
    if (lo > hi) std::swap(lo, hi);
    return {nearest_double(lo), nearest_double(hi)};
}

Window limits_window(const std::optional<Exact>& lo, const std::optional<Exact>& hi)
{
    Window w;
    if (lo) w.lo = nearest_double(*lo);
    if (hi) w.hi = nearest_double(*hi);
    return w;
}

YieldResult sample_yield(const YieldModel& m, const Window& w, const Sampling& s, std::uint64_t row)
{
    YieldResult r;
    r.samples = s.samples;
    // Starting from reversed infinities lets the first sample set both ends; with no samples, min
    // stays +∞ and max −∞.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    std::uint64_t passed = 0;
    draw(m, s, row, [&](double x) {
        passed += w.contains(x) ? 1 : 0;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    });
    r.passed = passed;
    r.yield = s.samples ? double(passed) / double(s.samples) : 0;
    r.interval = wilson_interval(passed, s.samples);
    r.min = lo;
    r.max = hi;
    return r;
}

Histogram sample_histogram(const YieldModel& m, const Window& w, const Sampling& s, std::uint64_t row, int bins)
{
    // The first pass finds the range and the second fills the bins. Both need the same s and row,
    // or values could fall outside that range.
    const YieldResult range = sample_yield(m, w, s, row);
    Histogram h = empty_histogram(range.min, range.max, nominal_output(m), w.lo, w.hi, bins);
    draw(m, s, row, [&](double x) { add(h, x); });
    return h;
}

std::array<double, 2> wilson_interval(std::uint64_t passed, std::uint64_t samples, double z)
{
    if (samples == 0) return {0, 1};
    const double n = double(samples), p = double(passed) / n, z2 = z * z;
    const double scale = 1 + z2 / n;
    const double centre = (p + z2 / (2 * n)) / scale;
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / scale;
    // With none or all passed the formula gives 0 or 1 on paper, but rounding could miss it, so
    // that end is set outright. For 0 of 10 the interval runs from 0 to about 0.28.
    return {passed == 0 ? 0 : std::max(0.0, centre - half), passed == samples ? 1 : std::min(1.0, centre + half)};
}

std::vector<std::size_t> yield_order(const std::vector<YieldResult>& results)
{
    // Only indices are sorted: yields 0.4, 0.9, 0.4 give 1, 0, 2.
    std::vector<std::size_t> order(results.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return results[a].yield > results[b].yield; });
    return order;
}

const char* distribution_name(Distribution d)
{
    return d == Distribution::Normal ? "normal" : "uniform";
}

}  // namespace ohmweave::finder
