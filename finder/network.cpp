#include "finder/network.hpp"

#include <array>

namespace ohmweave::finder {
namespace {

struct Shape {
    const char* name;
    int parts;
};
constexpr std::array<Shape, 7> kShapes = {{
    {"R1", 1},
    {"R1+R2", 2},
    {"R1||R2", 2},
    {"R1+R2+R3", 3},
    {"R1||R2||R3", 3},
    {"R1+(R2||R3)", 3},
    {"R1||(R2+R3)", 3},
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
    return a * b / (a + b);
}

Exact total(const Network& n, const std::vector<Exact>& values)
{
    const Exact& a = values[n.index[0]];
    switch (n.topology) {
    case Topology::Single: return a;
    case Topology::Series2: return series(a, values[n.index[1]]);
    case Topology::Parallel2: return parallel(a, values[n.index[1]]);
    case Topology::Series3: return a + values[n.index[1]] + values[n.index[2]];
    case Topology::Parallel3: return parallel(a, parallel(values[n.index[1]], values[n.index[2]]));
    case Topology::SeriesOfParallel: return series(a, parallel(values[n.index[1]], values[n.index[2]]));
    case Topology::ParallelOfSeries: return parallel(a, series(values[n.index[1]], values[n.index[2]]));
    }
    return a;
}

bool is_canonical(const Network& n)
{
    const auto& i = n.index;
    switch (n.topology) {
    case Topology::Single: return true;
    case Topology::Series2:
    case Topology::Parallel2: return i[0] <= i[1];
    case Topology::Series3:
    case Topology::Parallel3: return i[0] <= i[1] && i[1] <= i[2];
    case Topology::SeriesOfParallel:
    case Topology::ParallelOfSeries: return i[1] <= i[2];
    }
    return false;
}

}  // namespace ohmweave::finder
