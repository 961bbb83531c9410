#pragma once
// The exact best voltage dividers for a wanted ratio.
//
// A divider is a top leg R1 (input to output) and a bottom leg R2 (output to
// ground), each a network of one or two resistors (topologies 1–3); its ratio
// is R2 / (R1 + R2) and its total S = R1 + R2 must lie in [min_total, max_total].
//
// Ranking (one total order):
//   1. |ratio − wanted|;
//   2. fewer resistors in both legs together;
//   3. max(S/T, T/S) for the preferred total T;
//   4. R1's topology number, then R2's;
//   5. R1's values then R2's values (canonical order) as one list.
//
// No divider uses a value more often than its quantity allows.
//
// With a load RL from the output to ground, the ratio ranked is the loaded
// one, (R2 ‖ RL) / (R1 + R2 ‖ RL); the totals and their nearness stay on
// R1 + R2. A query's `accept` keeps out the dividers it refuses before the
// list is cut to `top`.
//
// The search gives the very list that trying every divider would give: leg
// totals sit in one sorted table, and for each bottom leg the top legs are
// visited outward from the total that would give the wanted ratio exactly
// (see divider.cpp for the bound that ends each side).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "finder/divider_spec.hpp"
#include "finder/exact.hpp"
#include "finder/input_error.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

inline constexpr int kMaxPartsPerLeg = 2;
// Two-part legs keep a table of n(n+1) + n legs; 3000 values (E192 over
// 1 mΩ … 1 TΩ has 2881) keep it near 150 MB.
inline constexpr std::size_t kMaxTwoPartLegValues = 3000;

struct DividerQuery {
    Exact ratio;  // wanted, strictly between 0 and 1
    int parts_per_leg = 1;
    Exact total{10000};  // the preferred total T
    Exact min_total{1000};
    Exact max_total{1000000};
    int top = 10;               // 1 … kMaxTop
    std::optional<Exact> load;  // RL, ohms
    // Only dividers whose ranked ratio lies within these (ends included).
    std::optional<Exact> min_ratio, max_ratio;
};

struct Divider;
// Whether a divider may be listed; asked only of one that would enter the list.
using DividerFilter = std::function<bool(const Divider&)>;
// A quick look at a divider's legs (R1's, R2's) before any exact work: false
// only for a divider the filter would refuse.
using DividerScreen = std::function<bool(const Network&, const Network&)>;

struct Divider {
    Network r1, r2;  // topologies 1–3, values in canonical order
    Exact r1_total, r2_total;
    Exact ratio;     // R2 / (R1 + R2), or with a load (R2 ‖ RL) / (R1 + R2 ‖ RL)
    Exact error;     // |ratio − wanted|
    Exact nearness;  // max(S/T, T/S)
};

// The ranking above.
bool divider_ranks_before(const Divider& a, const Divider& b);

// max(S/T, T/S).
Exact nearness(const Exact& total, const Exact& preferred);

// The divider of these legs, measured against the query.
Divider make_divider(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerQuery& q);

class DividerFinder {
public:
    // `values` ascending and unique, every one positive; `quantities` empty
    // (nothing limited) or one per value: how many parts of that value one
    // divider, both legs together, may use.
    explicit DividerFinder(std::vector<Exact> values, std::vector<Quantity> quantities = {});

    const std::vector<Exact>& values() const { return values_; }
    const std::vector<Quantity>& quantities() const { return quantities_; }

    // Builds the leg table for legs of up to `parts_per_leg` parts (done by find too).
    // Throws InputError when two-part legs are asked of too many values.
    void prepare(int parts_per_leg);

    // The first `q.top` dividers of the ranking that `accept` (when given)
    // takes; empty when none fits the window. `screen` (when given) saves
    // the exact work on dividers it rules out.
    std::vector<Divider> find(const DividerQuery& q, const DividerFilter& accept = {},
                              const DividerScreen& screen = {});

    // The first `q.top` dividers by the larger margin in `spec`'s Vout window
    // (finder/divider_spec.hpp), then by the ranking, among those `accept`
    // takes; `accept` must refuse every divider outside the window. `seed`:
    // dividers `accept` takes, for a start (the nearer the best, the quicker).
    std::vector<Divider> by_margin(const DividerQuery& q, const DividerSpec& spec, std::vector<Divider> seed,
                                   const DividerFilter& accept, const DividerScreen& screen = {});

    // Every divider whose ratio lies within `bound` (≥ 0) of the wanted one
    // and whose total fits the window, in the ranking's order (q.top unused);
    // `accept` and `screen` as for find.
    std::vector<Divider> within(const DividerQuery& q, const Exact& bound, const DividerFilter& accept = {},
                                const DividerScreen& screen = {});

    // One leg of the table: its network's values and topology.
    struct Leg {
        std::uint32_t a;
        std::uint16_t b;  // two-part legs only, whose values number at most kMaxTwoPartLegValues
        Topology topology;
    };

private:
    std::vector<Exact> values_;
    std::vector<Quantity> quantities_;
    std::vector<double> approx_;
    // Legs ascending by approximate total; totals apart, for a denser scan.
    struct LegTable {
        std::vector<double> totals;
        std::vector<Leg> legs;
    };
    LegTable singles_, all_legs_;
};

}  // namespace ohmweave::finder
