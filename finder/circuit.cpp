#include "finder/circuit.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace ohmweave::finder {

struct Wiring::Tree {
    Kind kind = Kind::Part;
    int part = 0;
    std::vector<Tree> children;
};

namespace {

// Recursive descent over "R1+(R2||R3)": sum := product ('+' product)*,
// product := atom ('||' atom)*, atom := 'R' number | '(' sum ')'.
template <class Tree, class Kind>
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Tree whole()
    {
        Tree t = sum();
        skip_blanks();
        if (pos_ != text_.size()) fail();
        return t;
    }

private:
    Tree sum() { return joined(Kind::Series, "+", &Reader::product); }
    Tree product() { return joined(Kind::Parallel, "||", &Reader::atom); }

    Tree joined(Kind kind, std::string_view op, Tree (Reader::*operand)())
    {
        Tree first = (this->*operand)();
        if (!accept(op)) return first;
        Tree t{kind, 0, {}};
        t.children.push_back(std::move(first));
        do t.children.push_back((this->*operand)());
        while (accept(op));
        return t;
    }

    Tree atom()
    {
        if (accept("(")) {
            Tree t = sum();
            if (!accept(")")) fail();
            return t;
        }
        if (!accept("R")) fail();
        int number = 0;
        const std::size_t start = pos_;
        for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && pos_ - start < 4; ++pos_)
            number = number * 10 + (text_[pos_] - '0');
        if (pos_ == start || number < 1) fail();
        return Tree{Kind::Part, number - 1, {}};
    }

    void skip_blanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    bool accept(std::string_view token)
    {
        skip_blanks();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    [[noreturn]] void fail() const { throw std::invalid_argument("\"" + std::string(text_) + "\" is not a wiring"); }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

Wiring Wiring::parse(std::string_view text)
{
    Wiring w = from(Reader<Tree, Kind>(text).whole());
    std::vector<int> seen(w.leaf_.size(), 0);
    for (const Node& n : w.nodes_)
        if (n.kind == Kind::Part) ++seen[std::size_t(n.part)];
    for (int count : seen)
        if (count != 1)
            throw std::invalid_argument("\"" + std::string(text) + "\" does not number its parts R1 … Rn once each");
    return w;
}

const Wiring& Wiring::of(Topology topology)
{
    struct Slot {
        std::once_flag once;
        Wiring wiring;
    };
    static std::array<Slot, 256> slots;
    Slot& slot = slots[std::size_t(topology)];
    std::call_once(slot.once, [&] {
        slot.wiring = parse(topology_name(topology));
        if (slot.wiring.parts() != part_count(topology))
            throw std::logic_error(std::string("the wiring of ") + topology_name(topology) +
                                   " disagrees with its parts");
    });
    return slot.wiring;
}

Wiring Wiring::series(const Wiring& a, const Wiring& b)
{
    return joined(Kind::Series, a, b);
}

Wiring Wiring::parallel(const Wiring& a, const Wiring& b)
{
    return joined(Kind::Parallel, a, b);
}

Wiring Wiring::from(const Tree& tree)
{
    Wiring w;
    w.add(tree, 0);
    w.index();
    return w;
}

Wiring Wiring::joined(Kind kind, const Wiring& a, const Wiring& b)
{
    Wiring w;
    w.nodes_.push_back(Node{kind, 0, {}, 0});
    for (const auto& [side, first_part] : {std::pair{&a, 0}, std::pair{&b, a.parts()}}) {
        const std::size_t offset = w.nodes_.size();
        w.nodes_[0].children.push_back(offset);
        for (std::size_t k = 0; k < side->nodes_.size(); ++k) {
            Node n = side->nodes_[k];
            n.part += first_part;
            n.parent = k == 0 ? 0 : n.parent + offset;
            for (auto& c : n.children) c += offset;
            w.nodes_.push_back(std::move(n));
        }
    }
    w.index();
    return w;
}

void Wiring::add(const Tree& tree, std::size_t parent)
{
    const std::size_t k = nodes_.size();
    nodes_.push_back(Node{tree.kind, tree.part, {}, parent});
    for (const Tree& child : tree.children) {
        nodes_[k].children.push_back(nodes_.size());
        add(child, k);
    }
}

void Wiring::index()
{
    int parts = 0;
    for (const Node& n : nodes_)
        if (n.kind == Kind::Part) parts = std::max(parts, n.part + 1);
    leaf_.assign(std::size_t(parts), 0);
    for (std::size_t k = 0; k < nodes_.size(); ++k)
        if (nodes_[k].kind == Kind::Part) leaf_[std::size_t(nodes_[k].part)] = k;
    path_.assign(leaf_.size(), {});
    for (std::size_t i = 0; i < leaf_.size(); ++i) {
        for (std::size_t k = leaf_[i]; k != 0; k = nodes_[k].parent) path_[i].insert(path_[i].begin(), k);
        path_[i].insert(path_[i].begin(), 0);
    }
    rises_with_.assign(leaf_.size(), std::vector<bool>(leaf_.size(), true));
    for (std::size_t i = 0; i < leaf_.size(); ++i)
        for (std::size_t j = 0; j < leaf_.size(); ++j) {
            if (i == j) continue;
            std::size_t d = 0;
            while (d + 1 < path_[i].size() && d + 1 < path_[j].size() && path_[i][d + 1] == path_[j][d + 1]) ++d;
            rises_with_[i][j] = nodes_[path_[i][d]].kind == Kind::Parallel;
        }
}

template <class Number>
void Wiring::resistances(const std::vector<Number>& values, std::vector<Number>& r) const
{
    r.resize(nodes_.size());
    for (std::size_t k = nodes_.size(); k-- > 0;) {
        const Node& n = nodes_[k];
        if (n.kind == Kind::Part) {
            r[k] = values[std::size_t(n.part)];
            continue;
        }
        r[k] = r[n.children[0]];
        for (std::size_t c = 1; c < n.children.size(); ++c) {
            if (n.kind == Kind::Series)
                r[k] += r[n.children[c]];
            else
                r[k] = finder::parallel(r[k], r[n.children[c]]);
        }
    }
}

template <class Number>
Number Wiring::resistance(const std::vector<Number>& values) const
{
    std::vector<Number> r;
    resistances(values, r);
    return r[0];
}

// The voltage across a part: the drive's voltage, shared out by every series
// node above the part in proportion to the branch that holds it.
template <class Number>
Number Wiring::voltage(int part, const std::vector<Number>& r, DriveKind kind, const Number& drive) const
{
    Number v = drive;
    if (kind == DriveKind::Through) v *= r[0];
    const auto& path = path_[std::size_t(part)];
    for (std::size_t d = 1; d < path.size(); ++d)
        if (nodes_[path[d - 1]].kind == Kind::Series) {
            v *= r[path[d]];
            v /= r[path[d - 1]];
        }
    return v;
}

// Why one corner of the other parts and one point of the part's own range
// give the exact maxima over the whole box of part values.
//
// (a) A subnetwork's resistance is nondecreasing in each of its parts: a
//     series sum and a parallel a·b/(a + b) are nondecreasing in a and in b.
// (b) The rest of the circuit acts on any subnetwork N as a source with an
//     internal resistance Rth, neither depending on N's parts; Rth is
//     infinite when a current drive flows through N with nothing beside it.
//     So the voltage across N, Vth·R_N/(R_N + Rth) or I·R_N, is
//     nondecreasing in R_N.
// (c) Take parts i ≠ j and their nearest common node N, with i in N's branch
//     A. Below A nothing depends on j: V_i = V_A × (a function of A's parts).
//     N parallel: V_A = V_N rises with R_N (b), which rises with j (a).
//     N series: V_A = V_N·R_A/R_N = Vth·R_A/(R_N + Rth) (or I·R_A), which
//     does not rise as j's branch grows. Either way V_i is monotone in j, in
//     a direction set by the wiring alone, never by the values.
// (d) So for any fixed R_i, V_i and P_i = V_i²/R_i are largest at one corner
//     c of the other parts (each at its top when its common node with i is
//     parallel, at its bottom when series): moving the parts there one at a
//     time never lowers them. The maximum over the box is therefore the
//     maximum over R_i with the others at c.
// (e) V_i rises with R_i (b): volts peak at c with R_i at its top.
// (f) At c, P_i = Vth²·R_i/(R_i + Rth)² rises up to R_i = Rth and falls
//     beyond, so over [lo_i, hi_i] it peaks at Rth clamped into the range
//     (at hi_i when Rth is infinite: P_i = I²·R_i).
template <class Number>
std::vector<PartStress<Number>> Wiring::worst_stress(const std::vector<PartRange<Number>>& ranges, DriveKind kind,
                                                     const std::type_identity_t<Number>& drive) const
{
    std::vector<PartStress<Number>> stress;
    stress.reserve(leaf_.size());
    std::vector<Number> values(leaf_.size()), r;
    for (std::size_t i = 0; i < leaf_.size(); ++i) {
        for (std::size_t j = 0; j < leaf_.size(); ++j) values[j] = rises_with_[i][j] ? ranges[j].hi : ranges[j].lo;
        resistances(values, r);
        PartStress<Number> s;
        s.volts = voltage(int(i), r, kind, drive);
        s.volts_at = values;

        // The resistance the rest presents to part i, from the drive down its path.
        std::optional<Number> rth;
        if (kind == DriveKind::Across) rth = Number(0);
        const auto& path = path_[i];
        for (std::size_t d = 1; d < path.size(); ++d) {
            const Node& n = nodes_[path[d - 1]];
            std::optional<Number> beside;
            for (std::size_t c : n.children) {
                if (c == path[d]) continue;
                if (!beside)
                    beside = r[c];
                else if (n.kind == Kind::Series)
                    *beside += r[c];
                else
                    beside = finder::parallel(*beside, r[c]);
            }
            if (n.kind == Kind::Series) {
                if (rth) *rth += *beside;
            } else {
                rth = rth ? finder::parallel(*rth, *beside) : *beside;
            }
        }
        const auto& range = ranges[i];
        Number best = range.hi;
        if (rth && *rth < range.hi) best = *rth < range.lo ? range.lo : *rth;
        Number v = s.volts;
        if (best != range.hi) {
            values[i] = best;
            resistances(values, r);
            v = voltage(int(i), r, kind, drive);
        }
        s.watts = v * v / best;
        s.watts_at = values;
        stress.push_back(std::move(s));
    }
    return stress;
}

template <class Number>
std::optional<PeakStress<Number>> Wiring::peak_stress(std::span<const Number> values, std::size_t rated, DriveKind kind,
                                                      const std::type_identity_t<Number>& drive) const
{
    const std::size_t n = nodes_.size();
    if (n > kQuickNodes) return std::nullopt;
    std::array<Number, kQuickNodes> r{}, v{};
    // Resistances from the leaves up (every node comes after its parent),
    // then voltages from the whole down.
    for (std::size_t k = n; k-- > 0;) {
        const Node& node = nodes_[k];
        if (node.kind == Kind::Part) {
            r[k] = values[std::size_t(node.part)];
            continue;
        }
        r[k] = r[node.children[0]];
        for (std::size_t c = 1; c < node.children.size(); ++c)
            r[k] = node.kind == Kind::Series ? Number(r[k] + r[node.children[c]])
                                             : Number(finder::parallel(r[k], r[node.children[c]]));
    }
    PeakStress<Number> peak{r[0], Number(0), Number(0)};
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t up = nodes_[k].parent;
        if (k == 0)
            v[0] = kind == DriveKind::Through ? Number(drive * r[0]) : Number(drive);
        else
            v[k] = nodes_[up].kind == Kind::Series ? Number(v[up] * r[k] / r[up]) : v[up];
        if (nodes_[k].kind != Kind::Part || std::size_t(nodes_[k].part) >= rated) continue;
        if (v[k] > peak.volts) peak.volts = v[k];
        const Number watts = v[k] * v[k] / r[k];
        if (watts > peak.watts) peak.watts = watts;
    }
    return peak;
}

template Exact Wiring::resistance(const std::vector<Exact>&) const;
template long double Wiring::resistance(const std::vector<long double>&) const;
template std::vector<PartStress<Exact>> Wiring::worst_stress(const std::vector<PartRange<Exact>>&, DriveKind,
                                                             const Exact&) const;
template std::vector<PartStress<long double>> Wiring::worst_stress(const std::vector<PartRange<long double>>&,
                                                                   DriveKind, const long double&) const;
template std::optional<PeakStress<Exact>> Wiring::peak_stress(std::span<const Exact>, std::size_t, DriveKind,
                                                              const Exact&) const;
template std::optional<PeakStress<double>> Wiring::peak_stress(std::span<const double>, std::size_t, DriveKind,
                                                               const double&) const;

}  // namespace ohmweave::finder
