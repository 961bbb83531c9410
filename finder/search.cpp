#include "finder/search.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

#include "finder/input_error.hpp"

namespace ohmweave::finder {
namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Every approximate total here is within a few units in the last place of
// the exact one (at most five roundings); this margin is far wider.
constexpr long double kMargin = 64 * LDBL_EPSILON;

// First index in [lo, hi) whose total is not below t (hi if none), galloping
// from a hint: successive first parts move the crossing only a little.
template <class Below>
std::size_t crossing(std::size_t lo, std::size_t hi, std::size_t hint, Below below)
{
    std::size_t a = lo, b = hi;
    hint = std::clamp(hint, lo, hi);
    if (hint < hi && !below(hint)) {
        b = hint;
        for (std::size_t step = 1; a < b; step <<= 1) {
            const std::size_t c = b - a >= step ? b - step : a;
            if (below(c)) {
                a = c + 1;
                break;
            }
            b = c;
        }
    } else if (hint < hi) {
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

class Search {
public:
    Search(const std::vector<Exact>& values, const Exact& target, std::size_t top)
        : values_(values), target_(target), t_(approximate(target)), top_(top)
    {
    }

    // Whether a network of k parts with this approximate total could still
    // enter a list; never false for one that could.
    bool may_enter(long double total, int k) const
    {
        const long double limit = std::max(results_limit_, best_limit_[std::size_t(k)]);
        return std::fabs(total - t_) <= limit + kMargin * (t_ + total);
    }

    void offer(const Network& n)
    {
        Ranked r{n, total(n, values_), 0};
        r.error = abs(r.total - target_);
        const auto k = std::size_t(part_count(n.topology));
        if (!best_[k] || ranks_before(r, *best_[k])) {
            best_[k] = r;
            best_limit_[k] = approximate(r.error);
        }
        if (results_.size() < top_ || ranks_before(r, results_.back())) {
            results_.insert(std::upper_bound(results_.begin(), results_.end(), r, ranks_before), std::move(r));
            if (results_.size() > top_) results_.pop_back();
            if (results_.size() == top_) results_limit_ = approximate(results_.back().error);
        }
    }

    // Visits the entries of [lo, hi) outward from the crossing of the target;
    // total_at must ascend with the index. visit(i) offers what is valid.
    template <class TotalAt, class Visit>
    void walk(std::size_t lo, std::size_t hi, std::size_t& hint, int k, TotalAt total_at, Visit visit)
    {
        if (lo >= hi) return;
        const std::size_t p = crossing(lo, hi, hint, [&](std::size_t i) { return total_at(i) < t_; });
        hint = p;
        std::size_t left = p, right = p;  // next on the left is left - 1
        bool left_open = left > lo, right_open = right < hi;
        while (left_open || right_open) {
            const long double tl = left_open ? total_at(left - 1) : 0, tr = right_open ? total_at(right) : 0;
            const bool go_left = left_open && (!right_open || std::fabs(t_ - tl) <= std::fabs(tr - t_));
            if (go_left) {
                if (!may_enter(tl, k)) {
                    left_open = false;
                    continue;
                }
                visit(--left);
                left_open = left > lo;
            } else {
                if (!may_enter(tr, k)) {
                    right_open = false;
                    continue;
                }
                visit(right++);
                right_open = right < hi;
            }
        }
    }

    FindResult result(int parts)
    {
        FindResult r;
        for (int k = 1; k <= parts; ++k)
            if (best_[std::size_t(k)]) r.best.push_back(std::move(*best_[std::size_t(k)]));
        r.results = std::move(results_);
        return r;
    }

private:
    const std::vector<Exact>& values_;
    const Exact& target_;
    long double t_;
    std::size_t top_;
    std::vector<Ranked> results_;
    std::array<std::optional<Ranked>, 4> best_;
    long double results_limit_ = kInfinity;
    std::array<long double, 4> best_limit_ = {kInfinity, kInfinity, kInfinity, kInfinity};
};

Network make(Topology t, std::size_t a, std::size_t b = 0, std::size_t c = 0)
{
    return Network{t, {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)}};
}

}  // namespace

bool ranks_before(const Ranked& a, const Ranked& b)
{
    if (const int c = cmp(a.error, b.error); c != 0) return c < 0;
    const int pa = part_count(a.network.topology), pb = part_count(b.network.topology);
    if (pa != pb) return pa < pb;
    if (a.network.topology != b.network.topology) return a.network.topology < b.network.topology;
    return std::lexicographical_compare(a.network.index.begin(), a.network.index.begin() + pa, b.network.index.begin(),
                                        b.network.index.begin() + pb);
}

PairTable make_pair_table(const std::vector<long double>& v, Topology kind)
{
    struct Entry {
        long double total;
        std::uint16_t a, b;
    };
    std::vector<Entry> entries;
    entries.reserve(v.size() * (v.size() + 1) / 2);
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i; j < v.size(); ++j)
            entries.push_back({kind == Topology::Series2 ? series(v[i], v[j]) : parallel(v[i], v[j]), std::uint16_t(i),
                               std::uint16_t(j)});
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.total < y.total; });
    PairTable table;
    table.totals.reserve(entries.size());
    table.parts.reserve(entries.size());
    for (const auto& e : entries) {
        table.totals.push_back(e.total);
        table.parts.push_back({e.a, e.b});
    }
    return table;
}

NetworkFinder::NetworkFinder(std::vector<Exact> values) : values_(std::move(values))
{
    for (const auto& v : values_) approx_.push_back(approximate(v));
}

void NetworkFinder::prepare(int parts)
{
    if (parts < 3 || tables_ready_) return;
    if (values_.size() > kMaxThreePartValues)
        throw InputError("three-part networks are searched among at most " + std::to_string(kMaxThreePartValues) +
                         " values, not " + std::to_string(values_.size()));
    series_pairs_ = make_pair_table(approx_, Topology::Series2);
    parallel_pairs_ = make_pair_table(approx_, Topology::Parallel2);
    tables_ready_ = true;
}

FindResult NetworkFinder::find(const Exact& target, int parts, int top)
{
    prepare(parts);
    Search s(values_, target, std::size_t(top));
    const auto& d = approx_;
    const std::size_t n = d.size();
    std::size_t hint = 0;
    s.walk(
        0, n, hint, 1, [&](std::size_t j) { return d[j]; }, [&](std::size_t j) { s.offer(make(Topology::Single, j)); });
    if (parts >= 2) {
        std::size_t hs = 0, hp = n;
        for (std::size_t i = 0; i < n; ++i) {
            s.walk(
                i, n, hs, 2, [&](std::size_t j) { return series(d[i], d[j]); },
                [&](std::size_t j) { s.offer(make(Topology::Series2, i, j)); });
            s.walk(
                i, n, hp, 2, [&](std::size_t j) { return parallel(d[i], d[j]); },
                [&](std::size_t j) { s.offer(make(Topology::Parallel2, i, j)); });
        }
    }
    if (parts >= 3) {
        const auto& st = series_pairs_.totals;
        const auto& sp = series_pairs_.parts;
        const auto& pt = parallel_pairs_.totals;
        const auto& pp = parallel_pairs_.parts;
        std::size_t h4 = st.size(), h5 = pt.size(), h6 = pt.size(), h7 = st.size();
        bool series3_open = true;
        for (std::size_t i = 0; i < n; ++i) {
            const long double x = d[i];
            // R1 is the smallest of three in series, so 3·R1 bounds the total from below.
            if (3 * x > approximate(target) && !s.may_enter(3 * x, 3)) series3_open = false;
            if (series3_open)
                s.walk(
                    0, st.size(), h4, 3, [&](std::size_t e) { return x + st[e]; },
                    [&](std::size_t e) {
                        if (i <= sp[e][0]) s.offer(make(Topology::Series3, i, sp[e][0], sp[e][1]));
                    });
            s.walk(
                0, pt.size(), h5, 3, [&](std::size_t e) { return parallel(x, pt[e]); },
                [&](std::size_t e) {
                    if (i <= pp[e][0]) s.offer(make(Topology::Parallel3, i, pp[e][0], pp[e][1]));
                });
            s.walk(
                0, pt.size(), h6, 3, [&](std::size_t e) { return x + pt[e]; },
                [&](std::size_t e) { s.offer(make(Topology::SeriesOfParallel, i, pp[e][0], pp[e][1])); });
            s.walk(
                0, st.size(), h7, 3, [&](std::size_t e) { return parallel(x, st[e]); },
                [&](std::size_t e) { s.offer(make(Topology::ParallelOfSeries, i, sp[e][0], sp[e][1])); });
        }
    }
    return s.result(parts);
}

}  // namespace ohmweave::finder
