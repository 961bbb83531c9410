#pragma once
// Networks of one to four resistors and their exact totals: every
// series-parallel network of up to four parts.
//
//   #  name                  canonical order of the values
//   1  R1                    —
//   2  R1+R2                 R1 ≤ R2
//   3  R1||R2                R1 ≤ R2
//   4  R1+R2+R3              R1 ≤ R2 ≤ R3
//   5  R1||R2||R3            R1 ≤ R2 ≤ R3
//   6  R1+(R2||R3)           R2 ≤ R3
//   7  R1||(R2+R3)           R2 ≤ R3
//   8  R1+R2+R3+R4           R1 ≤ R2 ≤ R3 ≤ R4
//   9  R1||R2||R3||R4        R1 ≤ R2 ≤ R3 ≤ R4
//  10  R1+R2+(R3||R4)        R1 ≤ R2, R3 ≤ R4
//  11  R1||R2||(R3+R4)       R1 ≤ R2, R3 ≤ R4
//  12  (R1||R2)+(R3||R4)     R1 ≤ R2, R3 ≤ R4, (R1, R2) ≤ (R3, R4) as lists
//  13  (R1+R2)||(R3+R4)      R1 ≤ R2, R3 ≤ R4, (R1, R2) ≤ (R3, R4) as lists
//  14  R1+(R2||R3||R4)       R2 ≤ R3 ≤ R4
//  15  R1||(R2+R3+R4)        R2 ≤ R3 ≤ R4
//  16  R1+(R2||(R3+R4))      R3 ≤ R4
//  17  R1||(R2+(R3||R4))     R3 ≤ R4
//
// A network names its values by index into an ascending candidate list, so
// comparing indices compares values.

#include <array>
#include <cstdint>
#include <limits>
#include <span>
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
    Series4,
    Parallel4,
    SeriesWithParallelPair,
    ParallelWithSeriesPair,
    SeriesOfParallelPairs,
    ParallelOfSeriesPairs,
    SeriesOfParallel3,
    ParallelOfSeries3,
    SeriesOfParallelOfSeries,
    ParallelOfSeriesOfParallel,
};

inline constexpr int kTopologyCount = 17;

// The name in the table above ("R1+(R2||(R3+R4))") and the number of parts.
const char* topology_name(Topology t);
int part_count(Topology t);

struct Network {
    Topology topology = Topology::Single;
    std::array<std::uint32_t, 4> index{};  // the first part_count(topology) are used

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

// How many parts of one value a network, or a divider with both its legs,
// may use. A stock line's `x2` sets it; series values are unlimited.
using Quantity = std::uint32_t;
inline constexpr Quantity kUnlimited = std::numeric_limits<Quantity>::max();

// Whether `parts` (indices into the candidate values) use no value more often
// than its quantity; an empty `quantities` limits nothing.
bool within_quantities(std::span<const std::uint32_t> parts, const std::vector<Quantity>& quantities);

}  // namespace ohmweave::finder
