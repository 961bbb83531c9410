#pragma once
// The exact best networks for a target.
//
// Ranking (one total order): |total − target|, then fewer parts, then the
// lower topology number, then the values in canonical order as a list.
// `results` holds the first `top` networks of that order, `best` the first
// network with exactly k parts for k = 1 … parts in turn, leaving out a
// count for which the quantities leave no network.
//
// The search gives the very lists that trying every network would give, but
// touches few networks. Every network of two or more parts joins two smaller
// ones in series or in parallel: a row (a value, two values, or an entry of
// a sorted table of two-resistor totals) and a member of a sorted table (the
// values or a two-resistor table). For each row the members are visited
// outward from where the total crosses the target, so that their errors grow
// on each side, and a side stops as soon as its error (in long double, with
// a margin far wider than its rounding) exceeds what could still enter a
// list. Rows are taken outward too, and end where a bound on every total a
// row can give proves the same. Only networks within that margin are
// compared exactly, so ties are decided on exact values; members with the
// same exact total are visited in the order of their values, so that among
// many tied networks the first that cannot enter ends the rest.
// (search.cpp spells out each row's bounds.)

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "finder/exact.hpp"
#include "finder/input_error.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

// The numbers the search screens with before it decides exactly (see
// PairTable). Under WebAssembly long double is a 128-bit format computed in
// software, many times slower than double: there double takes its place, and
// more ties of approximations are left to the exact comparison.
#if defined(__wasm__)
using SearchNumber = double;
inline SearchNumber search_number(const Exact& value)
{
    return nearest_double(value);
}
#else
using SearchNumber = long double;
inline SearchNumber search_number(const Exact& value)
{
    return approximate(value);
}
#endif

inline constexpr int kMaxParts = 4;
inline constexpr int kMaxTop = 1000;
// Three- and four-part searches keep two tables of n(n+1)/2 two-resistor
// totals (about 20 bytes each). 3000 values (E192 over 1 mΩ … 1 TΩ has
// 2881) keep them near 180 MB.
inline constexpr std::size_t kMaxThreePartValues = 3000;
// Four parts use the same tables, but a search takes up to n²/2 rows (a
// walk of a table each) and grows as n²: time, not memory, sets this bound.
// At 2000 values a search takes up to about half a second after about a
// second of set-up (integers 1 … 2000, where exact ties abound); E192 over
// 1 Ω … 10 MΩ (1345 values) takes about 12 ms on average for a target of
// four digits, at worst about 0.2 s.
inline constexpr std::size_t kMaxFourPartValues = 2000;

struct Ranked {
    Network network;
    Exact total;
    Exact error;  // |total − target|
};

// The ranking above.
bool ranks_before(const Ranked& a, const Ranked& b);

// The ranking's later keys alone: fewer parts, lower topology, smaller values.
bool key_before(const Network& a, const Network& b);

// Whether a network may be listed; asked only of one that would enter a list.
using NetworkFilter = std::function<bool(const Network&)>;

struct FindResult {
    std::vector<Ranked> best;
    std::vector<Ranked> results;
};

// Every two-resistor network (i ≤ j) of one kind, ascending by approximate
// total and, among equal approximations, by (i, j).
//
// Why long double: values may span 15 decades (1 mΩ … 1 TΩ), and a part of
// 1 mΩ beside one of 1 TΩ changes a total by 1e-15 of itself. Doubles cannot
// tell such totals apart, so every one of them would need an exact look;
// the 64-bit significand can.
struct PairTable {
    std::vector<SearchNumber> totals;
    std::vector<std::array<std::uint16_t, 2>> parts;
    // [first, end) of every block of equal approximations whose exact totals
    // are not all equal (so rare that a block is only ever a few entries).
    std::vector<std::array<std::uint32_t, 2>> mixed;
};

class NetworkFinder {
public:
    // `values` ascending and unique, every one positive; `quantities` empty
    // (nothing limited) or one per value: how many parts of that value one
    // network may use.
    explicit NetworkFinder(std::vector<Exact> values, std::vector<Quantity> quantities = {});

    const std::vector<Exact>& values() const { return values_; }
    const std::vector<Quantity>& quantities() const { return quantities_; }
    const std::vector<SearchNumber>& approximations() const { return approx_; }

    // Builds what searches with up to `parts` parts need (done by find too).
    // Throws InputError when three parts are asked of more than
    // kMaxThreePartValues values, or four of more than kMaxFourPartValues.
    void prepare(int parts);

    // parts 1 … kMaxParts, top 1 … kMaxTop. Networks that `accept` (when
    // given) refuses are kept out of both lists before they are cut.
    FindResult find(const Exact& target, int parts, int top, const NetworkFilter& accept = {});

    // Every network of up to `parts` parts whose total lies within `bound`
    // (≥ 0) of the target, in the ranking's order; the same walks as find,
    // with the bound in place of a full list's worst error.
    std::vector<Ranked> within(const Exact& target, const Exact& bound, int parts);

private:
    std::vector<Exact> values_;
    std::vector<Quantity> quantities_;
    std::vector<SearchNumber> approx_;
    std::vector<std::array<std::uint32_t, 2>> approx_mixed_;
    bool tables_ready_ = false;
    PairTable series_pairs_, parallel_pairs_;
};

}  // namespace ohmweave::finder
