#pragma once
// Yield: the share of built boards whose output stays within the required limits,
// estimated by drawing every part's value at random within its tolerance.
//
//   uniform  each part R·(1 + t·u), u uniform on [−1, 1)
//   normal   u = z/3 for a standard normal z, drawn again while |z| > 3:
//            σ = t/3, cut at ±t
//
// A row is a network (its total is the output) or a divider (its ratio, or
// Vout with Vin or Vref). A sample passes when the output lies in the window
// (the ends count as inside). With n samples and k passing, yield = k/n and
// the 95 % Wilson score interval goes with it.
//
// Reproducible: a row's samples come from Random(seed, row) alone (see
// random.hpp), so the same seed and row index give the same result on every
// build and platform, whatever other rows are sampled and how many times.
// Pass each row's 0-based position in the ranking as `row`, so that a row
// keeps its samples when --top or --rank yield changes what is listed.
//
// Examples (seed 1): a single 100 Ω part at 5 %, window 100 Ω ± 2 %: yield
// near 0.4 (exactly 2/5 for an infinite sample).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "finder/expression.hpp"
#include "finder/exact.hpp"
#include "finder/histogram.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

enum class Distribution : std::uint8_t { Uniform, Normal };

inline constexpr std::uint64_t kMaxSamples = 10'000'000;
inline constexpr std::uint64_t kDefaultSeed = 1;
// --rank yield samples this many rows from the top of the ranking.
inline constexpr std::size_t kYieldRankRows = 100;
// The 97.5 % point of the standard normal: a two-sided 95 % interval.
inline constexpr double kZ95 = 1.959963984540054;

struct Sampling {
    std::uint64_t samples = 10000;  // 1 … kMaxSamples
    Distribution distribution = Distribution::Uniform;
    std::uint64_t seed = kDefaultSeed;
};

// One row to sample: its parts' nominal values and how they make the output.
struct YieldModel {
    Circuit top;                                              // the network, or the divider's R1 leg
    std::optional<Circuit> bottom;                            // the divider's R2 leg
    std::vector<double> parts;                                // nominal ohms: top's parts, then bottom's
    double tolerance = 0;                                     // a share: 0.05 for 5 %
    DividerOutput::Kind output = DividerOutput::Kind::Ratio;  // dividers only
    double volts = 0;                                         // Vin or Vref
    std::optional<double> load;  // a divider's fixed load from the output to ground, beside R2
};

// A network's total.
YieldModel network_model(const Network& n, const std::vector<Exact>& values, const Exact& tolerance_percent);
// A divider's ratio, or its Vout with Vin or Vref; with a load, the loaded
// ratio R2' / (R1 + R2'), R2' = R2 ‖ load (the load is not drawn: it has no
// tolerance of its own).
YieldModel divider_model(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                         const Exact& tolerance_percent, const DividerOutput& output,
                         const std::optional<Exact>& load = std::nullopt);

// The output with every part at its nominal value.
double nominal_output(const YieldModel& m);

// The outputs that pass; either end may be open (not both, for a useful yield).
struct Window {
    std::optional<double> lo, hi;
    bool contains(double x) const { return (!lo || x >= *lo) && (!hi || x <= *hi); }
};

// |x − wanted| ≤ spec % of wanted: [wanted (1 − s), wanted (1 + s)], each end
// the double nearest the exact one. For a network, wanted is the target.
Window spec_window(const Exact& wanted, const Exact& spec_percent);
// The divider's ratio window |ratio − wanted| ≤ spec % as a window on its
// output: scaled by Vin; through Vref / ratio (which turns the ends round).
Window ratio_window(const Exact& wanted_ratio, const Exact& spec_percent, const DividerOutput& output);
// Given limits (a Vout window), as doubles.
Window limits_window(const std::optional<Exact>& lo, const std::optional<Exact>& hi);

struct YieldResult {
    std::uint64_t samples = 0, passed = 0;
    double yield = 0;                  // passed / samples
    std::array<double, 2> interval{};  // 95 % Wilson score interval, within [0, 1]
    double min = 0, max = 0;           // the smallest and largest sampled output
};

// Draws `s.samples` boards of the row from stream `row` of `s.seed`.
YieldResult sample_yield(const YieldModel& m, const Window& w, const Sampling& s, std::uint64_t row);

// The histogram of that very sample (the stream is drawn again, once for its
// range and once for the counts), with the window's ends as its limits.
Histogram sample_histogram(const YieldModel& m, const Window& w, const Sampling& s, std::uint64_t row,
                           int bins = kHistogramBins);

// The Wilson score interval for `passed` of `samples` (samples ≥ 1):
// (p + z²/2n ± z √(p(1 − p)/n + z²/4n²)) / (1 + z²/n), clipped to [0, 1];
// it starts at exactly 0 when none passed and ends at exactly 1 when all did.
std::array<double, 2> wilson_interval(std::uint64_t passed, std::uint64_t samples, double z = kZ95);

// Indices of the results, largest yield first; equal yields keep their order.
std::vector<std::size_t> yield_order(const std::vector<YieldResult>& results);

// "uniform", "normal".
const char* distribution_name(Distribution d);

}  // namespace ohmweave::finder
