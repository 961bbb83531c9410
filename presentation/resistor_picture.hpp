#pragma once
// The resistor pictures: a grey wire with a light highlight, a light-blue
// body with a rounded black outline, and the colour bands of the value.
//
// Body of a resistor drawn at (x, y): columns x to x + 79, rows y to y + 24;
// its wire runs from column x - 20 to x + 99 around row y + 14. Every drawing
// repaints wire, body and bands, so it replaces what stood there before in
// either code.

#include "engine/calculation.hpp"
#include "presentation/colour.hpp"
#include "presentation/window_port.hpp"

namespace ohmweave {

inline constexpr Colour kWireColour = {0x808080};  // clGray
inline constexpr Colour kWireHighlightColour = {0xCACACA};
inline constexpr Colour kBodyColour = {0xCFAC41};
inline constexpr Colour kOutlineColour = {0x000000};  // clBlack

inline constexpr int kBodyWidth = 80;
inline constexpr int kBodyHeight = 25;

// Draws one resistor with its top-left body corner at (x, y) from the plan
// of its bands: wire, highlight, body and outline, then each planned band
// from the left, a band with its highlight strip. Where the plan has no
// index, or has ended at a failing band, the body shows.
void draw_bands(int x, int y, Canvas& canvas, const BandPlan& plan);

// The four resistors of a run, in this order: par_r1 at (25, 10) and par_r2
// at (25, 50) in the Parallel picture, ser_r1 at (25, 10) and ser_r2 at
// (140, 10) in the Series one, where the two wires overlap; in the window's
// colour code, with its decimal separator. Each is planned before its
// picture's surface is obtained, so an overflow of its band text leaves the
// picture untouched; a failing band ends the run with its failure once the
// bands before it are drawn. A failure leaves the later resistors undrawn.
void draw_pictures(const CalculationState& state, WindowPort& window);

}  // namespace ohmweave
