/*
 * Turns each resistance into a band plan and paints it in layers, the later covering the earlier:
 * wire, highlight, body, then the bands with their strips. Brush and pen settings persist on the
 * canvas, so a layer sets what it needs before it draws.
 */
#include "presentation/resistor_picture.hpp"

#include <string>

#include "engine/failure.hpp"
#include "presentation/band_code.hpp"

namespace ohmweave {
namespace {

constexpr int kWireWidth = 4;
constexpr int kWireOverhang = 20;  // each side of the body
constexpr int kWireRow = 14;
constexpr int kHighlightRow = 12;
constexpr int kCornerEllipse = 10;
// Rows y + 4 to y + 7, since a rectangle excludes its bottom row.
constexpr int kStripTop = 4;
constexpr int kStripBottom = 8;

void draw_resistor(int x, int y, WindowPort& window, Picture picture, Real6 value, std::string_view separator,
                   BandCode code)
{
    const BandPlan plan = plan_bands(value, separator, code);
    draw_bands(x, y, window.surface(picture), plan);
    window.resistor_drawn(picture, x, y, plan);
    // Thrown last, so the window has already been told of the bands that were drawn.
    if (plan.failure) throw Failure(*plan.failure);
}

}  // namespace

void draw_bands(int x, int y, Canvas& canvas, const BandPlan& plan)
{
    canvas.set_brush_solid();

    canvas.set_pen_colour(kWireColour);
    canvas.set_pen_width(kWireWidth);
    canvas.move_to(x - kWireOverhang, y + kWireRow);
    canvas.line_to(x + kBodyWidth + kWireOverhang, y + kWireRow);

    canvas.set_pen_colour(kWireHighlightColour);
    canvas.set_pen_width(1);
    canvas.move_to(x - kWireOverhang, y + kHighlightRow);
    // The end point is not drawn: with x = 25 the line goes to 125 and its last column is 124.
    canvas.line_to(x + kBodyWidth + kWireOverhang, y + kHighlightRow);

    canvas.set_brush_colour(kBodyColour);
    canvas.set_pen_colour(kOutlineColour);
    canvas.set_pen_width(1);
    canvas.fill_rect({x, y, x + kBodyWidth, y + kBodyHeight});
    // One pixel outside the body, so the outline frames it and the inside
    // is the body colour again.
    canvas.round_rect({x - 1, y - 1, x + kBodyWidth + 1, y + kBodyHeight + 1}, kCornerEllipse, kCornerEllipse);

    const BandLayout& layout = band_layout(plan.code);
    for (std::size_t band = 0; band < plan.bands.size() && band < std::size_t(layout.count); ++band) {
        const std::optional<int> index = plan.bands[band];
        // Skips this band only; later bands with an index are still drawn.
        if (!index) continue;
        const int left = x + layout.left[band];
        canvas.set_brush_colour(band_colour(*index));
        canvas.fill_rect({left, y, left + layout.width, y + kBodyHeight});
        // Must follow the band's own fill, which would otherwise cover the strip.
        canvas.set_brush_colour(strip_colour(*index));
        canvas.fill_rect({left, y + kStripTop, left + layout.width, y + kStripBottom});
    }
}

void draw_pictures(const CalculationState& state, WindowPort& window)
{
    const std::string separator = window.decimal_separator();
    const BandCode code = window.band_code();
    draw_resistor(25, 10, window, Picture::Parallel, state.par_r1, separator, code);
    draw_resistor(25, 50, window, Picture::Parallel, state.par_r2, separator, code);
    draw_resistor(25, 10, window, Picture::Series, state.ser_r1, separator, code);
    // This wire starts at column 120 and the previous one ends at 124, so columns 120 to 124 are
    // painted twice; the first body ends at 104 and stays untouched.
    draw_resistor(140, 10, window, Picture::Series, state.ser_r2, separator, code);
}

}  // namespace ohmweave
