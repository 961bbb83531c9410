#pragma once
// Reads back the colour bands of the resistor last drawn at (x, y) on a
// recording canvas, by colour name, the way a viewer of the picture would:
// "none" where a band's place shows the body, "no resistor" when no body was
// filled there.

#include <string>

#include "presentation/band_code.hpp"
#include "presentation/resistor_picture.hpp"
#include "recording_canvas.hpp"

namespace ohmweave::testing {

inline std::string colour_name(Colour c)
{
    const char* name = band_colour_name(c);
    return name ? name : RecordingCanvas::hex(c);
}

inline std::string drawn_bands(const RecordingCanvas& canvas, int x, int y, BandCode code)
{
    const Rect body = {x, y, x + kBodyWidth, y + kBodyHeight};
    std::size_t first = 0;  // just after the last body fill
    for (std::size_t i = 0; i < canvas.fills.size(); ++i)
        if (canvas.fills[i].rect == body) first = i + 1;
    if (first == 0) return "no resistor";

    const BandLayout& layout = band_layout(code);
    std::string out;
    for (int band = 0; band < layout.count; ++band) {
        const int left = x + layout.left[std::size_t(band)];
        const Rect place = {left, y, left + layout.width, y + kBodyHeight};
        std::string name = "none";
        for (std::size_t i = first; i < canvas.fills.size(); ++i)
            if (canvas.fills[i].rect == place) name = colour_name(canvas.fills[i].colour);
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

}  // namespace ohmweave::testing
