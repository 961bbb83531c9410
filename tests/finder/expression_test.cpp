// Networks as expressions read from their names: the same totals as the
// search's own, for every topology and for the four-part names to come.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "finder/expression.hpp"

namespace ohmweave::finder {
namespace {

TEST(Circuit, EveryTopologyTotalsAsTheSearchDoes)
{
    const std::vector<Exact> values = {Exact(47, 10), Exact(100), Exact(2200), Exact(390000)};
    std::vector<Topology> topologies;
    // Relies on the enumerators running from 1 to kTopologyCount without gaps. A topology added
    // within that count is tested without a change here.
    for (int t = 1; t <= kTopologyCount; ++t) topologies.push_back(Topology(t));
    // Four picks serve every topology, and shorter ones leave the tail unused. The repeated
    // indices check that one value may fill several places.
    const std::vector<std::array<std::uint32_t, 4>> picks = {{0, 1, 2, 3}, {3, 0, 0, 1}, {2, 3, 1, 0}, {1, 1, 1, 1}};
    for (const auto t : topologies)
        for (const auto& pick : picks) {
            const Network n{t, pick};
            // Resolves the picks first, since a circuit numbers its parts by place in the
            // expression and knows nothing of the value list.
            const auto parts = part_values(n, values);
            const Circuit c = circuit_of(t);
            // Stops here on a mismatch, because evaluate() gets a bare pointer and a circuit with
            // too many parts could read past the end.
            ASSERT_EQ(c.parts, part_count(t)) << topology_name(t);
            const Exact want = total(n, values);
            EXPECT_EQ(evaluate(c, parts.data()), want) << topology_name(t);
            std::vector<double> doubles;
            for (const auto& p : parts) doubles.push_back(nearest_double(p));
            // The margin is relative to the total, since rounding in doubles grows with the value
            // and the two ways of computing may round differently.
            EXPECT_NEAR(evaluate(c, doubles.data()), nearest_double(want), 1e-14 * nearest_double(want));
        }
}

TEST(Circuit, FourPartNamesReadAsTheirExpressions)
{
    // Parts 1, 2, 3, 6 Ω.
    struct Case {
        const char* name;
        Exact total;
    };
    // The four values differ, so putting a part in the wrong place or misreading a bracket usually
    // changes the total.
    const std::vector<Case> cases = {
        {"R1+R2+R3+R4", 12},
        {"R1||R2||R3||R4", Exact(1, 2)},  // 1/(1 + 1/2 + 1/3 + 1/6)
        {"R1+R2+(R3||R4)", 5},            // 3 + 2
        {"R1||R2||(R3+R4)", Exact(18, 29)},
        {"(R1||R2)+(R3||R4)", Exact(8, 3)},
        {"(R1+R2)||(R3+R4)", Exact(9, 4)},
        {"R1+(R2||R3||R4)", 2},               // 1 + 1
        {"R1||(R2+R3+R4)", Exact(11, 12)},    // 1 · 11 / 12
        {"R1+(R2||(R3+R4))", Exact(29, 11)},  // 1 + 2·9/11
        {"R1||(R2+(R3||R4))", Exact(4, 5)},   // 1 · 4 / 5
        {"R2||R1", Exact(2, 3)},              // any order of the parts
    };
    const std::vector<Exact> parts = {1, 2, 3, 6};
    for (const auto& c : cases) {
        const Circuit circuit = read_circuit(c.name);
        EXPECT_EQ(evaluate(circuit, parts.data()), c.total) << c.name;
        const std::vector<double> doubles = {1, 2, 3, 6};
        // The same circuit evaluates in fractions and in doubles. Here the doubles may differ by a
        // few units in the last place.
        EXPECT_DOUBLE_EQ(evaluate(circuit, doubles.data()), nearest_double(c.total)) << c.name;
    }
}

TEST(Circuit, RefusesWhatIsNotANetwork)
{
    // Covers empty text, a repeated part, skipped numbers (R1+R3, and R9 alone), unbalanced
    // brackets, an unknown operator, a missing number or operand, lower case and spaces.
    for (const char* name :
         {"", "R1+R1", "R1+R3", "(R1+R2", "R1+R2)", "R1*R2", "R9", "R0", "R", "R1+", "r1", "R1 + R2"})
        EXPECT_THROW(read_circuit(name), std::invalid_argument) << name;
}

}  // namespace
}  // namespace ohmweave::finder
