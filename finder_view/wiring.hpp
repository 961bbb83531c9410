#pragma once
// How the parts of a network are wired, as shapes for any face to draw.
//
// A drawing lies on a grid of `width` × `height` units: wires, and resistors
// drawn as boxes from (x1, y1) to (x2, y2) on their axis, `part` naming
// R1 … R3 (0-based), left to right and top to bottom. The two terminals lie
// on the left and right edges; every other end meets another shape.

#include <vector>

#include "finder/network.hpp"

namespace ohmweave::finder {

struct Shape {
    enum class Kind { Wire, Resistor } kind = Kind::Wire;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int part = -1;
};

struct Drawing {
    double width = 0, height = 0;
    std::vector<Shape> shapes;
};

Drawing wiring(Topology t);

}  // namespace ohmweave::finder
