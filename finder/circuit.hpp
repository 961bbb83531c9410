#pragma once
// A network's wiring as a series-parallel tree, and the worst stress on each
// of its parts when the whole is driven by a voltage or a current.
//
//   Wiring::parse("R1+(R2||R3)")   parts R1 … Rn, each once; '+' in series,
//                                  '||' in parallel ('||' binds tighter:
//                                  "R1+R2||R3" is R1+(R2||R3)); parentheses
//   Wiring::of(topology)           the same, read from the topology's name
//
// Because the wiring is read from the topology's name, every analysis here
// holds for any topology without code of its own.
//
// Every function is a template over the arithmetic: Exact for the answers,
// long double for a quick screen before the exact check (double for the
// quicker look at nominal values before that).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "finder/exact.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

// What drives the whole network: a voltage across it or a current through it.
enum class DriveKind : std::uint8_t { Across, Through };

// A part's value over its tolerance, lo ≤ hi (equal for a fixed part such as a load).
template <class Number>
struct PartRange {
    Number lo, hi;
};

// The largest voltage across a part and the largest power in it, over every
// combination of part values within their ranges, and the part values (one
// for each part of the wiring) where each is reached.
template <class Number>
struct PartStress {
    Number volts, watts;
    std::vector<Number> volts_at, watts_at;
};

// One set of part values, no tolerance taken: the whole's resistance and the
// largest volts across, and watts in, any one of the rated parts.
template <class Number>
struct PeakStress {
    Number ohms, volts, watts;
};

class Wiring {
public:
    // The most nodes (parts and joints) peak_stress takes.
    static constexpr std::size_t kQuickNodes = 12;

    // Throws std::invalid_argument for a text that is not a wiring of R1 … Rn.
    static Wiring parse(std::string_view text);
    // The wiring of a topology, read once from its name.
    static const Wiring& of(Topology topology);
    // a and b in series or in parallel; b's parts are numbered after a's.
    static Wiring series(const Wiring& a, const Wiring& b);
    static Wiring parallel(const Wiring& a, const Wiring& b);

    int parts() const { return int(leaf_.size()); }

    // The resistance of the whole, one value per part.
    template <class Number>
    Number resistance(const std::vector<Number>& values) const;

    // For every part, its largest volts and watts with every part within its
    // range and the whole driven by `drive` (volts across or amps through, > 0).
    // Exact: see circuit.cpp for why one corner and one inner point suffice.
    template <class Number>
    std::vector<PartStress<Number>> worst_stress(const std::vector<PartRange<Number>>& ranges, DriveKind kind,
                                                 const std::type_identity_t<Number>& drive) const;

    // With every part at the value given and the whole driven by `drive`;
    // the parts from `rated` on (a load) count in the circuit, not in the peak.
    // Free of allocation, for a quick look before worst_stress; nothing for a
    // wiring of more than kQuickNodes nodes.
    template <class Number>
    std::optional<PeakStress<Number>> peak_stress(std::span<const Number> values, std::size_t rated, DriveKind kind,
                                                  const std::type_identity_t<Number>& drive) const;

private:
    enum class Kind : std::uint8_t { Part, Series, Parallel };
    struct Node {
        Kind kind = Kind::Part;
        int part = 0;                       // a Part's number, from 0
        std::vector<std::size_t> children;  // a Series' or Parallel's nodes
        std::size_t parent = 0;             // the root is its own parent
    };
    struct Tree;

    static Wiring from(const Tree& tree);
    static Wiring joined(Kind kind, const Wiring& a, const Wiring& b);
    void add(const Tree& tree, std::size_t parent);
    void index();

    template <class Number>
    void resistances(const std::vector<Number>& values, std::vector<Number>& r) const;
    template <class Number>
    Number voltage(int part, const std::vector<Number>& r, DriveKind kind, const Number& drive) const;

    std::vector<Node> nodes_;                     // nodes_[0] is the whole; every node after its parent
    std::vector<std::size_t> leaf_;               // each part's node
    std::vector<std::vector<std::size_t>> path_;  // each part's nodes from the root down
    std::vector<std::vector<bool>> rises_with_;   // [i][j]: V across i rises with part j
};

extern template Exact Wiring::resistance(const std::vector<Exact>&) const;
extern template long double Wiring::resistance(const std::vector<long double>&) const;
extern template std::vector<PartStress<Exact>> Wiring::worst_stress(const std::vector<PartRange<Exact>>&, DriveKind,
                                                                    const Exact&) const;
extern template std::vector<PartStress<long double>> Wiring::worst_stress(const std::vector<PartRange<long double>>&,
                                                                          DriveKind, const long double&) const;
extern template std::optional<PeakStress<Exact>> Wiring::peak_stress(std::span<const Exact>, std::size_t, DriveKind,
                                                                     const Exact&) const;
extern template std::optional<PeakStress<double>> Wiring::peak_stress(std::span<const double>, std::size_t, DriveKind,
                                                                      const double&) const;

}  // namespace ohmweave::finder
