/*
 * Parses a network's name into postfix steps and runs such steps over exact part values. The
 * parser descends by precedence, one method per grammar level, with brackets leading back to the
 * lowest; all levels advance one shared position and append to one circuit. Evaluation does not
 * check the steps again, so it relies on the checks made while reading.
 */
#include "finder/expression.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ohmweave::finder {
namespace {

// sum := product ('+' product)*; product := atom ('||' atom)*;
// atom := 'R' number | '(' sum ')'. Steps come out in postfix order.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Circuit read()
    {
        sum();
        if (pos_ != text_.size()) fail("unexpected character");
        // c_.parts is the highest number seen, so a gap shows up here: "R1+R3" gives 3 parts and
        // fails on R2.
        for (int i = 0; i < c_.parts; ++i)
            if (!(used_ & (1U << i))) fail("R" + std::to_string(i + 1) + " is missing");
        return std::move(c_);
    }

private:
    void sum()
    {
        product();
        while (take("+")) {
            product();
            // Pushed after both operands, so chains group to the left: R1+R2+R3 becomes R1 R2 + R3
            // +.
            c_.steps.push_back({Circuit::Step::Kind::Series, 0});
        }
    }

    void product()
    {
        atom();
        while (take("||")) {
            atom();
            c_.steps.push_back({Circuit::Step::Kind::Parallel, 0});
        }
    }

    void atom()
    {
        if (take("(")) {
            sum();
            if (!take(")")) fail("missing )");
            return;
        }
        if (!take("R")) fail("a part or ( expected");
        int n = 0;
        const std::size_t start = pos_;
        // The cap keeps a long run of digits from overflowing int, yet leaves n above the
        // permitted maximum, so the number is still rejected.
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            n = std::min(n * 10 + (text_[pos_++] - '0'), 1000);
        if (pos_ == start || n < 1 || n > kMaxCircuitParts)
            fail("a part number from 1 to " + std::to_string(kMaxCircuitParts) + " expected");
        if (used_ & (1U << (n - 1))) fail("R" + std::to_string(n) + " used twice");
        used_ |= 1U << (n - 1);
        c_.parts = std::max(c_.parts, n);
        c_.steps.push_back({Circuit::Step::Kind::Part, std::uint8_t(n - 1)});
    }

    bool take(std::string_view token)
    {
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::invalid_argument("\"" + std::string(text_) + "\" is not a network: " + why + " at " +
                                    std::to_string(pos_));
    }

    // Not owned: the name must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
    unsigned used_ = 0;
    Circuit c_;
};

}  // namespace

Circuit read_circuit(std::string_view name)
{
    return Reader(name).read();
}

Circuit circuit_of(Topology t)
{
    return read_circuit(topology_name(t));
}

Exact evaluate(const Circuit& c, const Exact* parts)
{
    std::vector<Exact> stack;
    stack.reserve(std::size_t(c.parts));
    for (const auto& s : c.steps) {
        if (s.kind == Circuit::Step::Kind::Part) {
            stack.push_back(parts[s.part]);
            continue;
        }
        // The right operand is on top. For R1||(R2+R3) with 6, 1 and 2, the stack goes from 6 1 2
        // to 6 3 and then to 2.
        Exact b = std::move(stack.back());
        stack.pop_back();
        Exact& a = stack.back();
        a = s.kind == Circuit::Step::Kind::Series ? series(a, b) : parallel(a, b);
    }
    return stack.front();
}

std::vector<Exact> part_values(const Network& n, const std::vector<Exact>& values)
{
    std::vector<Exact> parts;
    parts.reserve(std::size_t(part_count(n.topology)));
    // index holds positions in values, so values must be the list those positions were made for.
    for (int i = 0; i < part_count(n.topology); ++i) parts.push_back(values[n.index[std::size_t(i)]]);
    return parts;
}

}  // namespace ohmweave::finder
