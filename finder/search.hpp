#pragma once
// The exact best networks for a target.
//
// Ranking (one total order): |total − target|, then fewer parts, then the
// lower topology number, then the values in canonical order as a list.
// `results` holds the first `top` networks of that order, `best[k-1]` the
// first network with exactly k parts, for k = 1 … parts.
//
// The search gives the very lists that trying every network would give, but
// touches few networks: every two-resistor total sits in a sorted table, and
// for each first part the networks are visited outward from where the total
// crosses the target, so that their errors grow on each side. A side stops
// as soon as its error (in long double, with a margin far wider than its
// rounding) exceeds what could still enter a list. Only networks within that
// margin are compared exactly, so ties are decided on exact values.

#include <array>
#include <cstdint>
#include <vector>

#include "finder/exact.hpp"
#include "finder/input_error.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

inline constexpr int kMaxParts = 3;
inline constexpr int kMaxTop = 1000;
// Three-part searches keep two tables of n(n+1)/2 entries; 3000 values
// (E192 over 1 mΩ … 1 TΩ has 2881) keep them near 150 MB.
inline constexpr std::size_t kMaxThreePartValues = 3000;

struct Ranked {
    Network network;
    Exact total;
    Exact error;  // |total − target|
};

// The ranking above.
bool ranks_before(const Ranked& a, const Ranked& b);

struct FindResult {
    std::vector<Ranked> best;
    std::vector<Ranked> results;
};

// Every two-resistor network (i ≤ j) of one kind, ascending by approximate total.
//
// Why long double: values may span 15 decades (1 mΩ … 1 TΩ), and a part of
// 1 mΩ beside one of 1 TΩ changes a total by 1e-15 of itself. Doubles cannot
// tell such totals apart, so every one of them would need an exact look;
// the 64-bit significand can.
struct PairTable {
    std::vector<long double> totals;
    std::vector<std::array<std::uint16_t, 2>> parts;
};
PairTable make_pair_table(const std::vector<long double>& values, Topology kind);

class NetworkFinder {
public:
    // `values` ascending and unique, every one positive.
    explicit NetworkFinder(std::vector<Exact> values);

    const std::vector<Exact>& values() const { return values_; }
    const std::vector<long double>& approximations() const { return approx_; }

    // Builds what searches with up to `parts` parts need (done by find too).
    // Throws InputError when three parts are asked of too many values.
    void prepare(int parts);

    // parts 1 … kMaxParts, top 1 … kMaxTop.
    FindResult find(const Exact& target, int parts, int top);

private:
    std::vector<Exact> values_;
    std::vector<long double> approx_;
    bool tables_ready_ = false;
    PairTable series_pairs_, parallel_pairs_;
};

}  // namespace ohmweave::finder
