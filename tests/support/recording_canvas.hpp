#pragma once
// A drawing surface that records every call, in order, as a line of text
// that reads like the drawing code ("pen 0x808080", "fill 25,10,105,35"), and
// every filled rectangle with the brush colour it was filled with.

#include <cstdio>
#include <string>
#include <vector>

#include "presentation/canvas.hpp"

namespace ohmweave::testing {

class RecordingCanvas : public Canvas {
public:
    struct Fill {
        Rect rect;
        Colour colour;
    };

    std::vector<std::string> log;
    std::vector<Fill> fills;  // fill_rect calls only

    void set_brush_solid() override { log.push_back("brush solid"); }
    void set_brush_colour(Colour c) override
    {
        brush_ = c;
        log.push_back("brush " + hex(c));
    }
    void set_pen_colour(Colour c) override { log.push_back("pen " + hex(c)); }
    void set_pen_width(int width) override { log.push_back("pen width " + std::to_string(width)); }
    void move_to(int x, int y) override { log.push_back("move " + point(x, y)); }
    void line_to(int x, int y) override { log.push_back("line " + point(x, y)); }
    void fill_rect(Rect r) override
    {
        fills.push_back({r, brush_});
        log.push_back("fill " + rect(r));
    }
    void round_rect(Rect r, int ellipse_width, int ellipse_height) override
    {
        log.push_back("round " + rect(r) + " " + std::to_string(ellipse_width) + "x" + std::to_string(ellipse_height));
    }

    static std::string hex(Colour c)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", unsigned(c.bgr));
        return text;
    }

private:
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string rect(Rect r) { return point(r.left, r.top) + "," + point(r.right, r.bottom); }

    Colour brush_{};
};

}  // namespace ohmweave::testing
