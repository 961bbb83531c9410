#pragma once
// An independent circuit solver for the tests: exact nodal analysis of a
// netlist of resistors, Gaussian elimination over fractions. It knows nothing
// of series-parallel structure, so it checks the Finder's analysis from the
// outside.

#include <cstddef>
#include <utility>
#include <vector>

#include "finder/circuit.hpp"
#include "finder/exact.hpp"

namespace ohmweave::finder::testing {

// Node 0 is ground, node 1 the driven node.
struct Resistor {
    int a, b;
    Exact ohms;
};
struct Netlist {
    int nodes = 2;
    std::vector<Resistor> parts;
};

// Every node's voltage with node 1 held at `drive` volts (Across) or fed
// `drive` amps (Through).
inline std::vector<Exact> node_voltages(const Netlist& n, DriveKind kind, const Exact& drive)
{
    // Unknowns: nodes 2.. (Across) or 1.. (Through); the matrix row of node k is k - first.
    const int first = kind == DriveKind::Across ? 2 : 1;
    const std::size_t size = std::size_t(n.nodes - first);
    std::vector<std::vector<Exact>> m(size, std::vector<Exact>(size + 1, Exact(0)));
    const auto row = [&](int node) { return std::size_t(node - first); };
    for (const auto& r : n.parts) {
        const Exact g = 1 / r.ohms;
        for (auto [x, y] : {std::pair{r.a, r.b}, std::pair{r.b, r.a}}) {
            if (x < first) continue;
            m[row(x)][row(x)] += g;
            if (y >= first)
                m[row(x)][row(y)] -= g;
            else if (y == 1)
                m[row(x)][size] += g * drive;  // the held node feeds this one
        }
    }
    if (kind == DriveKind::Through) m[row(1)][size] += drive;
    for (std::size_t c = 0; c < size; ++c) {
        std::size_t p = c;
        while (m[p][c] == 0) ++p;
        std::swap(m[p], m[c]);
        for (std::size_t r = 0; r < size; ++r) {
            if (r == c || m[r][c] == 0) continue;
            const Exact f = m[r][c] / m[c][c];
            for (std::size_t k = c; k <= size; ++k) m[r][k] -= f * m[c][k];
        }
    }
    std::vector<Exact> v(std::size_t(n.nodes), Exact(0));
    if (kind == DriveKind::Across) v[1] = drive;
    for (std::size_t k = 0; k < size; ++k) v[k + std::size_t(first)] = m[k][size] / m[k][k];
    return v;
}

// The volts across and the watts in each resistor.
inline std::vector<std::pair<Exact, Exact>> stresses(const Netlist& n, DriveKind kind, const Exact& drive)
{
    const auto v = node_voltages(n, kind, drive);
    std::vector<std::pair<Exact, Exact>> s;
    for (const auto& r : n.parts) {
        const Exact volts = abs(v[std::size_t(r.a)] - v[std::size_t(r.b)]);
        s.emplace_back(volts, volts * volts / r.ohms);
    }
    return s;
}

}  // namespace ohmweave::finder::testing
