/*
 * Turns a histogram into one SVG text by appending elements to a single string. The entry function
 * builds a Writer over the histogram; its constructor finds the highest count, and write() fixes
 * the vertical scale from that before anything is drawn, since bars and percentage ticks are both
 * placed by it. Ticks, prefixes and decimals come from the free helpers, and computed coordinates
 * and tick labels go through fixed(). The histogram's hi must lie above its lo, because positions
 * are divided by that range.
 */
#include "finder/histogram_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace ohmweave::finder {
namespace {

// The plot area inside the picture.
constexpr double kLeft = 72, kRight = kSvgWidth - 24, kTop = 72, kBottom = kSvgHeight - 64;
constexpr int kTicks = 6;  // about this many values along each axis

std::string fixed(double value, int decimals)
{
    // printf's fixed format rounds exactly, as to_chars does; not every
    // standard library has to_chars for doubles yet.
    std::array<char, 400> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    // snprintf returns the length it wanted, or a negative number on failure. The clamp keeps the
    // length inside the buffer, and a failure gives an empty string, which the test below turns
    // into a zero.
    std::string s(buffer.data(), std::size_t(std::clamp(n, 0, int(buffer.size()) - 1)));
    // A small negative value can round to "-0.00". Text made only of these characters is zero and
    // is rewritten without the sign, so -0.001 at two decimals gives "0.00".
    if (s.find_first_not_of("-0.") == std::string::npos)
        s = decimals > 0 ? "0." + std::string(std::size_t(decimals), '0') : "0";
    return s;
}

std::string coordinate(double v)
{
    return fixed(v, 2);
}

std::string escaped(const std::string& text)
{
    std::string s;
    for (char c : text) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        default: s += c;
        }
    }
    return s;
}

// Values along an axis: multiples of a step of 1, 2 or 5 times a power of
// ten, about kTicks of them over [lo, hi]. Only + − × ÷, so every build
// picks the same step.
struct Axis {
    double step = 1;
    std::vector<double> ticks;
};

Axis axis_over(double lo, double hi)
{
    const double raw = (hi - lo) / kTicks;
    // Brings p to the power of ten with p <= raw < 10p, so that one of the factors below reaches
    // raw: a raw step of 6.67 has p = 1 and ends at 10, one of 0.3 has p = 0.1 and ends at 0.5.
    double p = 1;
    while (p * 10 <= raw) p *= 10;
    while (p > raw) p /= 10;
    Axis a;
    a.step = p;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) {
            a.step = m * p;
            break;
        }
    // The cast cuts toward zero, so one is taken off to start at or below lo for either sign, and
    // the loop drops what lies under lo. With lo = -250 and a step of 100, k starts at -3 and the
    // first tick kept is -200. Multiplying k by the step keeps rounding errors from adding up.
    const auto first = static_cast<std::int64_t>(lo / a.step) - 1;
    for (std::int64_t k = first; double(k) * a.step <= hi; ++k)
        if (double(k) * a.step >= lo) a.ticks.push_back(double(k) * a.step);
    return a;
}

// The SI prefix for values up to `magnitude`: its symbol and its scale.
struct Prefix {
    const char* symbol;
    double scale;
};

Prefix prefix_for(double magnitude)
{
    static constexpr std::array<Prefix, 9> prefixes = {{{"p", 1e-12},
                                                        {"n", 1e-9},
                                                        {"\xc2\xb5", 1e-6},
                                                        {"m", 1e-3},
                                                        {"", 1},
                                                        {"k", 1e3},
                                                        {"M", 1e6},
                                                        {"G", 1e9},
                                                        {"T", 1e12}}};
    // The scales ascend, so the last one not above the magnitude wins: 4700 takes "k". A magnitude
    // below the smallest scale keeps the first entry.
    Prefix chosen = prefixes.front();
    for (const auto& p : prefixes)
        if (magnitude >= p.scale) chosen = p;
    return chosen;
}

// Decimals enough to tell ticks `step` apart once divided by `scale`.
int decimals_for(double step, double scale)
{
    double x = step / scale;
    int d = 0;
    // Testing against 0.999 instead of 1 absorbs rounding that could leave a whole step just under
    // 1 and add a needless decimal. A step of 200 at scale 1000 goes from 0.2 to 2, so it needs
    // one decimal. The cap of 12 ends the loop for tiny steps.
    while (x < 0.999 && d < 12) {
        x *= 10;
        ++d;
    }
    return d;
}

// Keeps only a reference to the histogram, which must therefore outlive the Writer.
class Writer {
public:
    explicit Writer(const Histogram& h) : h_(h)
    {
        for (auto c : h.counts) peak_ = std::max(peak_, c);
    }

    double x_of(double value) const { return kLeft + (value - h_.lo) / (h_.hi - h_.lo) * (kRight - kLeft); }
    // Share of the samples, in percent, to height.
    double y_of(double percent) const { return kBottom - percent / top_percent_ * (kBottom - kTop); }

    std::string write(const HistogramLabels& labels)
    {
        // The vertical axis ends at the first of its values above the highest bar.
        const double peak_percent = h_.samples ? double(peak_) / double(h_.samples) * 100 : 0;
        // Without samples the axis still gets a scale, 0 to 1 %. For a 40 % peak the step is 10
        // and the ticks reach 40, which is not above the peak, so the loop adds 5 * 10 = 50. The
        // ticks start at 0, so their count is the index of the next one.
        Axis y_axis = axis_over(0, peak_percent > 0 ? peak_percent : 1);
        while (y_axis.ticks.back() <= peak_percent) y_axis.ticks.push_back(double(y_axis.ticks.size()) * y_axis.step);
        // y_of() divides by this, so it must be set before bars() and vertical_axis() run. With 50
        // here, 25 % lands at 356 - 0.5 * 284 = 214.
        top_percent_ = y_axis.ticks.back();

        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(kSvgWidth) +
                "\" height=\"" + std::to_string(kSvgHeight) + "\" viewBox=\"0 0 " + std::to_string(kSvgWidth) + " " +
                std::to_string(kSvgHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
        out_ += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kSvgWidth) + "\" height=\"" +
                std::to_string(kSvgHeight) + "\" fill=\"white\"/>\n";
        text(kSvgWidth / 2.0, 26, "middle", labels.title, " font-size=\"14\" font-weight=\"bold\"");
        // SVG paints in document order: the grid lines of vertical_axis() run across the bars, and
        // the markers lie on top.
        bars();
        x_axis(labels);
        vertical_axis(y_axis);
        markers();
        out_ += "</svg>\n";
        // A member is not moved implicitly on return, so the explicit move saves a copy.
        return std::move(out_);
    }

private:
    // Only s is escaped; anchor and extra go out as they are and must already be valid attribute
    // text.
    void text(double x, double y, const char* anchor, const std::string& s, const std::string& extra = "")
    {
        out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
                ">" + escaped(s) + "</text>\n";
    }

    void line(double x1, double y1, double x2, double y2, const std::string& style)
    {
        out_ += "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) +
                "\" y2=\"" + coordinate(y2) + "\" " + style + "/>\n";
    }

    // A value equal to a limit counts as inside, and a missing limit excludes nothing.
    bool inside(double x) const { return (!h_.limit_lo || x >= *h_.limit_lo) && (!h_.limit_hi || x <= *h_.limit_hi); }

    void bars()
    {
        out_ += "<g stroke=\"white\" stroke-width=\"0.5\">\n";
        for (std::size_t i = 0; i < h_.counts.size(); ++i) {
            // When all counts are zero, this also keeps the division by the sample count from
            // being reached.
            if (h_.counts[i] == 0) continue;
            // The colour follows the middle of the bin, so a bin cut by a limit still has one
            // colour: from 4.6 to 4.8 with an upper limit of 4.65 it is red throughout.
            const double a = bin_edge(h_, i), b = bin_edge(h_, i + 1);
            const double x1 = x_of(a), x2 = x_of(b);
            const double y = y_of(double(h_.counts[i]) / double(h_.samples) * 100);
            out_ += "<rect x=\"" + coordinate(x1) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(x2 - x1) +
                    "\" height=\"" + coordinate(kBottom - y) + "\" fill=\"" +
                    (inside((a + b) / 2) ? "#4a7fc1" : "#d0504a") + "\"/>\n";
        }
        out_ += "</g>\n";
    }

    void x_axis(const HistogramLabels& labels)
    {
        const Axis a = axis_over(h_.lo, h_.hi);
        // One prefix serves the whole axis, chosen by the end further from zero. From 4400 to 5000
        // with a unit, the prefix is k and the step 100, so labels have one decimal and start at
        // "4.4".
        const Prefix p = labels.unit.empty() ? Prefix{"", 1} : prefix_for(std::max(std::abs(h_.lo), std::abs(h_.hi)));
        const int decimals = decimals_for(a.step, p.scale);
        line(kLeft, kBottom, kRight, kBottom, "stroke=\"black\"");
        for (double t : a.ticks) {
            const double x = x_of(t);
            line(x, kBottom, x, kBottom + 5, "stroke=\"black\"");
            text(x, kBottom + 19, "middle", fixed(t / p.scale, decimals));
        }
        std::string title = labels.quantity;
        if (!labels.unit.empty()) title += " (" + std::string(p.symbol) + labels.unit + ")";
        text((kLeft + kRight) / 2, kBottom + 44, "middle", title);
    }

    void vertical_axis(const Axis& a)
    {
        const int decimals = decimals_for(a.step, 1);
        line(kLeft, kTop, kLeft, kBottom, "stroke=\"black\"");
        for (double t : a.ticks) {
            const double y = y_of(t);
            line(kLeft - 5, y, kLeft, y, "stroke=\"black\"");
            line(kLeft, y, kRight, y, "stroke=\"#dddddd\"");
            text(kLeft - 8, y + 4, "end", fixed(t, decimals));
        }
        const std::string c = coordinate((kTop + kBottom) / 2);
        // Rotating about the text's own anchor point makes it read upward without moving it out of
        // the left margin.
        out_ += "<text x=\"18\" y=\"" + c + "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " + c +
                ")\">Share of samples (%)</text>\n";
    }

    void markers()
    {
        // The limits' names beside their lines, the nominal's above, so that
        // none overlaps another when the lines are close.
        const std::string limit_style = "stroke=\"#b22222\" stroke-width=\"2\" stroke-dasharray=\"6,4\"";
        if (h_.limit_lo) marker(*h_.limit_lo, kTop - 6, "lower limit", limit_style, "#b22222", "end", -4);
        if (h_.limit_hi) marker(*h_.limit_hi, kTop - 6, "upper limit", limit_style, "#b22222", "start", 4);
        marker(h_.nominal, kTop - 22, "nominal", "stroke=\"black\" stroke-width=\"2\"", "black", "middle", 0);
    }

    void marker(double value, double label_y, const std::string& name, const std::string& style, const char* colour,
                const char* anchor, double shift)
    {
        const double x = x_of(value);
        // The line starts just under its name, so the nominal's begins at y = 54 and a limit's at
        // 70.
        line(x, label_y + 4, x, kBottom, style);
        text(x + shift, label_y, anchor, name, std::string(" fill=\"") + colour + "\"");
    }

    const Histogram& h_;
    std::uint64_t peak_ = 0;
    double top_percent_ = 1;
    std::string out_;
};

}  // namespace

std::string histogram_svg(const Histogram& h, const HistogramLabels& labels)
{
    return Writer(h).write(labels);
}

}  // namespace ohmweave::finder
