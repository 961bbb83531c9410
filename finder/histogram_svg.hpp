#pragma once
// A histogram as a standalone SVG 1.1 picture that a browser shows: bars
// (inside the limits in blue, outside in red), the limits as dashed vertical
// lines, the nominal value as a solid one, both axes with their values.
//
// The text depends only on its arguments: no clock, no locale (numbers are
// written by std::to_chars), so the same histogram gives the same bytes.

#include <string>

#include "finder/histogram.hpp"

namespace ohmweave::finder {

struct HistogramLabels {
    std::string title;     // "R1+R2  4.3 kΩ, 390 Ω: yield 93.12 % (92.96 … 93.28 %)"
    std::string quantity;  // the horizontal axis: "Total", "Vout", "Ratio"
    std::string unit;      // "Ω" or "V" (values get an SI prefix), or "" (plain numbers)
};

inline constexpr int kSvgWidth = 720;
inline constexpr int kSvgHeight = 420;

std::string histogram_svg(const Histogram& h, const HistogramLabels& labels);

}  // namespace ohmweave::finder
