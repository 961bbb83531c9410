#include "finder/divider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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

// Whether the two legs together keep to the quantities.
bool legs_within_quantities(const DividerFinder::Leg& top, const DividerFinder::Leg& bottom,
                            const std::vector<Quantity>& quantities)
{
    if (quantities.empty()) return true;
    std::array<std::uint32_t, 4> parts{top.a, top.b};
    const auto n1 = std::size_t(leg_parts(top.topology)), n2 = std::size_t(leg_parts(bottom.topology));
    parts[n1] = bottom.a;
    parts[n1 + 1] = bottom.b;
    return within_quantities(std::span(parts.data(), n1 + n2), quantities);
}

// A bottom leg's approximate total beside the load (0: none): R2 ‖ RL.
double loaded(double bottom, double load)
{
    return load > 0 ? bottom * load / (bottom + load) : bottom;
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
//
// A load changes none of this: b is then R2 ‖ RL, which rises with R2, and
// b / (a + b) still falls as a grows. A filter only ever turns dividers
// away, so the worst listed is no better than without it and every bound
// above still holds; a screen turns away only dividers the filter would,
// before their exact work, and so changes nothing of the list.
class Search {
public:
    Search(const std::vector<Exact>& values, const std::vector<Quantity>& quantities, const std::vector<double>& totals,
           const std::vector<DividerFinder::Leg>& legs, const DividerQuery& q, const DividerFilter& accept,
           const DividerScreen& screen)
        : values_(values),
          quantities_(quantities),
          totals_(totals),
          legs_(legs),
          q_(q),
          accept_(accept),
          screen_(screen),
          load_(q.load ? nearest_double(*q.load) : 0),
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
           const std::vector<DividerFinder::Leg>& legs, const DividerQuery& q, const DividerFilter& accept,
           const DividerScreen& screen, const Exact& bound)
        : Search(values, quantities, totals, legs, q, accept, screen)
    {
        bound_ = &bound;
        worst_error_ = nearest_double(bound);
    }

    // Offers the divider of top leg i and bottom leg j; false once the error
    // proves that no leg further from the ratio's crossing can enter.
    bool visit(std::size_t i, std::size_t j)
    {
        const double a = totals_[i], b = loaded(totals_[j], load_), s = a + totals_[j];
        const double r = b / (a + b), e = std::fabs(r - w_), margin = kMargin * (r + w_);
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
        const Network r1 = network_of(legs_[i]), r2 = network_of(legs_[j]);
        // One the screen rules out would be refused if offered.
        if (screen_ && !screen_(r1, r2)) return true;
        offer(make_divider(r1, r2, values_, q_));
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
        return legs_within_quantities(top, bottom, quantities_);
    }

    void offer(Divider d)
    {
        if (d.r1_total + d.r2_total < q_.min_total || d.r1_total + d.r2_total > q_.max_total) return;
        if ((q_.min_ratio && d.ratio < *q_.min_ratio) || (q_.max_ratio && d.ratio > *q_.max_ratio)) return;
        if (bound_) {
            if (d.error <= *bound_ && (!accept_ || accept_(d))) results_.push_back(std::move(d));
            return;
        }
        if (full() && !divider_ranks_before(d, results_.back())) return;
        if (accept_ && !accept_(d)) return;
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
    const DividerFilter& accept_;
    const DividerScreen& screen_;
    double load_, w_, t_, min_, max_;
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

// The first place from p in the ascending totals t not below (or above)
// `bound`. A walk moves each bound mostly one way, so it costs O(n) in all.
void first_not_below(const std::vector<double>& t, std::size_t& p, double bound)
{
    while (p > 0 && t[p - 1] >= bound) --p;
    while (p < t.size() && t[p] < bound) ++p;
}

void first_above(const std::vector<double>& t, std::size_t& p, double bound)
{
    while (p > 0 && t[p - 1] > bound) --p;
    while (p < t.size() && t[p] <= bound) ++p;
}

// The query's bounds in doubles, for the walks over the legs; each divider
// they let through is checked exactly afterwards.
struct Bounds {
    double min, max, slack, load, ratio_lo, ratio_hi;
};

Bounds bounds_of(const DividerQuery& q)
{
    const double max = nearest_double(q.max_total);
    return {nearest_double(q.min_total),
            max,
            kMargin * max,
            q.load ? nearest_double(*q.load) : 0,
            q.min_ratio ? nearest_double(*q.min_ratio) : 0,
            q.max_ratio ? nearest_double(*q.max_ratio) : 1};
}

// The top legs a bottom leg b (b' with the load) may take, widened past any
// rounding: within the total's window and, as a top leg a gives the ratio
// b' / (a + b'), within the ratio's bounds for a from b' (1 − hi) / hi to
// b' (1 − lo) / lo.
std::array<double, 2> top_legs(const DividerQuery& q, const Bounds& d, double b, double bp)
{
    double from = d.min - b - d.slack, to = d.max - b + d.slack;
    if (q.max_ratio) from = std::max(from, bp * (1 - d.ratio_hi) / d.ratio_hi * (1 - kMargin));
    if (q.min_ratio && d.ratio_lo > 0) to = std::min(to, bp * (1 - d.ratio_lo) / d.ratio_lo * (1 + kMargin));
    return {from, to};
}

// Takes bottom legs, and for each the top legs, outward as far as the
// search's bounds allow, offering each divider to it.
std::vector<Divider> walk(Search& search, const std::vector<double>& t, const DividerQuery& q)
{
    const std::size_t n = t.size();
    const double w = nearest_double(q.ratio);
    const Bounds d = bounds_of(q);
    const double min = d.min, max = d.max, load = d.load;
    if (n == 0 || q.min_total > q.max_total) return {};
    // Bottom legs are taken outward from the one of a divider near the
    // preferred total, whose best partners fill the list with good dividers
    // early, so that later legs mostly end at their first look. On each side
    // the three bounds on the top leg (the crossing a*, the window's two
    // ends) move one way only, so finding them costs O(n) in all.
    std::size_t crossing = 0, lo = 0, hi = 0;
    const auto bottom_leg = [&](std::size_t j) {
        const double b = t[j], bp = loaded(b, load);
        first_not_below(t, crossing, bp * (1 - w) / w);
        const auto [from, to] = top_legs(q, d, b, bp);
        first_not_below(t, lo, from);
        first_above(t, hi, to);
        if (lo >= hi) return;
        const std::size_t start = std::clamp(crossing, lo, hi);
        for (std::size_t i = start; i < hi && search.visit(i, j); ++i) {
        }
        for (std::size_t i = start; i > lo && search.visit(i - 1, j); --i) {
        }
    };
    std::size_t middle = 0;
    first_not_below(t, middle, w * nearest_double(q.total));
    // A bottom leg b gives ratios b/S with S within the window, so from
    // b/max to b/min; once that range misses the list on one side, so do all
    // legs further out on that side. With a load, b' = b ‖ RL and the top
    // leg S − b: from b'/(max − b + b') to b'/(min − b + b'), both rising
    // with b (b − b' does), or up to 1 when the top leg may be near 0.
    const auto lowest = [&](double b) { return load > 0 ? loaded(b, load) / (max - b + loaded(b, load)) : b / max; };
    const auto highest = [&](double b) {
        if (load <= 0) return b / min;
        const double d = min - b + loaded(b, load);
        return d > 0 ? loaded(b, load) / d : 1.0;
    };
    const auto above_all = [&](double b) {
        const double r = lowest(b);
        return (r > w && search.misses(r)) || (q.max_ratio && r > d.ratio_hi * (1 + kMargin));
    };
    const auto below_all = [&](double b) {
        const double r = highest(b);
        return (r < w && search.misses(r)) || (q.min_ratio && r < d.ratio_lo * (1 - kMargin));
    };
    for (std::size_t j = middle; j < n && !above_all(t[j]); ++j) bottom_leg(j);
    for (std::size_t j = middle; j-- > 0 && !below_all(t[j]);) bottom_leg(j);
    return search.take();
}

// A divider's margin in its Vout window, in doubles, for a bottom leg whose
// R2' = R2 ‖ RL spans [b1, b2] and a top leg of total a. The ends of the
// guaranteed range lie at corners of the box of tolerances
// (finder/divider_spec.cpp); here they are the same corners:
//   Vin:  lo = Vin lo · b1 / (a (1 + t) + b1),  hi = Vin hi · b2 / (a (1 − t) + b2)
//   Vref: lo = Vref lo + a · k with k = (1 ∓ t)(Vref lo / b2 − I), whichever is less,
//         hi = Vref hi + a (1 + t)(Vref hi / b1 + I)
// Each end is monotone in a, so the top legs of margin m or more make one
// interval of totals, which `tops` gives, widened past any rounding.
class MarginModel {
public:
    explicit MarginModel(const DividerSpec& spec)
        : t_(nearest_double(spec.tolerance_percent / 100)),
          vin_(spec.vin.has_value()),
          lo_(nearest_double(spec.vin ? Exact(*spec.vin * (1 - spec.vin_tolerance_percent / 100))
                                      : Exact(*spec.vref * (1 - spec.vref_tolerance_percent / 100)))),
          hi_(nearest_double(spec.vin ? Exact(*spec.vin * (1 + spec.vin_tolerance_percent / 100))
                                      : Exact(*spec.vref * (1 + spec.vref_tolerance_percent / 100)))),
          current_(nearest_double(spec.feedback_current)),
          load_(spec.load ? nearest_double(*spec.load) : 0)
    {
        if (spec.vout_min) vmin_ = nearest_double(*spec.vout_min);
        if (spec.vout_max) vmax_ = nearest_double(*spec.vout_max);
        // Far above the rounding of any figure here, far below any margin that tells dividers apart.
        slack_ = 1e-9 * (hi_ + vmin_.value_or(0) + vmax_.value_or(0));
    }

    // R2' at the bottom and the top of R2's tolerance.
    std::array<double, 2> bottom(double r2) const
    {
        return {loaded(r2 * (1 - t_), load_), loaded(r2 * (1 + t_), load_)};
    }

    // Whether a top leg of total a may give margin m or more.
    bool may_reach(double a, const std::array<double, 2>& b, double m) const { return margin(a, b) >= m - slack_; }

    // Top-leg totals whose margin may be m or more: [from, to], empty when from > to.
    std::array<double, 2> tops(double m, const std::array<double, 2>& b) const;

    // An upper bound on the margin of every top leg of total within
    // [a1, a2], which picks the bottom legs to try first. Each end of the
    // range is monotone in a, so each distance to the window peaks at a1 or
    // at a2, and the margin, the smaller distance, is at most either peak.
    double most(double a1, double a2, const std::array<double, 2>& b) const
    {
        const auto e1 = ends(a1, b), e2 = ends(a2, b);
        double m = std::numeric_limits<double>::infinity();
        if (vmin_) m = std::max(e1[0], e2[0]) - *vmin_;
        if (vmax_) m = std::min(m, *vmax_ - std::min(e1[1], e2[1]));
        return m;
    }

private:
    // The guaranteed range's ends for a top leg of total a.
    std::array<double, 2> ends(double a, const std::array<double, 2>& b) const
    {
        if (vin_) return {lo_ * b[0] / (a * (1 + t_) + b[0]), hi_ * b[1] / (a * (1 - t_) + b[1])};
        return {lo_ + a * slope(b[1]), hi_ + a * (1 + t_) * (hi_ / b[0] + current_)};
    }

    double margin(double a, const std::array<double, 2>& b) const
    {
        const auto [lo, hi] = ends(a, b);
        double m = std::numeric_limits<double>::infinity();
        if (vmin_) m = lo - *vmin_;
        if (vmax_) m = std::min(m, *vmax_ - hi);
        return m;
    }

    // The bottom end's slope in the top leg's total.
    double slope(double b2) const
    {
        const double s = lo_ / b2 - current_;
        return s >= 0 ? (1 - t_) * s : (1 + t_) * s;
    }

    double t_;
    bool vin_;
    double lo_, hi_;  // Vin's or Vref's ends
    double current_, load_;
    std::optional<double> vmin_, vmax_;
    double slack_;
};

std::array<double, 2> MarginModel::tops(double m, const std::array<double, 2>& b) const
{
    m -= slack_;
    double from = 0, to = std::numeric_limits<double>::infinity();
    const std::array<double, 2> none{1, 0};
    if (vin_) {
        if (vmin_) {
            const double c = *vmin_ + m;
            if (c >= lo_) return none;
            if (c > 0) to = b[0] * (lo_ - c) / (c * (1 + t_));
        }
        if (vmax_) {
            const double d = *vmax_ - m;
            if (d <= 0) return none;
            if (d < hi_) from = b[1] * (hi_ - d) / (d * (1 - t_));
        }
    } else {
        if (vmax_) {
            const double d = *vmax_ - m;
            if (d < hi_) return none;
            to = (d - hi_) / ((1 + t_) * (hi_ / b[0] + current_));
        }
        if (vmin_) {
            const double c = *vmin_ + m, k = slope(b[1]);
            if (k > 0)
                from = std::max(from, (c - lo_) / k);
            else if (k < 0)
                to = std::min(to, (lo_ - c) / -k);
            else if (c > lo_)
                return none;
        }
    }
    return {from * (1 - kMargin), to * (1 + kMargin)};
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
    const Exact bottom = q.load ? parallel(d.r2_total, *q.load) : d.r2_total;
    d.ratio = bottom / (d.r1_total + bottom);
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

std::vector<Divider> DividerFinder::find(const DividerQuery& q, const DividerFilter& accept,
                                         const DividerScreen& screen)
{
    prepare(q.parts_per_leg);
    const LegTable& table = q.parts_per_leg >= 2 ? all_legs_ : singles_;
    Search search(values_, quantities_, table.totals, table.legs, q, accept, screen);
    return walk(search, table.totals, q);
}

// Why the list is exact: with the list full, its last margin m can only
// rise, and a divider that could still enter has margin m or more (a tie on
// m enters by the ranking). For each bottom leg those lie among the top legs
// MarginModel::tops(m) gives, a superset by the slack; every such divider is
// decided exactly. Before the list is full, m is 0: every divider in the window.
// The order in which bottom legs are taken only decides how soon m rises,
// never the list: the ranking is total, and the list is its first q.top
// among the dividers that pass.
std::vector<Divider> DividerFinder::by_margin(const DividerQuery& q, const DividerSpec& spec, std::vector<Divider> seed,
                                              const DividerFilter& accept, const DividerScreen& screen)
{
    prepare(q.parts_per_leg);
    const LegTable& table = q.parts_per_leg >= 2 ? all_legs_ : singles_;
    const auto& t = table.totals;
    const std::size_t n = t.size(), top = std::size_t(q.top);
    const MarginModel model(spec);
    struct Entry {
        Exact margin;
        Divider divider;
    };
    const auto before = [](const Entry& a, const Entry& b) {
        if (const int c = compare(a.margin, b.margin); c != 0) return c > 0;
        return divider_ranks_before(a.divider, b.divider);
    };
    std::vector<Entry> list;
    double least = 0;  // the margin the list's last has, once it is full
    const auto offer = [&](Divider d) {
        Entry e{*evaluate_divider(d.r1_total, d.r2_total, spec).margin, std::move(d)};
        if (list.size() == top && !before(e, list.back())) return;
        for (const auto& x : list)
            if (x.divider.r1 == e.divider.r1 && x.divider.r2 == e.divider.r2) return;
        if (!accept(e.divider)) return;
        list.insert(std::upper_bound(list.begin(), list.end(), e, before), std::move(e));
        if (list.size() > top) list.pop_back();
        if (list.size() == top) least = nearest_double(list.back().margin);
    };
    for (auto& d : seed) offer(std::move(d));
    if (n == 0 || q.min_total > q.max_total) return {};

    const Bounds d = bounds_of(q);
    // The top legs of bottom leg j that may give margin m or more: [from, to].
    const auto tops = [&](std::size_t j, const std::array<double, 2>& spread, double m) {
        const auto range = model.tops(m, spread);
        const auto legs = top_legs(q, d, t[j], loaded(t[j], d.load));
        return std::array<double, 2>{std::max(range[0], legs[0]), std::min(range[1], legs[1])};
    };
    // Offers every divider of bottom leg j and a top leg in [from, to) that
    // may reach the list.
    const auto try_legs = [&](std::size_t j, const std::array<double, 2>& spread, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (!model.may_reach(t[i], spread, least)) continue;
            if (!legs_within_quantities(table.legs[i], table.legs[j], quantities_)) continue;
            const Network r1 = network_of(table.legs[i]), r2 = network_of(table.legs[j]);
            if (screen && !screen(r1, r2)) continue;
            Divider d = make_divider(r1, r2, values_, q);
            const Exact s = d.r1_total + d.r2_total;
            if (s < q.min_total || s > q.max_total) continue;
            if ((q.min_ratio && d.ratio < *q.min_ratio) || (q.max_ratio && d.ratio > *q.max_ratio)) continue;
            offer(std::move(d));
        }
    };
    // Walks the bottom legs in ascending order, calling each(j, spread,
    // from, to) with its top legs for the margin so far: for one margin the
    // interval's ends rise with R2, so the two ends walk mostly one way.
    const auto walk_bottoms = [&](const auto& each) {
        std::size_t lo = 0, hi = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const auto spread = model.bottom(t[j]);
            const auto [from, to] = tops(j, spread, least);
            if (from > to) continue;
            first_not_below(t, lo, from);
            first_above(t, hi, to);
            if (lo < hi) each(j, spread, lo, hi);
        }
    };
    // First the few bottom legs whose top legs may give the most: they fill
    // the list with large margins, so that the full walk after them lets few
    // dividers through to the exact work. Where the margin rises with the
    // total (as a load makes it), the ascending walk alone would meet ever
    // larger margins and let nearly every divider in.
    struct Bottom {
        double most;
        std::size_t j;
    };
    const auto more = [](const Bottom& x, const Bottom& y) {
        return x.most > y.most || (x.most == y.most && x.j < y.j);
    };
    std::vector<Bottom> best;  // a heap, the least promising on top
    const std::size_t few = 4 * top;
    walk_bottoms([&](std::size_t j, const std::array<double, 2>& spread, std::size_t lo, std::size_t hi) {
        best.push_back({model.most(t[lo], t[hi - 1], spread), j});
        std::push_heap(best.begin(), best.end(), more);
        if (best.size() > few) {
            std::pop_heap(best.begin(), best.end(), more);
            best.pop_back();
        }
    });
    std::sort_heap(best.begin(), best.end(), more);
    std::vector<bool> done(n);
    for (const Bottom& leg : best) {
        const auto spread = model.bottom(t[leg.j]);
        const auto [from, to] = tops(leg.j, spread, least);
        const auto first = std::lower_bound(t.begin(), t.end(), from);
        const auto last = std::upper_bound(first, t.end(), to);
        try_legs(leg.j, spread, std::size_t(first - t.begin()), std::size_t(last - t.begin()));
        done[leg.j] = true;
    }
    // Then every other bottom leg.
    walk_bottoms([&](std::size_t j, const std::array<double, 2>& spread, std::size_t lo, std::size_t hi) {
        if (!done[j]) try_legs(j, spread, lo, hi);
    });
    std::vector<Divider> found;
    found.reserve(list.size());
    for (auto& e : list) found.push_back(std::move(e.divider));
    return found;
}

std::vector<Divider> DividerFinder::within(const DividerQuery& q, const Exact& bound, const DividerFilter& accept,
                                           const DividerScreen& screen)
{
    prepare(q.parts_per_leg);
    const LegTable& table = q.parts_per_leg >= 2 ? all_legs_ : singles_;
    Search search(values_, quantities_, table.totals, table.legs, q, accept, screen, bound);
    return walk(search, table.totals, q);
}

}  // namespace ohmweave::finder
