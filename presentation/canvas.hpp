#pragma once
// The drawing surface of a picture, as the resistor drawing uses it.
//
// Coordinates are pixels, x to the right, y downwards, (0, 0) the top-left
// pixel. A rectangle (left, top, right, bottom) covers columns left to
// right - 1 and rows top to bottom - 1. Brush and pen keep their settings
// from one call to the next.

#include "presentation/colour.hpp"

namespace ohmweave {

struct Rect {
    int left, top, right, bottom;
    friend constexpr bool operator==(Rect, Rect) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void set_brush_solid() = 0;
    virtual void set_brush_colour(Colour c) = 0;
    virtual void set_pen_colour(Colour c) = 0;
    virtual void set_pen_width(int width) = 0;
    virtual void move_to(int x, int y) = 0;
    // A line with the pen from the pen position to (x, y); (x, y) itself is
    // not drawn and becomes the pen position.
    virtual void line_to(int x, int y) = 0;
    // Fills r with the brush.
    virtual void fill_rect(Rect r) = 0;
    // Outline with the pen on r's left and top edges and one pixel inside its
    // right and bottom edges, inside filled with the brush, corners rounded by
    // an ellipse of the given width and height.
    virtual void round_rect(Rect r, int ellipse_width, int ellipse_height) = 0;
};

}  // namespace ohmweave
