/*
 * Evaluates small resistor networks exactly and tests candidates for a search. A network holds a
 * topology and indices into a shared list of values; total() looks the values up and combines them
 * with series() and parallel(), while is_canonical() and within_quantities() work on indices alone
 * and need no values. Indices are not range-checked, so they must fit the list they were made for.
 */
#include "finder/network.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace ohmweave::finder {
namespace {

struct Shape {
    const char* name;
    int parts;
};
// Must stay in the order of the Topology enumerators. These start at 1, so the lookups below
// subtract 1, and an entry out of place would give a topology the wrong name and part count.
constexpr std::array<Shape, kTopologyCount> kShapes = {{
    {"R1", 1},
    {"R1+R2", 2},
    {"R1||R2", 2},
    {"R1+R2+R3", 3},
    {"R1||R2||R3", 3},
    {"R1+(R2||R3)", 3},
    {"R1||(R2+R3)", 3},
    {"R1+R2+R3+R4", 4},
    {"R1||R2||R3||R4", 4},
    {"R1+R2+(R3||R4)", 4},
    {"R1||R2||(R3+R4)", 4},
    {"(R1||R2)+(R3||R4)", 4},
    {"(R1+R2)||(R3+R4)", 4},
    {"R1+(R2||R3||R4)", 4},
    {"R1||(R2+R3+R4)", 4},
    {"R1+(R2||(R3+R4))", 4},
    {"R1||(R2+(R3||R4))", 4},
}};

}  // namespace

const char* topology_name(Topology t)
{
    return kShapes[std::size_t(t) - 1].name;
}
int part_count(Topology t)
{
    return kShapes[std::size_t(t) - 1].parts;
}

Exact series(const Exact& a, const Exact& b)
{
    return a + b;
}
Exact parallel(const Exact& a, const Exact& b)
{
    // The sum must not be zero, which holds for positive resistances.
    return a * b / (a + b);
}

Exact total(const Network& n, const std::vector<Exact>& values)
{
    // The first index is used by every topology, so it is read up front; the others are looked up
    // only in the cases that have those parts. SeriesOfParallel over 100, 200 and 200 gives 100 +
    // 200 * 200 / 400 = 200.
    const Exact& a = values[n.index[0]];
    const auto v = [&](std::size_t i) -> const Exact& { return values[n.index[i]]; };
    switch (n.topology) {
    case Topology::Single: return a;
    case Topology::Series2: return series(a, v(1));
    case Topology::Parallel2: return parallel(a, v(1));
    case Topology::Series3: return a + v(1) + v(2);
    case Topology::Parallel3: return parallel(a, parallel(v(1), v(2)));
    case Topology::SeriesOfParallel: return series(a, parallel(v(1), v(2)));
    case Topology::ParallelOfSeries: return parallel(a, series(v(1), v(2)));
    case Topology::Series4: return a + v(1) + v(2) + v(3);
    case Topology::Parallel4: return parallel(parallel(a, v(1)), parallel(v(2), v(3)));
    case Topology::SeriesWithParallelPair: return a + v(1) + parallel(v(2), v(3));
    case Topology::ParallelWithSeriesPair: return parallel(parallel(a, v(1)), series(v(2), v(3)));
    case Topology::SeriesOfParallelPairs: return series(parallel(a, v(1)), parallel(v(2), v(3)));
    case Topology::ParallelOfSeriesPairs: return parallel(series(a, v(1)), series(v(2), v(3)));
    case Topology::SeriesOfParallel3: return series(a, parallel(v(1), parallel(v(2), v(3))));
    case Topology::ParallelOfSeries3: return parallel(a, v(1) + v(2) + v(3));
    case Topology::SeriesOfParallelOfSeries: return series(a, parallel(v(1), series(v(2), v(3))));
    case Topology::ParallelOfSeriesOfParallel: return parallel(a, series(v(1), parallel(v(2), v(3))));
    }
    return a;
}

bool is_canonical(const Network& n)
{
    // Swapping parts within one series or parallel group leaves the total unchanged, so only the
    // ascending order is accepted and each such set is counted once. Equal indices pass, since a
    // value may be used twice.
    const auto& i = n.index;
    switch (n.topology) {
    case Topology::Single: return true;
    case Topology::Series2:
    case Topology::Parallel2: return i[0] <= i[1];
    case Topology::Series3:
    case Topology::Parallel3: return i[0] <= i[1] && i[1] <= i[2];
    case Topology::SeriesOfParallel:
    case Topology::ParallelOfSeries: return i[1] <= i[2];
    case Topology::Series4:
    case Topology::Parallel4: return i[0] <= i[1] && i[1] <= i[2] && i[2] <= i[3];
    case Topology::SeriesWithParallelPair:
    case Topology::ParallelWithSeriesPair: return i[0] <= i[1] && i[2] <= i[3];
    case Topology::SeriesOfParallelPairs:
    case Topology::ParallelOfSeriesPairs:
        // The two pairs can trade places as well, so they are compared as lists, first index
        // first: 1, 7, 2, 5 is accepted, while 2, 5, 1, 7 is the same network and is rejected.
        return i[0] <= i[1] && i[2] <= i[3] && std::pair(i[0], i[1]) <= std::pair(i[2], i[3]);
    case Topology::SeriesOfParallel3:
    case Topology::ParallelOfSeries3: return i[1] <= i[2] && i[2] <= i[3];
    case Topology::SeriesOfParallelOfSeries:
    case Topology::ParallelOfSeriesOfParallel: return i[2] <= i[3];
    }
    return false;
}

bool within_quantities(std::span<const std::uint32_t> parts, const std::vector<Quantity>& quantities)
{
    // Past this point, each index in parts must have an entry in quantities. With parts 3, 3, 5
    // and a quantity of 1 for value 3, the count of 2 exceeds it and the network is refused. A
    // count cannot exceed kUnlimited, so that entry needs no special case.
    if (quantities.empty()) return true;
    for (const std::uint32_t p : parts)
        if (Quantity(std::count(parts.begin(), parts.end(), p)) > quantities[p]) return false;
    return true;
}

}  // namespace ohmweave::finder
