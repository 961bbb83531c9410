#pragma once
// A network as an expression over its parts, and a divider's output, for
// any number type: exact values for bounds, doubles for sampling.
//
// The expression is read from the topology's name, which writes it out
// ("R1+(R2||R3)", "(R1||R2)+(R3||R4)"): every series-parallel topology is
// evaluated by the same code, whatever its number. In a name, || binds
// tighter than + (names bracket every mixture anyway), and a chain of one
// operator is taken left to right.
//
// Every such expression rises with each of its parts and scales with them:
// evaluate(c, k·p) = k · evaluate(c, p) for k > 0.

#include <cstdint>
#include <string_view>
#include <vector>

#include "finder/exact.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

// Parts in one expression at most.
inline constexpr int kMaxCircuitParts = 8;

struct Circuit {
    // Postfix steps: a part (R1 is 0) pushes its value; Series and Parallel
    // join the top two values.
    struct Step {
        enum class Kind : std::uint8_t { Part, Series, Parallel } kind = Kind::Part;
        std::uint8_t part = 0;
    };
    std::vector<Step> steps;
    int parts = 0;  // R1 … R<parts>, each used once
};

// The expression written out in `name`, such as "R1||(R2+R3)". Throws
// std::invalid_argument when the name is not one: a part used twice or
// skipped, a stray character, unbalanced brackets, more than kMaxCircuitParts.
Circuit read_circuit(std::string_view name);

// The expression of a topology.
Circuit circuit_of(Topology t);

// The value with part i at parts[i]: parts holds at least c.parts values.
Exact evaluate(const Circuit& c, const Exact* parts);

// The same in doubles, for the sampler's inner loop.
inline double evaluate(const Circuit& c, const double* parts)
{
    double stack[kMaxCircuitParts];
    int top = 0;
    for (const auto& s : c.steps) {
        switch (s.kind) {
        case Circuit::Step::Kind::Part: stack[top++] = parts[s.part]; break;
        case Circuit::Step::Kind::Series:
            --top;
            stack[top - 1] = series(stack[top - 1], stack[top]);
            break;
        case Circuit::Step::Kind::Parallel:
            --top;
            stack[top - 1] = parallel(stack[top - 1], stack[top]);
            break;
        }
    }
    return stack[0];
}

// The network's part values in the order R1, R2, …
std::vector<Exact> part_values(const Network& n, const std::vector<Exact>& values);

// What a divider's output is: the ratio itself, Vout = Vin · ratio, or, for a
// regulator's feedback, Vout = Vref / ratio.
struct DividerOutput {
    enum class Kind : std::uint8_t { Ratio, FromVin, FromVref } kind = Kind::Ratio;
    Exact volts;  // Vin or Vref; unused for Ratio
};

// R2 / (R1 + R2) from the legs' values. With a load from the output to
// ground, callers pass R2 ‖ RL as r2.
template <class T>
T divider_ratio(const T& r1, const T& r2)
{
    return T(r2 / (r1 + r2));
}

// The output for a ratio. Vin · ratio rises with the ratio; Vref / ratio falls.
template <class T>
T divider_output(DividerOutput::Kind kind, const T& volts, const T& ratio)
{
    switch (kind) {
    case DividerOutput::Kind::Ratio: return ratio;
    case DividerOutput::Kind::FromVin: return T(volts * ratio);
    case DividerOutput::Kind::FromVref: return T(volts / ratio);
    }
    return ratio;
}

}  // namespace ohmweave::finder
