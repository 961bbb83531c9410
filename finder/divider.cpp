#include "finder/divider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "finder/input_error.hpp"
#include "finder/search.hpp"

namespace ohmweave::finder {
namespace {

// Every approximate total, ratio and nearness here is within a few units in
// the last place (about 1e-15 relative) of the exact one; this margin is a
// thousand times wider.
constexpr double kMargin = 1e-12;

int leg_parts(Topology t)
{
    return t == Topology::Single ? 1 : 2;
}

Network network_of(const DividerFinder::Leg& leg)
{
    return Network{leg.topology, {leg.a, leg.b, 0}};
}

// Why each walk below may stop early, and why the list stays exact.
//
// Fix the bottom leg, total b. The ratio f(a) = b / (a + b) falls strictly as
// the top leg's total a grows, and f(a*) = w for a* = b (1 − w) / w. So for
// a ≤ a' ≤ a*, f(a) ≥ f(a') ≥ w and |f(a) − w| ≥ |f(a') − w|; likewise for
// a* ≤ a' ≤ a. Walking the table of leg totals away from a* on either side,
// the error never falls.
//
// The table is sorted by approximate totals, off by at most a few units in
// the last place (u ≈ 1e-16 relative); two legs can thus be met out of exact
// order only when their totals differ by under 8u relative, and then their
// ratios differ by under b·8u·a / (a + b)² ≤ 2u. Once the list is full and a
// side meets a leg whose approximate error exceeds the worst listed error by
// more than kMargin·(ratio + wanted) — hundreds of times the rounding of
// either error — that leg's exact error is above the worst's, and so is every
// later leg's on that side (at most 2u less than some leg already met there).
// A larger error ranks after the worst whatever the other keys say, and the
// worst only gets better as the search goes on, so nothing skipped could
// have entered the list. Legs whose errors come within the margin of the
// worst's are decided on exact values.
class Search {
public:
    Search(const std::vector<Exact>& values, const std::vector<Quantity>& quantities, const std::vector<double>& totals,
           const std::vector<DividerFinder::Leg>& legs, const DividerQuery& q)
        : values_(values),
          quantities_(quantities),
          totals_(totals),
          legs_(legs),
          q_(q),
          w_(nearest_double(q.ratio)),
          t_(nearest_double(q.total)),
          min_(nearest_double(q.min_total)),
          max_(nearest_double(q.max_total)),
          top_(std::size_t(q.top))
    {
    }

    // A search that keeps every divider within `bound` of the wanted ratio:
    // the bound stands for a full list's worst error from the start.
    Search(const std::vector<Exact>& values, const std::vector<Quantity>& quantities, const std::vector<double>& totals,
           const std::vector<DividerFinder::Leg>& legs, const DividerQuery& q, const Exact& bound)
        : Search(values, quantities, totals, legs, q)
    {
        bound_ = &bound;
        worst_error_ = nearest_double(bound);
    }

    // Offers the divider of top leg i and bottom leg j; false once the error
    // proves that no leg further from the ratio's crossing can enter.
    bool visit(std::size_t i, std::size_t j)
    {
        const double a = totals_[i], b = totals_[j], s = a + b;
        const double r = b / s, e = std::fabs(r - w_), margin = kMargin * (r + w_);
        if (full() && e > worst_error_ + margin) return false;
        if (s < min_ * (1 - kMargin) || s > max_ * (1 + kMargin) || !fits(legs_[i], legs_[j])) return true;
        if (full() && e >= worst_error_ - margin) {
            // A tie on the error, as far as doubles tell. When the worst hits
            // the ratio exactly, only an exact hit with better later keys can
            // enter, and the later keys usually settle that in doubles.
            const int parts = leg_parts(legs_[i].topology) + leg_parts(legs_[j].topology);
            const double near = std::max(s / t_, t_ / s);
            const bool later_keys_worse =
                parts > worst_parts_ || (parts == worst_parts_ && near > worst_nearness_ * (1 + kMargin));
            if (later_keys_worse && worst_is_exact_hit_) return true;
        }
        offer(make_divider(network_of(legs_[i]), network_of(legs_[j]), values_, q_));
        return true;
    }

    // Whether a divider of this approximate ratio could no longer enter the list.
    bool misses(double r) const { return full() && std::fabs(r - w_) > worst_error_ + kMargin * (r + w_); }

    std::vector<Divider> take()
    {
        if (bound_) std::sort(results_.begin(), results_.end(), divider_ranks_before);
        return std::move(results_);
    }

private:
    bool full() const { return bound_ || results_.size() == top_; }

    // Whether the two legs together keep to the quantities.
    bool fits(const DividerFinder::Leg& top, const DividerFinder::Leg& bottom) const
    {
        if (quantities_.empty()) return true;
        std::array<std::uint32_t, 4> parts{top.a, top.b};
        const auto n1 = std::size_t(leg_parts(top.topology)), n2 = std::size_t(leg_parts(bottom.topology));
        parts[n1] = bottom.a;
        parts[n1 + 1] = bottom.b;
        return within_quantities(std::span(parts.data(), n1 + n2), quantities_);
    }

    void offer(Divider d)
    {
        if (d.r1_total + d.r2_total < q_.min_total || d.r1_total + d.r2_total > q_.max_total) return;
        if (bound_) {
            if (d.error <= *bound_) results_.push_back(std::move(d));
            return;
        }
        if (full() && !divider_ranks_before(d, results_.back())) return;
        results_.insert(std::upper_bound(results_.begin(), results_.end(), d, divider_ranks_before), std::move(d));
        if (results_.size() > top_) results_.pop_back();
        if (full()) {
            const Divider& worst = results_.back();
            worst_error_ = nearest_double(worst.error);
            worst_is_exact_hit_ = sign(worst.error) == 0;
            worst_parts_ = part_count(worst.r1.topology) + part_count(worst.r2.topology);
            worst_nearness_ = nearest_double(worst.nearness);
        }
    }

    const std::vector<Exact>& values_;
    const std::vector<Quantity>& quantities_;
    const std::vector<double>& totals_;
    const std::vector<DividerFinder::Leg>& legs_;
    const DividerQuery& q_;
    double w_, t_, min_, max_;
    std::size_t top_;
    const Exact* bound_ = nullptr;
    std::vector<Divider> results_;
    double worst_error_ = 0, worst_nearness_ = 0;
    int worst_parts_ = 0;
    bool worst_is_exact_hit_ = false;
};

struct Entry {
    double total;
    DividerFinder::Leg leg;
};

void sort_into(std::vector<Entry> entries, std::vector<double>& totals, std::vector<DividerFinder::Leg>& legs)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.total < y.total; });
    totals.clear();
    legs.clear();
    totals.reserve(entries.size());
    legs.reserve(entries.size());
    for (const auto& e : entries) {
        totals.push_back(e.total);
        legs.push_back(e.leg);
    }
}

// Takes bottom legs, and for each the top legs, outward as far as the
// search's bounds allow, offering each divider to it.
std::vector<Divider> walk(Search& search, const std::vector<double>& t, const DividerQuery& q)
{
    const std::size_t n = t.size();
    const double w = nearest_double(q.ratio), min = nearest_double(q.min_total), max = nearest_double(q.max_total);
    const double slack = kMargin * max;
    if (n == 0 || q.min_total > q.max_total) return {};
    // Bottom legs are taken outward from the one of a divider near the
    // preferred total, whose best partners fill the list with good dividers
    // early, so that later legs mostly end at their first look. On each side
    // the three bounds on the top leg (the crossing a*, the window's two
    // ends) move one way only, so finding them costs O(n) in all.
    const auto first_not_below = [&](std::size_t& p, double bound) {
        while (p > 0 && t[p - 1] >= bound) --p;
        while (p < n && t[p] < bound) ++p;
    };
    const auto first_above = [&](std::size_t& p, double bound) {
        while (p > 0 && t[p - 1] > bound) --p;
        while (p < n && t[p] <= bound) ++p;
    };
    std::size_t crossing = 0, lo = 0, hi = 0;
    const auto bottom_leg = [&](std::size_t j) {
        const double b = t[j];
        first_not_below(crossing, b * (1 - w) / w);
        first_not_below(lo, min - b - slack);
        first_above(hi, max - b + slack);
        if (lo >= hi) return;
        const std::size_t start = std::clamp(crossing, lo, hi);
        for (std::size_t i = start; i < hi && search.visit(i, j); ++i) {
        }
        for (std::size_t i = start; i > lo && search.visit(i - 1, j); --i) {
        }
    };
    std::size_t middle = 0;
    first_not_below(middle, w * nearest_double(q.total));
    // A bottom leg b gives ratios b/S with S within the window, so from
    // b/max to b/min; once that range misses the list on one side, so do all
    // legs further out on that side.
    for (std::size_t j = middle; j < n && !(t[j] / max > w && search.misses(t[j] / max)); ++j) bottom_leg(j);
    for (std::size_t j = middle; j-- > 0 && !(t[j] / min < w && search.misses(t[j] / min));) bottom_leg(j);
    return search.take();
}

}  // namespace

Exact nearness(const Exact& total, const Exact& preferred)
{
    return total >= preferred ? Exact(total / preferred) : Exact(preferred / total);
}

Divider make_divider(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerQuery& q)
{
    Divider d{r1, r2, total(r1, values), total(r2, values), 0, 0, 0};
    const Exact s = d.r1_total + d.r2_total;
    d.ratio = d.r2_total / s;
    d.error = abs(d.ratio - q.ratio);
    d.nearness = nearness(s, q.total);
    return d;
}

bool divider_ranks_before(const Divider& a, const Divider& b)
{
    if (const int c = compare(a.error, b.error); c != 0) return c < 0;
    const int pa = part_count(a.r1.topology) + part_count(a.r2.topology);
    const int pb = part_count(b.r1.topology) + part_count(b.r2.topology);
    if (pa != pb) return pa < pb;
    if (const int c = compare(a.nearness, b.nearness); c != 0) return c < 0;
    if (a.r1.topology != b.r1.topology) return a.r1.topology < b.r1.topology;
    if (a.r2.topology != b.r2.topology) return a.r2.topology < b.r2.topology;
    // Equal topologies: both value lists have the same length.
    const auto n1 = std::size_t(part_count(a.r1.topology)), n2 = std::size_t(part_count(a.r2.topology));
    std::array<std::uint32_t, 4> la{}, lb{};
    std::copy_n(a.r1.index.begin(), n1, la.begin());
    std::copy_n(a.r2.index.begin(), n2, la.begin() + std::ptrdiff_t(n1));
    std::copy_n(b.r1.index.begin(), n1, lb.begin());
    std::copy_n(b.r2.index.begin(), n2, lb.begin() + std::ptrdiff_t(n1));
    return la < lb;
}

DividerFinder::DividerFinder(std::vector<Exact> values, std::vector<Quantity> quantities)
    : values_(std::move(values)), quantities_(std::move(quantities))
{
    std::vector<Entry> singles;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        approx_.push_back(nearest_double(values_[i]));
        singles.push_back({approx_.back(), {std::uint32_t(i), 0, Topology::Single}});
    }
    sort_into(std::move(singles), singles_.totals, singles_.legs);
}

void DividerFinder::prepare(int parts_per_leg)
{
    if (parts_per_leg < 2 || !all_legs_.legs.empty()) return;
    const std::size_t n = values_.size();
    if (n > kMaxTwoPartLegValues)
        throw InputError("two-part legs are searched among at most " + std::to_string(kMaxTwoPartLegValues) +
                         " values, not " + std::to_string(n));
    std::vector<Entry> legs;
    legs.reserve(n * (n + 1) + n);
    for (std::size_t i = 0; i < n; ++i) {
        legs.push_back({approx_[i], {std::uint32_t(i), 0, Topology::Single}});
        for (std::size_t j = i; j < n; ++j) {
            const double x = approx_[i], y = approx_[j];
            legs.push_back({series(x, y), {std::uint32_t(i), std::uint16_t(j), Topology::Series2}});
            legs.push_back({parallel(x, y), {std::uint32_t(i), std::uint16_t(j), Topology::Parallel2}});
        }
    }
    sort_into(std::move(legs), all_legs_.totals, all_legs_.legs);
}

std::vector<Divider> DividerFinder::find(const DividerQuery& q)
{
    prepare(q.parts_per_leg);
    const LegTable& table = q.parts_per_leg >= 2 ? all_legs_ : singles_;
    Search search(values_, quantities_, table.totals, table.legs, q);
    return walk(search, table.totals, q);
}

std::vector<Divider> DividerFinder::within(const DividerQuery& q, const Exact& bound)
{
    prepare(q.parts_per_leg);
    const LegTable& table = q.parts_per_leg >= 2 ? all_legs_ : singles_;
    Search search(values_, quantities_, table.totals, table.legs, q, bound);
    return walk(search, table.totals, q);
}

}  // namespace ohmweave::finder
