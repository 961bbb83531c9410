/*
 * Sets up evenly spaced bins wide enough for the expected samples, nominal value and limits, then
 * counts samples one by one; add needs at least one bin, which empty_histogram ensures.
 */
#include "finder/histogram.hpp"

#include <algorithm>
#include <cmath>

namespace ohmweave::finder {

Histogram empty_histogram(double min, double max, double nominal, std::optional<double> limit_lo,
                          std::optional<double> limit_hi, int bins)
{
    double a = std::min(min, nominal), b = std::max(max, nominal);
    for (const auto& limit : {limit_lo, limit_hi})
        if (limit) {
            a = std::min(a, *limit);
            b = std::max(b, *limit);
        }
    double pad = (b - a) * kHistogramMargin;
    // Without this, coinciding values would give zero width and add would divide by zero.
    if (!(pad > 0)) pad = a != 0 ? std::fabs(a) * 0.01 : 1;
    Histogram h;
    h.lo = a - pad;
    h.hi = b + pad;
    h.counts.assign(std::size_t(std::max(bins, 1)), 0);
    h.nominal = nominal;
    h.limit_lo = limit_lo;
    h.limit_hi = limit_hi;
    return h;
}

void add(Histogram& h, double x)
{
    const std::size_t last = h.counts.size() - 1;
    const double position = (x - h.lo) / (h.hi - h.lo) * double(h.counts.size());
    // The range is tested before the cast, which is undefined for negative or huge values; NaN
    // lands in bin 0.
    ++h.counts[!(position >= 0) ? 0 : position < double(last) ? std::size_t(position) : last];
    ++h.samples;
}

double bin_edge(const Histogram& h, std::size_t i)
{
    if (i >= h.counts.size()) return h.hi;
    return h.lo + (h.hi - h.lo) * double(i) / double(h.counts.size());
}

}  // namespace ohmweave::finder
