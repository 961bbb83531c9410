#pragma once
// Networks of one to three resistors and their exact totals.
//
//   #  name          canonical order of the values
//   1  R1            —
//   2  R1+R2         R1 ≤ R2
//   3  R1||R2        R1 ≤ R2
//   4  R1+R2+R3      R1 ≤ R2 ≤ R3
//   5  R1||R2||R3    R1 ≤ R2 ≤ R3
//   6  R1+(R2||R3)   R2 ≤ R3
//   7  R1||(R2+R3)   R2 ≤ R3
//
// A network names its values by index into an ascending candidate list, so
// comparing indices compares values.

#include <array>
#include <cstdint>
#include <vector>

#include "finder/exact.hpp"

namespace ohmweave::finder {

enum class Topology : std::uint8_t {
    Single = 1,
    Series2,
    Parallel2,
    Series3,
    Parallel3,
    SeriesOfParallel,
    ParallelOfSeries,
};

// "R1", "R1+R2", "R1||R2", "R1+R2+R3", "R1||R2||R3", "R1+(R2||R3)", "R1||(R2+R3)".
const char* topology_name(Topology t);
int part_count(Topology t);

struct Network {
    Topology topology = Topology::Single;
    std::array<std::uint32_t, 3> index{};  // the first part_count(topology) are used

    friend bool operator==(const Network&, const Network&) = default;
};

Exact series(const Exact& a, const Exact& b);
Exact parallel(const Exact& a, const Exact& b);
// The same in floating point, for the search's approximations.
template <class Float>
Float series(Float a, Float b)
{
    return a + b;
}
template <class Float>
Float parallel(Float a, Float b)
{
    return a * b / (a + b);
}

// The network's total over the candidate values.
Exact total(const Network& n, const std::vector<Exact>& values);

// Whether the values are in the topology's canonical order.
bool is_canonical(const Network& n);

}  // namespace ohmweave::finder
