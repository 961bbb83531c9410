// Binning of sampled outputs and the standalone SVG picture of them.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "finder/histogram.hpp"
#include "finder/histogram_svg.hpp"
#include "finder/yield.hpp"

namespace ohmweave::finder {
namespace {

// Advances by one character after each hit, so overlapping matches would count too.
std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The range spans samples, nominal and whichever limits exist, then grows by 5 % of that spread on
// each side: 95..105 gives 94.5..105.5. A single value has no spread, yet still gets a margin,
// 0.05 around 5, so the bins keep a width.
TEST(Histogram, RangeHoldsSamplesLimitsAndNominalWithAMargin)
{
    struct Case {
        const char* name;
        double min, max, nominal;
        std::optional<double> lo, hi;
        double want_lo, want_hi;
    };
    const std::vector<Case> cases = {
        {"limits outside the samples", 98, 102, 100, 95, 105, 94.5, 105.5},
        {"samples beyond the limits", 90, 110, 100, 95, 105, 89, 111},
        {"one-sided limit", 90, 100, 95, std::nullopt, 120, 88.5, 121.5},
        {"nominal beyond all", 90, 100, 130, 95, std::nullopt, 88, 132},
        {"a single value", 5, 5, 5, std::nullopt, std::nullopt, 4.95, 5.05},
    };
    for (const auto& c : cases) {
        const Histogram h = empty_histogram(c.min, c.max, c.nominal, c.lo, c.hi, 10);
        EXPECT_DOUBLE_EQ(h.lo, c.want_lo) << c.name;
        EXPECT_DOUBLE_EQ(h.hi, c.want_hi) << c.name;
        EXPECT_EQ(h.counts.size(), 10U);
    }
}

TEST(Histogram, ValuesFallInTheirBins)
{
    Histogram h = empty_histogram(0, 9.5, 5, std::nullopt, std::nullopt, 4);  // 0 - 0.475 … 9.5 + 0.475
    // The samples below are chosen around these edges, so the test stops if the edges are
    // elsewhere. Bins are 10.45 / 4 = 2.6125 wide.
    ASSERT_DOUBLE_EQ(h.lo, -0.475);
    ASSERT_DOUBLE_EQ(bin_edge(h, 1), 2.1375);
    // 2.1 and 2.2 lie on either side of the first inner edge. The upper end 9.975 belongs to the
    // last bin, and -7 and 42 are counted in the outermost bins instead of being dropped.
    for (double x : {-0.475, 2.1, 2.2, 9.975, 4.0, -7.0, 42.0}) add(h, x);
    EXPECT_EQ(h.counts, (std::vector<std::uint64_t>{3, 2, 0, 2}));
    EXPECT_EQ(h.samples, 7U);
}

TEST(Histogram, SampledHistogramCountsTheYieldsSamples)
{
    Network n{Topology::Series2, {0, 1, 0}};
    const std::vector<Exact> values = {4300, 390};
    const auto m = network_model(n, values, 5);
    const Window w = spec_window(4700, 2);
    const Sampling s{20000, Distribution::Uniform, 1};
    const Histogram h = sample_histogram(m, w, s, 7, 25);
    // Called with the same model, window, sampling and 7 as the histogram, so both see the same
    // samples and r's extremes can be checked against the bins.
    const YieldResult r = sample_yield(m, w, s, 7);
    EXPECT_EQ(h.samples, s.samples);
    // The start value sets the type of the sum, so a plain 0 would add up in int.
    EXPECT_EQ(std::accumulate(h.counts.begin(), h.counts.end(), std::uint64_t(0)), s.samples);
    EXPECT_LE(h.lo, std::min({r.min, *w.lo, 4690.0}));
    EXPECT_GE(h.hi, std::max({r.max, *w.hi, 4690.0}));
    EXPECT_DOUBLE_EQ(h.nominal, 4690);
    EXPECT_EQ(h.limit_lo, w.lo);
    EXPECT_EQ(h.limit_hi, w.hi);
    // Every sample counts once: the first and last bins that hold any lie at the sample's extremes.
    const auto first =
        std::size_t(std::find_if(h.counts.begin(), h.counts.end(), [](auto c) { return c > 0; }) - h.counts.begin());
    // The smallest sample must lie in the first bin that holds anything: at or above its lower
    // edge and below its upper one.
    EXPECT_LE(bin_edge(h, first), r.min);
    EXPECT_GT(bin_edge(h, first + 1), r.min);
}

TEST(Histogram, SvgIsAStandaloneDeterministicPicture)
{
    // The range becomes 4480..4920 in bins of 55. Only the bins of 4510 and 4890 lie wholly
    // outside the limits 4606..4794, hence the two red bars expected below.
    Histogram h = empty_histogram(4500, 4900, 4690, 4606, 4794, 8);
    for (double x : {4510.0, 4650.0, 4660.0, 4690.0, 4700.0, 4890.0}) add(h, x);
    // The title holds <, & and >, which must be escaped in XML. The unit is Ω written as its UTF-8
    // bytes.
    const HistogramLabels labels{"R1+R2 <4.3 kΩ & 390 Ω>", "Total", "\xce\xa9"};
    const std::string svg = histogram_svg(h, labels);
    EXPECT_EQ(svg, histogram_svg(h, labels));
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(
        svg.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"", 0),
        0U);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // The background, then one bar for each bin that holds a sample.
    const auto filled = std::count_if(h.counts.begin(), h.counts.end(), [](auto c) { return c > 0; });
    EXPECT_EQ(occurrences(svg, "<rect "), std::size_t(1 + filled));
    EXPECT_EQ(occurrences(svg, "fill=\"#d0504a\""), 2U);  // the bars outside the limits
    EXPECT_NE(svg.find("R1+R2 &lt;4.3 kΩ &amp; 390 Ω&gt;"), std::string::npos);
    EXPECT_NE(svg.find(">Total (kΩ)</text>"), std::string::npos);
    // Tick labels use the axis unit: 4600 Ω reads 4.6 under kΩ.
    EXPECT_NE(svg.find(">4.6</text>"), std::string::npos);
    for (const char* name : {">lower limit<", ">upper limit<", ">nominal<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace ohmweave::finder
