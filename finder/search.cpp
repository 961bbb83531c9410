#include "finder/search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "finder/input_error.hpp"

namespace ohmweave::finder {
namespace {

constexpr SearchNumber kInfinity = std::numeric_limits<SearchNumber>::infinity();

// Every approximate total here is within a few units in the last place of
// the exact one (at most about a dozen roundings); this margin is far wider.
constexpr SearchNumber kMargin = 64 * std::numeric_limits<SearchNumber>::epsilon();

// The one place that refuses a search too large for its tables or its time.
[[noreturn]] void refuse_size(const char* parts, std::size_t limit, std::size_t n)
{
    throw InputError(std::string(parts) + " networks are searched among at most " + std::to_string(limit) +
                     " values, not " + std::to_string(n));
}

// First index in [lo, hi) that is not below (hi if none): `below` holds
// for a prefix. Gallops from a hint, since successive rows move the crossing
// only a little and a good guess puts it within a step or two.
template <class Below>
std::size_t crossing(std::size_t lo, std::size_t hi, std::size_t hint, Below below)
{
    std::size_t a = lo, b = hi;  // below before a, not below from b on
    hint = std::clamp(hint, lo, hi);
    if (hint == hi && hint > lo && below(hint - 1)) return hint;
    if (hint == hi || !below(hint)) {
        b = hint == hi ? hint - 1 : hint;
        for (std::size_t step = 1; a < b; step <<= 1) {
            const std::size_t c = b - a >= step ? b - step : a;
            if (below(c)) {
                a = c + 1;
                break;
            }
            b = c;
        }
    } else {
        a = hint + 1;
        for (std::size_t step = 1; a < b; step <<= 1) {
            const std::size_t c = std::min(a + step - 1, b - 1);
            if (!below(c)) {
                b = c;
                break;
            }
            a = c + 1;
        }
    }
    while (a < b) {
        const std::size_t m = a + (b - a) / 2;
        if (below(m))
            a = m + 1;
        else
            b = m;
    }
    return a;
}

// First index in [lo, hi) where `holds` (false … false true … true), hi if none.
template <class Holds>
std::size_t first_where(std::size_t lo, std::size_t hi, Holds holds)
{
    while (lo < hi) {
        const std::size_t m = lo + (hi - lo) / 2;
        if (holds(m))
            hi = m;
        else
            lo = m + 1;
    }
    return lo;
}

std::size_t first_not_below(const std::vector<SearchNumber>& totals, SearchNumber x)
{
    return std::size_t(std::lower_bound(totals.begin(), totals.end(), x) - totals.begin());
}
std::size_t first_above(const std::vector<SearchNumber>& totals, SearchNumber x)
{
    return std::size_t(std::upper_bound(totals.begin(), totals.end(), x) - totals.begin());
}

// A column the search walks: ascending approximate totals (the values, or a
// table of two-resistor totals). Entries with equal approximations form a
// run; a run's exact totals are all equal unless it lies in a mixed block.
struct Column {
    const std::vector<SearchNumber>& totals;
    const std::vector<std::array<std::uint32_t, 2>>& mixed;

    // One past the run of entry e, within hi.
    std::size_t run_end(std::size_t e, std::size_t hi) const
    {
        const SearchNumber x = totals[e];
        std::size_t a = e;  // totals[a] == x
        for (std::size_t step = 1; a + 1 < hi; step <<= 1) {
            const std::size_t c = hi - 1 - a > step ? a + step : hi - 1;
            if (totals[c] != x) return first_where(a + 1, c, [&](std::size_t m) { return totals[m] != x; });
            a = c;
        }
        return a + 1;
    }

    // The first entry of the run of entry e, within lo.
    std::size_t run_first(std::size_t lo, std::size_t e) const
    {
        const SearchNumber x = totals[e];
        std::size_t b = e;  // totals[b] == x
        for (std::size_t step = 1; b > lo; step <<= 1) {
            const std::size_t c = b - lo > step ? b - step : lo;
            if (totals[c] != x) return first_where(c + 1, b, [&](std::size_t m) { return totals[m] == x; });
            b = c;
        }
        return b;
    }

    bool in_mixed_block(std::size_t e) const
    {
        const auto after =
            std::upper_bound(mixed.begin(), mixed.end(), e,
                             [](std::size_t x, const std::array<std::uint32_t, 2>& m) { return x < m[0]; });
        return after != mixed.begin() && e < (*std::prev(after))[1];
    }
};

// The y with x || y = v: what must stand in parallel with x to give v.
SearchNumber rest_of(SearchNumber x, SearchNumber v)
{
    if (v <= 0) return 0;
    return x > v ? x * v / (x - v) : kInfinity;
}

Network make(Topology t, std::size_t a, std::size_t b = 0, std::size_t c = 0, std::size_t d = 0)
{
    return Network{t, {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c), std::uint32_t(d)}};
}

// The network of this topology whose later keys come first.
Network make_first(Topology t)
{
    return make(t, 0);
}

// Two pairs of values joined into one network of two-part halves, the
// smaller list first: topologies 12 and 13.
Network halves(Topology t, std::array<std::uint16_t, 2> x, std::array<std::uint16_t, 2> y)
{
    if (y < x) std::swap(x, y);
    return make(t, x[0], x[1], y[0], y[1]);
}

class Search {
public:
    Search(const std::vector<Exact>& values, const std::vector<Quantity>& quantities, const Exact& target,
           std::size_t top, const NetworkFilter* accept = nullptr)
        : values_(values),
          quantities_(quantities),
          target_(target),
          t_(search_number(target)),
          top_(top),
          accept_(accept)
    {
    }

    // A search that keeps every network within `bound` of the target in
    // `results` (and nothing in `best`): the bound plays the part of a full
    // list's worst error from the start, so the same walks end at it.
    Search(const std::vector<Exact>& values, const std::vector<Quantity>& quantities, const Exact& target,
           const Exact& bound)
        : Search(values, quantities, target, std::numeric_limits<std::size_t>::max())
    {
        bound_ = &bound;
        results_limit_ = SearchNumber(approximate(bound));
        best_limit_.fill(results_limit_);
    }

    SearchNumber target() const { return t_; }

    // Whether a network of k parts with this approximate total could still
    // enter a list; never false for one that could.
    bool may_enter(SearchNumber total, int k) const
    {
        const SearchNumber limit = std::max(results_limit_, best_limit_[std::size_t(k)]);
        return std::fabs(total - t_) <= limit + kMargin * (t_ + total);
    }

    // Whether the values a and b may both be parts of one network.
    bool fits(std::size_t a, std::size_t b) const { return a != b || quantities_.empty() || quantities_[a] >= 2; }

    // Offers a canonical network with this approximate total. False when it
    // was turned away, and with it every network of the same exact total
    // whose later keys are larger; true when it entered the list or does
    // not fit the quantities or the filter. (A network the filter refuses
    // never enters, so the lists' worst are never better than without it,
    // and every bound that ends a walk still holds.)
    bool offer(const Network& n, SearchNumber approx)
    {
        const auto k = std::size_t(part_count(n.topology));
        if (!within_quantities(std::span(n.index.data(), k), quantities_)) return true;
        const SearchNumber error = std::fabs(approx - t_), margin = kMargin * (t_ + approx);
        if (bound_) return collect(n, error > results_limit_ + margin);
        const bool to_results = results_.size() < top_ || could_beat(error, margin, results_.back(), results_limit_, n);
        const bool to_best = !best_[k] || could_beat(error, margin, *best_[k], best_limit_[k], n);
        if (!to_results && !to_best) return false;
        if (accept_ && *accept_ && !(*accept_)(n)) return true;
        Ranked r{n, total(n, values_), 0};
        r.error = abs(r.total - target_);
        if (to_best && (!best_[k] || ranks_before(r, *best_[k]))) {
            best_[k] = r;
            best_limit_[k] = search_number(r.error);
        }
        if (!to_results || (results_.size() == top_ && !ranks_before(r, results_.back()))) return false;
        results_.insert(std::upper_bound(results_.begin(), results_.end(), r, ranks_before), std::move(r));
        if (results_.size() > top_) results_.pop_back();
        if (results_.size() == top_) results_limit_ = search_number(results_.back().error);
        return true;
    }

    // Visits the runs of [lo, hi) outward from the crossing of the target.
    // total_at must ascend with the index, and `guess` is about the member
    // total where it crosses (any value is right, a near one is fast).
    // valid(e) tells the members that may join the row; within an exact run
    // it must hold for a suffix (runs list their members by their values, so
    // "first index at least m" does, and so does "second index at most m",
    // since two values with one total pull opposite ways). offer(e, total)
    // offers the network and returns false when it was turned away.
    template <class TotalAt, class Valid, class Offer>
    void walk(const Column& column, std::size_t lo, std::size_t hi, std::size_t& hint, int k, SearchNumber guess,
              TotalAt total_at, Valid valid, Offer offer)
    {
        if (lo >= hi) return;
        hint = crossing(lo, hi, hint, [&](std::size_t i) { return column.totals[i] < guess; });
        const std::size_t p = crossing(lo, hi, hint, [&](std::size_t i) { return total_at(i) < t_; });
        hint = p;
        std::size_t left = p, right = p;  // next on the left is left - 1
        bool left_open = left > lo, right_open = right < hi;
        // Members of an exact run tie, so once one is turned away so is every
        // later one, whose keys are larger; a mixed block is taken whole.
        const auto visit_run = [&](std::size_t first, std::size_t end, SearchNumber total) {
            if (first + 1 < end && column.in_mixed_block(first)) {
                for (std::size_t e = first; e < end; ++e)
                    if (valid(e)) offer(e, total);
                return;
            }
            for (std::size_t e = first_where(first, end, valid); e < end && offer(e, total);) ++e;
        };
        while (left_open || right_open) {
            const SearchNumber tl = left_open ? total_at(left - 1) : 0, tr = right_open ? total_at(right) : 0;
            const bool go_left = left_open && (!right_open || std::fabs(t_ - tl) <= std::fabs(tr - t_));
            if (go_left) {
                if (!may_enter(tl, k)) {
                    left_open = false;
                    continue;
                }
                const std::size_t first = column.run_first(lo, left - 1);
                visit_run(first, left, tl);
                left = first;
                left_open = left > lo;
            } else {
                if (!may_enter(tr, k)) {
                    right_open = false;
                    continue;
                }
                const std::size_t end = column.run_end(right, hi);
                visit_run(right, end, tr);
                right = end;
                right_open = right < hi;
            }
        }
    }

    // Whether no network of this topology can enter either list any more:
    // both are full of exact hits whose later keys come first.
    bool closed(Topology t) const
    {
        const auto k = std::size_t(part_count(t));
        const auto exact_before = [&](const Ranked& r) {
            return sign(r.error) == 0 && key_before(r.network, make_first(t));
        };
        return results_.size() == top_ && exact_before(results_.back()) && best_[k] && exact_before(*best_[k]);
    }

    FindResult result(int parts)
    {
        if (bound_) std::sort(results_.begin(), results_.end(), ranks_before);
        FindResult r;
        for (int k = 1; k <= parts; ++k)
            if (best_[std::size_t(k)]) r.best.push_back(std::move(*best_[std::size_t(k)]));
        r.results = std::move(results_);
        return r;
    }

private:
    // Keeps n when its exact error is within the bound; false when it is
    // not, which rules out the rest of its exact run as well.
    bool collect(const Network& n, bool surely_beyond)
    {
        if (surely_beyond) return false;
        Ranked r{n, total(n, values_), 0};
        r.error = abs(r.total - target_);
        if (r.error > *bound_) return false;
        results_.push_back(std::move(r));
        return true;
    }

    // Whether n, with this approximate error, could rank before `worst`.
    // Errors too close to tell apart leave it to the later keys: a network
    // whose keys come after the worst's must then be strictly nearer, which
    // is impossible when the worst hits the target exactly.
    static bool could_beat(SearchNumber error, SearchNumber margin, const Ranked& worst, SearchNumber worst_error,
                           const Network& n)
    {
        if (error > worst_error + margin) return false;
        if (error < worst_error - margin || key_before(n, worst.network)) return true;
        return sign(worst.error) != 0;
    }

    const std::vector<Exact>& values_;
    const std::vector<Quantity>& quantities_;
    const Exact& target_;
    SearchNumber t_;
    std::size_t top_;
    const NetworkFilter* accept_;  // none when null or empty
    const Exact* bound_ = nullptr;
    std::vector<Ranked> results_;
    std::array<std::optional<Ranked>, kMaxParts + 1> best_;
    SearchNumber results_limit_ = kInfinity;
    std::array<SearchNumber, kMaxParts + 1> best_limit_ = {kInfinity, kInfinity, kInfinity, kInfinity, kInfinity};
};

// Rows lo … hi − 1 taken outward from `start`: rightward while more_right(r)
// holds, then leftward while more_left(r) holds. Each predicate bounds every
// total its row can give, and such bounds move one way with the row.
template <class Right, class Left, class Row>
void outward(std::size_t lo, std::size_t hi, std::size_t start, Right more_right, Left more_left, Row row)
{
    start = std::clamp(start, lo, hi);
    for (std::size_t r = start; r < hi && more_right(r); ++r) row(r);
    for (std::size_t r = start; r > lo && more_left(r - 1); --r) row(r - 1);
}

PairTable make_pair_table(const std::vector<Exact>& values, const std::vector<SearchNumber>& v, Topology kind)
{
    struct Entry {
        SearchNumber total;
        std::array<std::uint16_t, 2> parts;
    };
    std::vector<Entry> entries;
    entries.reserve(v.size() * (v.size() + 1) / 2);
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i; j < v.size(); ++j)
            entries.push_back({kind == Topology::Series2 ? series(v[i], v[j]) : parallel(v[i], v[j]),
                               {std::uint16_t(i), std::uint16_t(j)}});
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return x.total < y.total || (x.total == y.total && x.parts < y.parts);
    });
    PairTable table;
    table.totals.reserve(entries.size());
    table.parts.reserve(entries.size());
    for (const auto& e : entries) {
        table.totals.push_back(e.total);
        table.parts.push_back(e.parts);
    }
    // Runs of equal approximations: ties such as 100 + 300 = 200 + 200 are
    // common, distinct totals that round alike are not, and are marked.
    const auto exact = [&](std::size_t e) {
        const auto [i, j] = table.parts[e];
        return kind == Topology::Series2 ? series(values[i], values[j]) : parallel(values[i], values[j]);
    };
    for (std::size_t first = 0, end; first < entries.size(); first = end) {
        for (end = first + 1; end < entries.size() && table.totals[end] == table.totals[first];) ++end;
        if (end - first < 2) continue;
        const Exact x = exact(first);
        for (std::size_t e = first + 1; e < end; ++e)
            if (exact(e) != x) {
                table.mixed.push_back({std::uint32_t(first), std::uint32_t(end)});
                break;
            }
    }
    return table;
}

}  // namespace

bool key_before(const Network& a, const Network& b)
{
    const int pa = part_count(a.topology), pb = part_count(b.topology);
    if (pa != pb) return pa < pb;
    if (a.topology != b.topology) return a.topology < b.topology;
    return std::lexicographical_compare(a.index.begin(), a.index.begin() + pa, b.index.begin(), b.index.begin() + pb);
}

bool ranks_before(const Ranked& a, const Ranked& b)
{
    if (const int c = compare(a.error, b.error); c != 0) return c < 0;
    return key_before(a.network, b.network);
}

NetworkFinder::NetworkFinder(std::vector<Exact> values, std::vector<Quantity> quantities)
    : values_(std::move(values)), quantities_(std::move(quantities))
{
    for (const auto& v : values_) approx_.push_back(search_number(v));
    // Distinct values that round alike (they differ beyond the 19th digit).
    for (std::size_t first = 0, end; first < approx_.size(); first = end) {
        for (end = first + 1; end < approx_.size() && approx_[end] == approx_[first];) ++end;
        if (end - first > 1) approx_mixed_.push_back({std::uint32_t(first), std::uint32_t(end)});
    }
}

void NetworkFinder::prepare(int parts)
{
    if (parts >= 4 && values_.size() > kMaxFourPartValues) refuse_size("four-part", kMaxFourPartValues, values_.size());
    if (parts < 3 || tables_ready_) return;
    if (values_.size() > kMaxThreePartValues) refuse_size("three-part", kMaxThreePartValues, values_.size());
    series_pairs_ = make_pair_table(values_, approx_, Topology::Series2);
    parallel_pairs_ = make_pair_table(values_, approx_, Topology::Parallel2);
    tables_ready_ = true;
}

namespace {

// The searches by number of parts, over one finder's columns.
class Parts {
public:
    Parts(Search& s, const std::vector<SearchNumber>& d, const Column& values, const PairTable& series,
          const PairTable& parallel)
        : s_(s),
          d_(d),
          values_(values),
          st_(series.totals),
          sp_(series.parts),
          pt_(parallel.totals),
          pp_(parallel.parts),
          series_(Column{series.totals, series.mixed}),
          parallel_(Column{parallel.totals, parallel.mixed}),
          t_(s.target())
    {
    }

    void one()
    {
        std::size_t hint = 0;
        s_.walk(
            values_, 0, d_.size(), hint, 1, t_, [&](std::size_t j) { return d_[j]; }, anything,
            [&](std::size_t j, SearchNumber total) { return s_.offer(make(Topology::Single, j), total); });
    }

    // Row: the smaller value i; member: the other, j ≥ i.
    void two()
    {
        const std::size_t n = d_.size();
        std::size_t hs = 0, hp = n;
        for (std::size_t i = 0; i < n; ++i) {
            const SearchNumber x = d_[i];
            const auto offer = [&](Topology t) {
                return [&, t](std::size_t j, SearchNumber total) { return s_.offer(make(t, i, j), total); };
            };
            s_.walk(
                values_, i, n, hs, 2, t_ - x, [&](std::size_t j) { return series(x, d_[j]); }, anything,
                offer(Topology::Series2));
            s_.walk(
                values_, i, n, hp, 2, rest_of(x, t_), [&](std::size_t j) { return parallel(x, d_[j]); }, anything,
                offer(Topology::Parallel2));
        }
    }

    // Row: R1; member: the two-part rest (for 4 and 5, R1 is the smallest).
    void three()
    {
        const std::size_t n = d_.size();
        std::size_t h4 = st_.size(), h5 = pt_.size(), h6 = pt_.size(), h7 = st_.size();
        bool series3_open = true;
        for (std::size_t i = 0; i < n; ++i) {
            const SearchNumber x = d_[i];
            // R1 is the smallest of three in series, so 3·R1 bounds the total from below.
            if (3 * x > t_ && !s_.may_enter(3 * x, 3)) series3_open = false;
            if (series3_open && open(Topology::Series3))
                s_.walk(
                    series_, 0, st_.size(), h4, 3, t_ - x, [&](std::size_t e) { return x + st_[e]; },
                    [&](std::size_t e) { return sp_[e][0] >= i; },
                    [&](std::size_t e, SearchNumber total) {
                        return s_.offer(make(Topology::Series3, i, sp_[e][0], sp_[e][1]), total);
                    });
            if (open(Topology::Parallel3))
                s_.walk(
                    parallel_, 0, pt_.size(), h5, 3, rest_of(x, t_), [&](std::size_t e) { return parallel(x, pt_[e]); },
                    [&](std::size_t e) { return pp_[e][0] >= i; },
                    [&](std::size_t e, SearchNumber total) {
                        return s_.offer(make(Topology::Parallel3, i, pp_[e][0], pp_[e][1]), total);
                    });
            if (open(Topology::SeriesOfParallel))
                s_.walk(
                    parallel_, 0, pt_.size(), h6, 3, t_ - x, [&](std::size_t e) { return x + pt_[e]; }, anything,
                    [&](std::size_t e, SearchNumber total) {
                        return s_.offer(make(Topology::SeriesOfParallel, i, pp_[e][0], pp_[e][1]), total);
                    });
            if (open(Topology::ParallelOfSeries))
                s_.walk(
                    series_, 0, st_.size(), h7, 3, rest_of(x, t_), [&](std::size_t e) { return parallel(x, st_[e]); },
                    anything,
                    [&](std::size_t e, SearchNumber total) {
                        return s_.offer(make(Topology::ParallelOfSeries, i, sp_[e][0], sp_[e][1]), total);
                    });
        }
    }

    // Topologies 8–13 join two two-part halves: a row of one table and a
    // member of one. A series total lies between the larger half Y and 2Y,
    // so rows are the larger half; a parallel total between X/2 and the
    // smaller half X, so rows are the smaller. Where both halves come from
    // one table, the member's range keeps each network to one row; where
    // they come from two, two passes split the networks by which half is
    // larger. Topologies 14–17 join R1 with a three-part rest, itself a value
    // and a member of a two-part table: rows are the two values.
    //
    // The first rows set the bar for all others, so 10 comes first: its
    // members are never ruled out, while the first rows of 8 and 9 may take
    // few of the members near the target and would search far for one.
    void four()
    {
        if (d_.empty()) return;
        pair_of_each_kind(true);
        series4();
        parallel4();
        pair_of_each_kind(false);
        halves_of_one_kind(true);
        halves_of_one_kind(false);
        series_of_parallel3();
        parallel_of_series3();
        series_of_parallel_of_series();
        parallel_of_series_of_parallel();
    }

private:
    static bool anything(std::size_t) { return true; }
    bool open(Topology t) const { return !s_.closed(t); }
    // Whether rows whose totals are all at least `low`, or at most `high`, may still give a network.
    bool more_above(SearchNumber low) const { return low <= t_ || s_.may_enter(low, 4); }
    bool more_below(SearchNumber high) const { return high >= t_ || s_.may_enter(high, 4); }

    using Pairs = std::vector<std::array<std::uint16_t, 2>>;

    // Rows of a two-part table joined with members in series (members no
    // larger: a row Y gives totals in (Y, 2Y]) or in parallel (members no
    // smaller: a row X gives totals in [X/2, X]). row(r) is called for each
    // row whose own two values fit the quantities.
    template <class Row>
    void rows(bool in_series, const std::vector<SearchNumber>& totals, const Pairs& parts, Row row)
    {
        const SearchNumber low = in_series ? 1 : SearchNumber(0.5), high = in_series ? 2 : 1;
        outward(
            0, totals.size(), first_not_below(totals, t_ / high),
            [&](std::size_t r) { return more_above(low * totals[r]); },
            [&](std::size_t r) { return more_below(high * totals[r]); },
            [&](std::size_t r) {
                if (s_.fits(parts[r][0], parts[r][1])) row(r);
            });
    }

    // Walks the members [lo, hi) of a column joined with a row of total x,
    // in series or in parallel, and offers network(e) for each valid one.
    template <class Valid, class Make>
    void join(bool in_series, SearchNumber x, const Column& members, std::size_t lo, std::size_t hi, std::size_t& hint,
              Valid valid, Make network)
    {
        const auto& m = members.totals;
        const auto offer = [&](std::size_t e, SearchNumber total) { return s_.offer(network(e), total); };
        if (in_series)
            s_.walk(
                members, lo, hi, hint, 4, t_ - x, [&](std::size_t e) { return x + m[e]; }, valid, offer);
        else
            s_.walk(
                members, lo, hi, hint, 4, rest_of(x, t_), [&](std::size_t e) { return parallel(x, m[e]); }, valid,
                offer);
    }

    // 8: a ≤ b ≤ c ≤ d as row (c, d) and member (a, b), b ≤ c: a + b ≤ c + d, and the total is at most 3c + d.
    void series4()
    {
        if (!open(Topology::Series4)) return;
        std::size_t hint = 0;
        rows(true, st_, sp_, [&](std::size_t r) {
            const std::size_t c = sp_[r][0], d = sp_[r][1];
            if (!more_below(3 * d_[c] + d_[d])) return;
            join(
                true, st_[r], series_, 0, r + 1, hint, [&](std::size_t e) { return sp_[e][1] <= c; },
                [&](std::size_t e) { return make(Topology::Series4, sp_[e][0], sp_[e][1], c, d); });
        });
    }

    // 9: a ≤ b ≤ c ≤ d as row (a, b) and member (c, d), c ≥ b: a||b ≤ c||d, and the total is at least a||b/3.
    void parallel4()
    {
        if (!open(Topology::Parallel4)) return;
        std::size_t hint = 0;
        rows(false, pt_, pp_, [&](std::size_t r) {
            const std::size_t a = pp_[r][0], b = pp_[r][1];
            if (!more_above(parallel(d_[a], d_[b] / 3))) return;
            join(
                false, pt_[r], parallel_, 0, pt_.size(), hint, [&](std::size_t e) { return pp_[e][0] >= b; },
                [&](std::size_t e) { return make(Topology::Parallel4, a, b, pp_[e][0], pp_[e][1]); });
        });
    }

    // 10 and 11: a series pair s joined with a parallel pair p, in series
    // (10, R1+R2 = s) or in parallel (11, R3+R4 = s). Each network once, by
    // which stored total is larger: in series the row is the larger half
    // (rows s take members p ≤ s, rows p members s < p), in parallel the
    // smaller (rows s take members p > s, rows p members s ≥ p).
    void pair_of_each_kind(bool in_series)
    {
        const Topology t = in_series ? Topology::SeriesWithParallelPair : Topology::ParallelWithSeriesPair;
        if (!open(t)) return;
        const auto network = [&](std::size_t s, std::size_t p) {
            return in_series ? make(t, sp_[s][0], sp_[s][1], pp_[p][0], pp_[p][1])
                             : make(t, pp_[p][0], pp_[p][1], sp_[s][0], sp_[s][1]);
        };
        std::size_t hint = 0;
        rows(in_series, st_, sp_, [&](std::size_t r) {
            const std::size_t split = first_above(pt_, st_[r]);
            join(in_series, st_[r], parallel_, in_series ? 0 : split, in_series ? split : pt_.size(), hint, anything,
                 [&](std::size_t e) { return network(r, e); });
        });
        rows(in_series, pt_, pp_, [&](std::size_t r) {
            const std::size_t split = first_not_below(st_, pt_[r]);
            join(in_series, pt_[r], series_, in_series ? 0 : split, in_series ? split : st_.size(), hint, anything,
                 [&](std::size_t e) { return network(e, r); });
        });
    }

    // 12 and 13: two halves of one kind, parallel pairs in series (12) or
    // series pairs in parallel (13); each two entries once, the row being the
    // larger by position in series and the smaller in parallel.
    void halves_of_one_kind(bool in_series)
    {
        const Topology t = in_series ? Topology::SeriesOfParallelPairs : Topology::ParallelOfSeriesPairs;
        if (!open(t)) return;
        const auto& totals = in_series ? pt_ : st_;
        const auto& parts = in_series ? pp_ : sp_;
        const Column& members = in_series ? parallel_ : series_;
        std::size_t hint = 0;
        rows(in_series, totals, parts, [&](std::size_t r) {
            join(in_series, totals[r], members, in_series ? 0 : r, in_series ? r + 1 : totals.size(), hint, anything,
                 [&](std::size_t e) { return halves(t, parts[e], parts[r]); });
        });
    }

    // 14: R1 + (R2||R3||R4), R2 ≤ R3 ≤ R4: member (R3, R4), R3 ≥ R2, so R2/3 ≤ R2||R3||R4 ≤ R2.
    // Every total exceeds R1.
    void series_of_parallel3()
    {
        if (!open(Topology::SeriesOfParallel3)) return;
        const std::size_t n = d_.size();
        std::size_t hint = 0;
        for (std::size_t i = 0; i < n && more_above(d_[i]); ++i) {
            const SearchNumber r1 = d_[i];
            outward(
                0, n, first_not_below(d_, t_ - r1), [&](std::size_t j) { return more_above(r1 + d_[j] / 3); },
                [&](std::size_t j) { return more_below(r1 + d_[j]); },
                [&](std::size_t j) {
                    if (!s_.fits(i, j)) return;
                    const SearchNumber r2 = d_[j];
                    s_.walk(
                        parallel_, 0, pt_.size(), hint, 4, rest_of(r2, t_ - r1),
                        [&](std::size_t e) { return r1 + parallel(r2, pt_[e]); },
                        [&](std::size_t e) { return pp_[e][0] >= j; },
                        [&](std::size_t e, SearchNumber total) {
                            return s_.offer(make(Topology::SeriesOfParallel3, i, j, pp_[e][0], pp_[e][1]), total);
                        });
                });
        }
    }

    // 15: R1 || (R2+R3+R4), R2 ≤ R3 ≤ R4: rows (R1, R4), member (R2, R3), R3 ≤ R4, so
    // R4 ≤ R2+R3+R4 ≤ 3·R4. Every total lies between R1 || R4 and R1.
    void parallel_of_series3()
    {
        if (!open(Topology::ParallelOfSeries3)) return;
        const std::size_t n = d_.size();
        std::size_t hint = 0;
        outward(
            0, n, first_not_below(d_, t_), [&](std::size_t i) { return more_above(parallel(d_[i], d_.front())); },
            [&](std::size_t i) { return more_below(d_[i]); },
            [&](std::size_t i) {
                const SearchNumber r1 = d_[i];
                outward(
                    0, n, first_where(0, n, [&](std::size_t j) { return parallel(r1, 3 * d_[j]) >= t_; }),
                    [&](std::size_t j) { return more_above(parallel(r1, d_[j])); },
                    [&](std::size_t j) { return more_below(parallel(r1, 3 * d_[j])); },
                    [&](std::size_t j) {
                        if (!s_.fits(i, j)) return;
                        const SearchNumber r4 = d_[j];
                        s_.walk(
                            series_, 0, st_.size(), hint, 4, rest_of(r1, t_) - r4,
                            [&](std::size_t e) { return parallel(r1, st_[e] + r4); },
                            [&](std::size_t e) { return sp_[e][1] <= j; },
                            [&](std::size_t e, SearchNumber total) {
                                return s_.offer(make(Topology::ParallelOfSeries3, i, sp_[e][0], sp_[e][1], j), total);
                            });
                    });
            });
    }

    // 16: R1 + (R2 || (R3+R4)): member (R3, R4) of the series table. Every total exceeds R1.
    void series_of_parallel_of_series()
    {
        if (!open(Topology::SeriesOfParallelOfSeries)) return;
        const std::size_t n = d_.size();
        const SearchNumber low = st_.front(), high = st_.back();
        std::size_t hint = 0;
        for (std::size_t i = 0; i < n && more_above(d_[i]); ++i) {
            const SearchNumber r1 = d_[i];
            outward(
                0, n, first_where(0, n, [&](std::size_t j) { return r1 + parallel(d_[j], high) >= t_; }),
                [&](std::size_t j) { return more_above(r1 + parallel(d_[j], low)); },
                [&](std::size_t j) { return more_below(r1 + parallel(d_[j], high)); },
                [&](std::size_t j) {
                    if (!s_.fits(i, j)) return;
                    const SearchNumber r2 = d_[j];
                    s_.walk(
                        series_, 0, st_.size(), hint, 4, rest_of(r2, t_ - r1),
                        [&](std::size_t e) { return r1 + parallel(r2, st_[e]); }, anything,
                        [&](std::size_t e, SearchNumber total) {
                            return s_.offer(make(Topology::SeriesOfParallelOfSeries, i, j, sp_[e][0], sp_[e][1]),
                                            total);
                        });
                });
        }
    }

    // 17: R1 || (R2 + (R3||R4)): member (R3, R4) of the parallel table. Every total is below R1.
    void parallel_of_series_of_parallel()
    {
        if (!open(Topology::ParallelOfSeriesOfParallel)) return;
        const std::size_t n = d_.size();
        const SearchNumber low = pt_.front(), high = pt_.back();
        std::size_t hint = 0;
        outward(
            0, n, first_not_below(d_, t_), [&](std::size_t i) { return more_above(parallel(d_[i], d_.front() + low)); },
            [&](std::size_t i) { return more_below(d_[i]); },
            [&](std::size_t i) {
                const SearchNumber r1 = d_[i];
                outward(
                    0, n, first_where(0, n, [&](std::size_t j) { return parallel(r1, d_[j] + high) >= t_; }),
                    [&](std::size_t j) { return more_above(parallel(r1, d_[j] + low)); },
                    [&](std::size_t j) { return more_below(parallel(r1, d_[j] + high)); },
                    [&](std::size_t j) {
                        if (!s_.fits(i, j)) return;
                        const SearchNumber r2 = d_[j];
                        s_.walk(
                            parallel_, 0, pt_.size(), hint, 4, rest_of(r1, t_) - r2,
                            [&](std::size_t e) { return parallel(r1, r2 + pt_[e]); }, anything,
                            [&](std::size_t e, SearchNumber total) {
                                return s_.offer(make(Topology::ParallelOfSeriesOfParallel, i, j, pp_[e][0], pp_[e][1]),
                                                total);
                            });
                    });
            });
    }

    Search& s_;
    const std::vector<SearchNumber>& d_;
    const Column& values_;
    const std::vector<SearchNumber>& st_;
    const std::vector<std::array<std::uint16_t, 2>>& sp_;
    const std::vector<SearchNumber>& pt_;
    const std::vector<std::array<std::uint16_t, 2>>& pp_;
    Column series_, parallel_;
    SearchNumber t_;
};

}  // namespace

namespace {

void run(Search& s, int parts, const std::vector<SearchNumber>& approx, const Column& values, const PairTable& series,
         const PairTable& parallel)
{
    Parts p(s, approx, values, series, parallel);
    p.one();
    if (parts >= 2) p.two();
    if (parts >= 3) p.three();
    if (parts >= 4) p.four();
}

}  // namespace

FindResult NetworkFinder::find(const Exact& target, int parts, int top, const NetworkFilter& accept)
{
    prepare(parts);
    Search s(values_, quantities_, target, std::size_t(top), &accept);
    run(s, parts, approx_, Column{approx_, approx_mixed_}, series_pairs_, parallel_pairs_);
    return s.result(parts);
}

std::vector<Ranked> NetworkFinder::within(const Exact& target, const Exact& bound, int parts)
{
    prepare(parts);
    Search s(values_, quantities_, target, bound);
    run(s, parts, approx_, Column{approx_, approx_mixed_}, series_pairs_, parallel_pairs_);
    return s.result(parts).results;
}

}  // namespace ohmweave::finder
