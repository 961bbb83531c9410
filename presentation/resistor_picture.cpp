#include "presentation/resistor_picture.hpp"

#include <string>

#include "presentation/band_code.hpp"

namespace ohmweave {
namespace {

constexpr int kWireWidth = 4;
constexpr int kWireOverhang = 20;  // each side of the body
constexpr int kWireRow = 14;
constexpr int kHighlightRow = 12;
constexpr int kCornerEllipse = 10;
constexpr int kStripTop = 4;
constexpr int kStripBottom = 8;

void draw_code(Canvas& canvas, int x, int y, const std::string& text, std::string_view separator, BandCode code)
{
    const BandLayout& layout = band_layout(code);
    for (int band = 1; band <= layout.count; ++band) {
        const std::optional<int> index = band_index(text, separator, code, band);
        if (!index) continue;
        const int left = x + layout.left[std::size_t(band - 1)];
        canvas.set_brush_colour(band_colour(*index));
        canvas.fill_rect({left, y, left + layout.width, y + kBodyHeight});
        canvas.set_brush_colour(strip_colour(*index));
        canvas.fill_rect({left, y + kStripTop, left + layout.width, y + kStripBottom});
    }
}

}  // namespace

void draw_bands(int x, int y, WindowPort& window, Picture image, Real6 value)
{
    const std::string separator = window.decimal_separator();
    const std::string text = band_text(value, separator);

    Canvas& canvas = window.surface(image);
    canvas.set_brush_solid();

    canvas.set_pen_colour(kWireColour);
    canvas.set_pen_width(kWireWidth);
    canvas.move_to(x - kWireOverhang, y + kWireRow);
    canvas.line_to(x + kBodyWidth + kWireOverhang, y + kWireRow);

    canvas.set_pen_colour(kWireHighlightColour);
    canvas.set_pen_width(1);
    canvas.move_to(x - kWireOverhang, y + kHighlightRow);
    canvas.line_to(x + kBodyWidth + kWireOverhang, y + kHighlightRow);

    canvas.set_brush_colour(kBodyColour);
    canvas.set_pen_colour(kOutlineColour);
    canvas.set_pen_width(1);
    canvas.fill_rect({x, y, x + kBodyWidth, y + kBodyHeight});
    // One pixel outside the body, so the outline frames it and the inside
    // is the body colour again.
    canvas.round_rect({x - 1, y - 1, x + kBodyWidth + 1, y + kBodyHeight + 1}, kCornerEllipse, kCornerEllipse);

    if (window.checked(RadioButton::RadioButton8)) draw_code(canvas, x, y, text, separator, BandCode::FourBand);
    if (window.checked(RadioButton::RadioButton9)) draw_code(canvas, x, y, text, separator, BandCode::FiveBand);
}

void draw_pictures(const CalculationState& state, WindowPort& window)
{
    draw_bands(25, 10, window, Picture::Image1, state.par_r1);
    draw_bands(25, 50, window, Picture::Image1, state.par_r2);
    draw_bands(25, 10, window, Picture::Image2, state.ser_r1);
    draw_bands(140, 10, window, Picture::Image2, state.ser_r2);
}

}  // namespace ohmweave
