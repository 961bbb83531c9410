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

// Draws one resistor with its top-left body corner at (x, y): first the band
// text is formed (its overflow leaves the picture untouched), then wire,
// highlight, body and outline, then the 4-band code if RadioButton8 is
// checked and the 5-band code if RadioButton9 is, band by band from the left.
// A digit band that fails (Failure "'E' is not a valid integer value") leaves
// the bands to its left drawn and nothing after it. A digit band that the
// band text is too short for is not drawn: the body shows in its place.
void draw_bands(int x, int y, WindowPort& window, Picture image, Real6 value);

// The four resistors of a run, in this order: par_r1 at (25, 10) and par_r2
// at (25, 50) in Image1, ser_r1 at (25, 10) and ser_r2 at (140, 10) in Image2,
// where the two wires overlap. A failure leaves the later ones untouched.
void draw_pictures(const CalculationState& state, WindowPort& window);

}  // namespace ohmweave
