/*
 * Lays out each topology by hand as wires and resistor boxes on a small grid. A case sets the
 * size, draws its rows with chain, joins parallel rows with bank, and adds short leads to the left
 * and right edges where a bank would otherwise end short of them. Rows lie one unit apart with the
 * first at 0.5, and the leads sit at the middle height of what they feed. Shapes connect only by
 * sharing coordinates, so moving a row or bar means moving whatever meets it.
 */
#include "finder_view/wiring.hpp"

#include <initializer_list>

namespace ohmweave::finder {
namespace {

// Splits x0 … x1 evenly among the parts; in each share the middle 60 % is the box and the rest is
// wire. Two parts over 0 … 7 get 3.5 units each, so the first has wire to 0.7, its box to 2.8 and
// wire to 3.5.
void chain(Drawing& d, double x0, double x1, double y, std::initializer_list<int> parts)
{
    const double seg = (x1 - x0) / double(parts.size());
    double a = x0;
    for (int p : parts) {
        d.shapes.push_back({Shape::Kind::Wire, a, y, a + 0.2 * seg, y, -1});
        d.shapes.push_back({Shape::Kind::Resistor, a + 0.2 * seg, y, a + 0.8 * seg, y, p});
        d.shapes.push_back({Shape::Kind::Wire, a + 0.8 * seg, y, a + seg, y, -1});
        a += seg;
    }
}

void wire(Drawing& d, double x1, double y1, double x2, double y2)
{
    d.shapes.push_back({Shape::Kind::Wire, x1, y1, x2, y2, -1});
}

// Rows of parts between two bus bars at xl and xr, fed at the middle height.
void bank(Drawing& d, double xl, double xr, const std::vector<double>& ys)
{
    // Draws the bars alone; the caller draws the rows and leads. Just the first and last heights
    // matter, so ys must start and end with the outermost rows, and rows in between meet the bars
    // without being listed.
    wire(d, xl, ys.front(), xl, ys.back());
    wire(d, xr, ys.front(), xr, ys.back());
}

}  // namespace

Drawing wiring(Topology t)
{
    // The switch has no default: a value outside its cases would return an empty drawing of size 0
    // × 0.
    Drawing d;
    switch (t) {
    case Topology::Single:
        // Replaces the whole drawing, shapes included, so the size must be set before anything is
        // drawn.
        d = {4, 1, {}};
        chain(d, 0, 4, 0.5, {0});
        break;
    case Topology::Series2:
        d = {7, 1, {}};
        chain(d, 0, 7, 0.5, {0, 1});
        break;
    case Topology::Series3:
        d = {9, 1, {}};
        chain(d, 0, 9, 0.5, {0, 1, 2});
        break;
    case Topology::Parallel2:
        d = {5, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        bank(d, 0.5, 4.5, {0.5, 1.5});
        wire(d, 4.5, 1, 5, 1);
        break;
    case Topology::Parallel3:
        d = {5, 3, {}};
        wire(d, 0, 1.5, 0.5, 1.5);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        chain(d, 0.5, 4.5, 2.5, {2});
        // The middle row at 1.5 lies between the two listed heights and touches both bars, in line
        // with the leads.
        bank(d, 0.5, 4.5, {0.5, 2.5});
        wire(d, 4.5, 1.5, 5, 1.5);
        break;
    case Topology::SeriesOfParallel:
        d = {8, 2, {}};
        // R1 starts at the left edge and ends on the pair's left bar, midway between its rows, so
        // it needs no lead of its own.
        chain(d, 0, 3.5, 1, {0});
        chain(d, 3.5, 7.5, 0.5, {1});
        chain(d, 3.5, 7.5, 1.5, {2});
        bank(d, 3.5, 7.5, {0.5, 1.5});
        wire(d, 7.5, 1, 8, 1);
        break;
    case Topology::ParallelOfSeries:
        d = {8, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        // R1 alone spans the same 7 units as the two parts below it, so its box comes out twice as
        // long as theirs.
        chain(d, 0.5, 7.5, 0.5, {0});
        chain(d, 0.5, 7.5, 1.5, {1, 2});
        bank(d, 0.5, 7.5, {0.5, 1.5});
        wire(d, 7.5, 1, 8, 1);
        break;
    case Topology::Series4:
        d = {11, 1, {}};
        chain(d, 0, 11, 0.5, {0, 1, 2, 3});
        break;
    case Topology::Parallel4:
        d = {5, 4, {}};
        wire(d, 0, 2, 0.5, 2);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        chain(d, 0.5, 4.5, 2.5, {2});
        chain(d, 0.5, 4.5, 3.5, {3});
        bank(d, 0.5, 4.5, {0.5, 3.5});
        wire(d, 4.5, 2, 5, 2);
        break;
    case Topology::SeriesWithParallelPair:
        // Two parts at 3.5 units each, 4 units for the pair and a 0.5 lead make up 11.5.
        d = {11.5, 2, {}};
        chain(d, 0, 7, 1, {0, 1});
        chain(d, 7, 11, 0.5, {2});
        chain(d, 7, 11, 1.5, {3});
        bank(d, 7, 11, {0.5, 1.5});
        wire(d, 11, 1, 11.5, 1);
        break;
    case Topology::ParallelWithSeriesPair:
        d = {8, 3, {}};
        wire(d, 0, 1.5, 0.5, 1.5);
        chain(d, 0.5, 7.5, 0.5, {0});
        chain(d, 0.5, 7.5, 1.5, {1});
        chain(d, 0.5, 7.5, 2.5, {2, 3});
        bank(d, 0.5, 7.5, {0.5, 2.5});
        wire(d, 7.5, 1.5, 8, 1.5);
        break;
    case Topology::SeriesOfParallelPairs:
        // The two pairs share the node between them, so their bars meet.
        d = {9, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        bank(d, 0.5, 4.5, {0.5, 1.5});
        chain(d, 4.5, 8.5, 0.5, {2});
        chain(d, 4.5, 8.5, 1.5, {3});
        bank(d, 4.5, 8.5, {0.5, 1.5});
        wire(d, 8.5, 1, 9, 1);
        break;
    case Topology::ParallelOfSeriesPairs:
        d = {8, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 7.5, 0.5, {0, 1});
        chain(d, 0.5, 7.5, 1.5, {2, 3});
        bank(d, 0.5, 7.5, {0.5, 1.5});
        wire(d, 7.5, 1, 8, 1);
        break;
    case Topology::SeriesOfParallel3:
        d = {8, 3, {}};
        chain(d, 0, 3.5, 1.5, {0});
        chain(d, 3.5, 7.5, 0.5, {1});
        chain(d, 3.5, 7.5, 1.5, {2});
        chain(d, 3.5, 7.5, 2.5, {3});
        bank(d, 3.5, 7.5, {0.5, 2.5});
        wire(d, 7.5, 1.5, 8, 1.5);
        break;
    case Topology::ParallelOfSeries3:
        d = {10, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 9.5, 0.5, {0});
        chain(d, 0.5, 9.5, 1.5, {1, 2, 3});
        bank(d, 0.5, 9.5, {0.5, 1.5});
        wire(d, 9.5, 1, 10, 1);
        break;
    case Topology::SeriesOfParallelOfSeries:
        d = {11, 2, {}};
        chain(d, 0, 3.5, 1, {0});
        chain(d, 3.5, 10.5, 0.5, {1});
        chain(d, 3.5, 10.5, 1.5, {2, 3});
        bank(d, 3.5, 10.5, {0.5, 1.5});
        wire(d, 10.5, 1, 11, 1);
        break;
    case Topology::ParallelOfSeriesOfParallel:
        // R1 alone on top; below it R2 and then R3 || R4.
        d = {12, 3, {}};
        // The leads sit at 1.25, midway between R1's row at 0.5 and the lower branch, whose axis
        // is at 2.
        wire(d, 0, 1.25, 0.5, 1.25);
        // Plain wire on both sides of R1 keeps its box the size of the others instead of
        // stretching it across all 11 units.
        wire(d, 0.5, 0.5, 4, 0.5);
        chain(d, 4, 8, 0.5, {0});
        wire(d, 8, 0.5, 11.5, 0.5);
        chain(d, 0.5, 4.5, 2, {1});
        chain(d, 4.5, 8.5, 1.5, {2});
        chain(d, 4.5, 8.5, 2.5, {3});
        bank(d, 4.5, 8.5, {1.5, 2.5});
        wire(d, 8.5, 2, 11.5, 2);
        // The outer bars stop at 2, where the lower branch enters and leaves, and not at 2.5, the
        // inner pair's lowest row.
        bank(d, 0.5, 11.5, {0.5, 2});
        wire(d, 11.5, 1.25, 12, 1.25);
        break;
    }
    return d;
}

}  // namespace ohmweave::finder
