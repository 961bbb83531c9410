#pragma once
// A histogram of sampled outputs (totals, ratios or voltages), with the
// required limits and the nominal value it is drawn against.
//
// The bins split [lo, hi] evenly: bin i holds lo + i·w ≤ x < lo + (i + 1)·w,
// w = (hi − lo) / bins, the last bin also x = hi. The range covers the
// samples, the limits and the nominal value, with a margin on either side,
// so every line drawn on it falls inside.

#include <cstdint>
#include <optional>
#include <vector>

namespace ohmweave::finder {

inline constexpr int kHistogramBins = 40;
// The margin on either side, as a share of the covered width.
inline constexpr double kHistogramMargin = 0.05;

struct Histogram {
    double lo = 0, hi = 0;
    std::vector<std::uint64_t> counts;
    double nominal = 0;
    std::optional<double> limit_lo, limit_hi;  // the required limits; either may be open
    std::uint64_t samples = 0;                 // the sum of the counts
};

// An empty histogram of `bins` bins (at least 1) over the smallest range that
// holds [min, max], the limits given and the nominal value, widened by the
// margin on either side (by 1 % of the value, or 1 when it is 0, when all of
// them coincide).
Histogram empty_histogram(double min, double max, double nominal, std::optional<double> limit_lo,
                          std::optional<double> limit_hi, int bins = kHistogramBins);

// Counts x in its bin; x outside [lo, hi] counts in the nearer end bin.
void add(Histogram& h, double x);

// The lower edge of bin i (i = bins gives hi).
double bin_edge(const Histogram& h, std::size_t i);

}  // namespace ohmweave::finder
