#include "engine/searches.hpp"

#include <algorithm>
#include <optional>

#include "engine/calculation_state.hpp"
#include "engine/failure.hpp"
#include "engine/pair.hpp"

// Why the fast loops end exactly where the scan of every pair ends.
//
// Let v[0..n) be a prepared table: strictly ascending, every entry within
// 2^-100 to 2^100 (prepare_table checks this). X[i] is the exact value of
// v[i], R[i] = 1 / X[i] rounded, T the target.
//
// (M) Monotone totals. Every rounding used here (to 64 bits, to nearest even;
//     to_real6, to nearest, halfway away from zero) is a non-decreasing
//     function, so it never reverses an order. X strictly ascends, so R
//     does not ascend; R[i] + R[j] does not ascend in either index, and the
//     parallel total P(i,j) = to_real6(1 / (R[j] + R[i])) does not descend in
//     either index. The series total S(i,j) = to_real6(X[i] + X[j]) and, for
//     j >= i, the spread to_real6(|X[j] - X[i]|) = to_real6(X[j] - X[i]) do
//     not descend as j grows. Nothing fails on the way: no divisor is zero
//     and no total leaves the Real6 range.
//
// (V) Valley-shaped distances. The distance d(t) = |t - T| (one rounded
//     subtraction) does not ascend while t <= T and does not descend while
//     t >= T, because rounding keeps the order of t - T on each side. The
//     same holds for the error E(t) = to_real6(|T - t| / T * 100) when
//     T > 0: each step is non-decreasing in the one before it.
//
// (S) Mirrors. Addition and |a - b| are symmetric in exact IEEE arithmetic,
//     so (i, j) and (j, i) give bit-identical totals, spreads and errors.
//     With i < j, (i, j) comes first in scan order.
//
// (F) First minimum. The scan replaces its best only when a candidate is
//     strictly better, so it ends on the first pair in scan order whose key
//     (distance, or spread of an acceptable pair) is the smallest of all,
//     provided that key beats the best it started from; otherwise nothing is
//     replaced. By (S) that first pair has i <= j, so rows may be cut to
//     j >= i. Taking each row's smallest key at its first j, and keeping it
//     only when strictly below the running best, finds the same pair: the
//     winning row is the first holding the minimum, and no earlier row holds
//     it at any j, mirrors included.
//
// The scratch totals par_total and ser_total end as the last pair the scan
// tries leaves them; the loops write those at the end.

namespace ohmweave {
namespace {

Extended x(Real6 r)
{
    return to_extended(r);
}

// Up to this fixed value, fixed + v (v at most 2^100) stays far below the
// Real6 limit 2^127 - 2^86, so no series total can fail; larger fixed values
// take the scan.
constexpr Real6 kLargestFastFixed = power_of_two(120);

// ---- the scan of every pair, for what the fast loops do not cover ---------

// The candidate pair (a, b) of modes 1 and 3: its parallel and its series
// total each replace the best so far only when strictly nearer the target.
void keep_if_nearer(CalculationState& s, Real6 a, Real6 b)
{
    s.par_total = parallel(a, b);
    if (is_closer(s.par_total, s.best_par_total, s.target)) {
        s.best_par_total = s.par_total;
        s.par_r1 = a;
        s.par_r2 = b;
    }
    s.ser_total = to_real6(x(a) + x(b));
    if (is_closer(s.ser_total, s.best_ser_total, s.target)) {
        s.best_ser_total = s.ser_total;
        s.ser_r1 = a;
        s.ser_r2 = b;
    }
}

void scan_accuracy(Calculation& c)
{
    for (int i = 0; i < c.value_count; ++i)
        for (int j = 0; j < c.value_count; ++j)
            keep_if_nearer(c.state, c.values[std::size_t(i)], c.values[std::size_t(j)]);
}

void scan_nearest(Calculation& c, Extended allowed_error)
{
    CalculationState& s = c.state;
    for (int i = 0; i < c.value_count; ++i) {
        const Real6 a = c.values[std::size_t(i)];
        for (int j = 0; j < c.value_count; ++j) {
            const Real6 b = c.values[std::size_t(j)];
            const Real6 spread = to_real6(abs(x(a) - x(b)));
            s.par_total = parallel(a, b);
            // The error is computed only for a pair whose spread would win.
            if (x(spread) < x(s.best_par_spread) && x(percent_error(s.par_total, s.target)) < allowed_error) {
                s.best_par_spread = spread;
                s.par_r1 = a;
                s.par_r2 = b;
            }
            s.ser_total = to_real6(x(b) + x(a));
            if (x(spread) < x(s.best_ser_spread) && x(percent_error(s.ser_total, s.target)) < allowed_error) {
                s.best_ser_spread = spread;
                s.ser_r1 = a;
                s.ser_r2 = b;
            }
        }
    }
}

void scan_fixed(Calculation& c, Real6 fixed_r)
{
    for (int j = 0; j < c.value_count; ++j) keep_if_nearer(c.state, fixed_r, c.values[std::size_t(j)]);
}

// ---- helpers of the fast loops ---------------------------------------------

// The prepared table that the working table was loaded from, or null when
// there is none (tables not made, or changed since) or it is not ready.
const PreparedTable* prepared(const Calculation& c)
{
    for (const PreparedTable* t : {&c.tables.e12_prepared, &c.tables.e24_prepared})
        if (t->ready && t->count == c.value_count &&
            std::equal(c.values.begin(), c.values.begin() + c.value_count, t->values.begin()))
            return t;
    return nullptr;
}

// The first k in [lo, hi) for which holds(k), hi when there is none;
// holds must be false and then true along [lo, hi).
template <class Index, class Holds>
Index first_where(Index lo, Index hi, Holds holds)
{
    while (lo < hi) {
        const Index mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The first k in [first, last] whose total lies as near the target as
// distance, the distance at last, where all totals of [first, last] lie
// below the target: there distances do not ascend (V), so the equal ones
// form a run ending at last. Usually that run is one entry long: one look
// back before bisecting for its start.
template <class TotalOf>
int plateau_start(TotalOf total_of, int first, int last, Extended target, Extended distance)
{
    const auto as_near = [&](int k) { return abs(x(total_of(k)) - target) <= distance; };
    if (last == first || !as_near(last - 1)) return last;
    return first_where(first, last - 1, as_near);
}

// The last k in [lo, hi) for which holds(k), given holds(lo) and that holds
// is true and then false along [lo, hi). Gallops from lo before bisecting,
// so that a short run costs few looks.
template <class Holds>
int last_where(int lo, int hi, Holds holds)
{
    int step = 1;
    while (lo + step < hi && holds(lo + step)) {
        lo += step;
        step *= 2;
    }
    return first_where(lo + 1, std::min(lo + step, hi), [&](int k) { return !holds(k); }) - 1;
}

struct Candidate {
    int j = -1;  // -1: nothing beats the best
    Real6 total;
    Extended distance;
};

// The winner of one row whose totals total_of(j), j in [first, n), do not
// descend, when it is strictly nearer the target than beat. c is the row's
// crossing: the first j whose total is at or above the target, n when none
// is.
//
// By (V) the distance does not ascend on [first, c) and does not descend on
// [c, n), so the row's smallest distance is at c - 1 or at c. At c it is the
// first of its value on the right. On the left, equal distances form a run
// ending at c - 1, and the first j of that run wins (F), with its own total,
// which may differ from the total at c - 1. An equal distance at c - 1 and c
// goes to c - 1, met first.
template <class TotalOf>
Candidate row_winner(TotalOf total_of, int first, int c, int n, Extended target, Extended beat)
{
    const auto distance = [&](Real6 t) { return abs(x(t) - target); };
    Candidate left, right;
    if (c > first) {
        left.j = c - 1;
        left.total = total_of(c - 1);
        left.distance = distance(left.total);
    }
    if (c < n) {
        right.j = c;
        right.total = total_of(c);
        right.distance = distance(right.total);
    }
    if (left.j >= 0 && (right.j < 0 || !(right.distance < left.distance))) {
        if (!(left.distance < beat)) return {};
        const int start = plateau_start(total_of, first, left.j, target, left.distance);
        if (start != left.j) left.total = total_of(start);
        left.j = start;
        return left;
    }
    if (right.j >= 0 && right.distance < beat) return right;
    return {};
}

// Mode 1 for one combination: writes best_total, r1 and r2 as the scan of
// every pair would.
//
// The crossing of row i (first j >= i with total_of(i, j) >= T) never lies
// right of the crossing of row i - 1, since totals do not descend in i (M);
// so it is walked down from row to row and found by bisection only in the
// first row. The rows are taken in runs that share one crossing c:
// - their left candidates, at c - 1, lie below T and do not descend from
//   row to row, so their distances do not ascend (V): of the whole run only
//   the last row's distance can win, at the first row that reaches it (F).
//   The end of the run is found by galloping down the column c - 1;
// - their right candidates, at c, lie at or above T and do not descend, so
//   only the first row's can win;
// - within a row the left candidate comes first in scan order and keeps an
//   equal distance; the left plateau of the winning row is resolved at the
//   end (plateau_start).
// Two early ends: a best distance of 0 cannot be beaten; and once a row
// starts at or above the target (crossing at i), every later pair (i', j)
// with j >= i' > i has a total at least total_of(i, i) >= T and so a
// distance at least that of (i, i) (M, V): no later row beats this one.
template <class TotalOf>
void nearest_total(const PreparedTable& t, const ValueTable& values, Extended target, TotalOf total_of,
                   Real6& best_total, Real6& r1, Real6& r2)
{
    const int n = t.count;
    Extended beat = abs(x(best_total) - target);
    struct Winner {
        int i = -1, j = -1;
        bool left = false;  // left of its row's crossing: the plateau is still to resolve
        Real6 total;
    } winner;
    const auto distance = [&](Real6 total) { return abs(x(total) - target); };
    const auto consider = [&](int i, int j, bool left, Real6 total) {
        const Extended d = distance(total);
        if (!(d < beat)) return;
        beat = d;
        winner = {i, j, left, total};
    };
    int c = first_where(0, n, [&](int j) { return x(total_of(0, j)) >= target; });
    std::optional<Real6> known;  // total_of(i, c - 1) of the next row, when the run's end looked at it
    for (int i = 0; i < n && !beat.is_zero();) {
        c = std::max(c, i);
        std::optional<Real6> below, above;
        while (c > i) {
            const Real6 total = known ? *known : total_of(i, c - 1);
            known.reset();
            if (x(total) < target) {
                below = total;
                break;
            }
            above = total;
            --c;
        }
        known.reset();
        if (below) consider(i, c - 1, true, *below);
        if (c < n) consider(i, c, false, above ? *above : total_of(i, c));
        if (c == i) break;

        // The rest of the run: rows r <= c - 1 whose total at c - 1 stays
        // below T. Gallop, then bisect, for its last row e.
        const auto in_run = [&](int r) { return x(total_of(r, c - 1)) < target; };
        int e = i;
        int out = c;  // a row known to lie past the run
        for (int step = 1; e + step < out; step *= 2) {
            const Real6 total = total_of(e + step, c - 1);
            if (!(x(total) < target)) {
                out = e + step;
                if (step == 1) known = total;
                break;
            }
            e += step;
        }
        e = first_where(e + 1, out, [&](int r) { return !in_run(r); }) - 1;
        if (e > i) {
            const auto column = [&](int r) { return total_of(r, c - 1); };
            const int r = plateau_start(column, i + 1, e, target, distance(column(e)));
            consider(r, c - 1, true, column(r));
            known.reset();  // the next row is e + 1, not i + 1
        }
        i = e + 1;
    }
    if (winner.i < 0) return;
    if (winner.left) {
        const auto row = [&](int j) { return total_of(winner.i, j); };
        const int start = plateau_start(row, winner.i, winner.j, target, beat);
        if (start != winner.j) winner.total = row(start);
        winner.j = start;
    }
    best_total = winner.total;
    r1 = values[std::size_t(winner.i)];
    r2 = values[std::size_t(winner.j)];
}

// A positive Real6 as one integer, exponent above fraction: keys ascend as
// the values do.
std::uint64_t key_of(Real6 r)
{
    std::uint64_t k = r.bytes[5] & 0x7F;
    for (std::size_t i = 4; i >= 1; --i) k = (k << 8) | r.bytes[i];
    return (std::uint64_t{r.bytes[0]} << 39) | k;
}

Real6 from_key(std::uint64_t k)
{
    Real6 r;
    r.bytes[0] = static_cast<std::uint8_t>(k >> 39);
    for (std::size_t i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(k >> (8 * (i - 1)));
    r.bytes[5] &= 0x7F;
    return r;
}

// The first key in [lo, hi) for which holds, hi when there is none; holds
// must be false and then true along [lo, hi). Gallops out from guess before
// bisecting, so that a good guess costs few looks.
template <class Holds>
std::uint64_t first_key_where(std::uint64_t lo, std::uint64_t hi, std::uint64_t guess, Holds holds)
{
    guess = std::clamp(guess, lo, hi);
    if (guess < hi && holds(guess)) {
        hi = guess;
        for (std::uint64_t step = 1; lo < hi; step *= 2) {
            const std::uint64_t probe = hi - std::min(step, hi - lo);
            if (!holds(probe)) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    } else if (guess < hi) {
        lo = guess + 1;
        for (std::uint64_t step = 1; lo < hi; step *= 2) {
            const std::uint64_t probe = lo + std::min(step, hi - lo) - 1;
            if (holds(probe)) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
    }
    return first_where(lo, hi, holds);
}

// Which positive totals up to `largest` are acceptable, as one range of keys.
// By (V) the error does not ascend while t <= T and does not descend while
// t >= T, so the acceptable totals are those between a lowest and a highest
// one, with T (error 0) among them whenever any is. Both ends are found by
// searching the keys, starting from T * (1 -+ allowed / 100); each look
// computes the error exactly as the scan does, and none fails, since no
// total above `largest` is looked at (errors_cannot_fail).
struct Acceptable {
    std::uint64_t lowest = 1, highest = 0;  // empty unless lowest <= highest
    std::uint64_t crossing = 0;             // crossed: at or above T, or acceptable

    Acceptable(Real6 target6, Extended allowed, Real6 largest)
    {
        const std::uint64_t t = key_of(target6);
        crossing = t;
        const auto ok = [&](std::uint64_t k) { return x(percent_error(from_key(k), target6)) < allowed; };
        if (!ok(t)) return;
        constexpr std::uint64_t kSmallest = std::uint64_t{1} << 39;  // of the positive Real6 values
        const std::uint64_t top = std::max(t, key_of(largest));
        const Extended target = x(target6), share = allowed / Extended(100), one(1);
        const Extended below = target * (one - share), above = target * (one + share);
        const std::uint64_t below_guess = below > x(from_key(kSmallest)) ? key_of(to_real6(below)) : kSmallest;
        const std::uint64_t above_guess = above < x(largest) ? key_of(to_real6(above)) : top;
        lowest = crossing = first_key_where(kSmallest, t, below_guess, ok);
        highest = first_key_where(t, top + 1, above_guess, [&](std::uint64_t k) { return !ok(k); }) - 1;
    }

    bool holds(Real6 total) const
    {
        const std::uint64_t k = key_of(total);
        return lowest <= k && k <= highest;
    }
    bool crossed(Real6 total) const { return key_of(total) >= crossing; }
};

// Mode 2 for one combination: writes best_spread, r1 and r2 as the scan of
// every pair would. Needs target > 0 and no failing error (checked by the
// caller).
//
// A pair is acceptable when its error is below allowed. In row i the spread
// does not descend with j (M), so the row's winner is its first acceptable
// j (F). By (V) the acceptable totals form one interval around the target,
// and "total >= T or acceptable" holds from some j on: it can only start to
// hold, since a total below T that is acceptable stays so as it grows
// towards T. That j, the row's crossing, is acceptable or, being at or above
// T with too large an error, no j of the row is. Totals do not descend in i,
// so the crossing never moves right from row to row and is walked down.
//
// Rows are taken in runs that share one crossing c. Down the column c the
// totals do not descend, so the acceptable rows of a run come first: below
// T each is acceptable (it meets "at or above T or acceptable"), at or
// above T the error does not descend. Down the run the spread |X[c] - X[r]|
// does not ascend, so of the whole run only its last acceptable row's spread
// can win, at the first row that reaches it (F).
//
// Early ends: a best spread of 0 cannot be beaten (spreads are never
// negative); and a row whose own pair (i, i) lies at or above T but is not
// acceptable ends the search, since every later total is at least as large
// and its error at least as large.
template <class TotalOf>
void nearest_spread(const PreparedTable& t, const ValueTable& values, const Acceptable& window, TotalOf total_of,
                    Real6& best_spread, Real6& r1, Real6& r2)
{
    const int n = t.count;
    const Extended zero;
    const auto acceptable = [&](Real6 total) { return window.holds(total); };
    const auto crossed = [&](Real6 total) { return window.crossed(total); };
    const auto spread = [&](int i, int j) { return to_real6(abs(t.value[std::size_t(i)] - t.value[std::size_t(j)])); };
    const auto consider = [&](int i, int j, Real6 s) {
        if (!(x(s) < x(best_spread))) return;
        best_spread = s;
        r1 = values[std::size_t(i)];
        r2 = values[std::size_t(j)];
    };
    int c = first_where(0, n, [&](int j) { return crossed(total_of(0, j)); });
    for (int i = 0; i < n && x(best_spread) > zero;) {
        c = std::max(c, i);
        std::optional<Real6> at_c;
        while (c > i) {
            const Real6 total = total_of(i, c - 1);
            if (!crossed(total)) break;
            at_c = total;
            --c;
        }
        const bool ok = c < n && acceptable(at_c ? *at_c : total_of(i, c));
        if (ok) consider(i, c, spread(i, c));
        if (c == i) {
            if (!ok) break;
            ++i;
            continue;
        }
        const int e = last_where(i, c, [&](int r) { return !crossed(total_of(r, c - 1)); });
        if (ok && e > i) {
            const int last_ok = last_where(i, e + 1, [&](int r) { return acceptable(total_of(r, c)); });
            if (last_ok > i) {
                const Real6 least = spread(last_ok, c);
                const auto as_small = [&](int r) { return x(spread(r, c)) <= x(least); };
                const int r =
                    last_ok - 1 > i && as_small(last_ok - 1) ? first_where(i + 1, last_ok - 1, as_small) : last_ok;
                consider(r, c, spread(r, c));
            }
        }
        i = e + 1;
    }
}

// Whether the error of every total of the table against the target can be
// computed without failing. The largest totals are P(n-1, n-1) and
// S(n-1, n-1) (M); a total below T has an error of at most 100, one above T
// an error no larger than that of a larger total (V), and to_real6 fails
// only past a fixed magnitude.
bool errors_cannot_fail(Real6 target, Real6 largest_par, Real6 largest_ser)
{
    if (!(x(target) > Extended())) return false;
    try {
        percent_error(largest_par, target);
        percent_error(largest_ser, target);
    } catch (const Failure&) {
        return false;
    }
    return true;
}

}  // namespace

void accuracy_pairs(Calculation& c)
{
    const PreparedTable* t = prepared(c);
    if (!t) {
        scan_accuracy(c);
        return;
    }
    CalculationState& s = c.state;
    const Extended one(1);
    const auto par = [t, one](int i, int j) {
        return to_real6(one / (t->reciprocal[std::size_t(j)] + t->reciprocal[std::size_t(i)]));
    };
    const auto ser = [t](int i, int j) { return to_real6(t->value[std::size_t(i)] + t->value[std::size_t(j)]); };
    const Extended target = x(s.target);
    nearest_total(*t, c.values, target, par, s.best_par_total, s.par_r1, s.par_r2);
    nearest_total(*t, c.values, target, ser, s.best_ser_total, s.ser_r1, s.ser_r2);
    const int last = t->count - 1;
    s.par_total = par(last, last);
    s.ser_total = ser(last, last);
}

void nearest_pairs(Calculation& c, Real6 allowed_error)
{
    const Extended allowed = x(allowed_error);
    const PreparedTable* t = prepared(c);
    CalculationState& s = c.state;
    if (!t) {
        scan_nearest(c, allowed);
        return;
    }
    const Extended one(1);
    const auto par = [t, one](int i, int j) {
        return to_real6(one / (t->reciprocal[std::size_t(j)] + t->reciprocal[std::size_t(i)]));
    };
    const auto ser = [t](int i, int j) { return to_real6(t->value[std::size_t(j)] + t->value[std::size_t(i)]); };
    const int last = t->count - 1;
    const Real6 last_par = par(last, last);
    const Real6 last_ser = ser(last, last);
    // Tiny targets make errors too large for a Real6: the scan then fails at
    // the very pair it always failed at.
    if (!errors_cannot_fail(s.target, last_par, last_ser)) {
        scan_nearest(c, allowed);
        return;
    }
    const Acceptable window(s.target, allowed, x(last_par) < x(last_ser) ? last_ser : last_par);
    nearest_spread(*t, c.values, window, par, s.best_par_spread, s.par_r1, s.par_r2);
    nearest_spread(*t, c.values, window, ser, s.best_ser_spread, s.ser_r1, s.ser_r2);
    s.par_total = last_par;
    s.ser_total = last_ser;
}

void fixed_pairs(Calculation& c, Real6 fixed_r)
{
    const PreparedTable* t = prepared(c);
    const Extended fixed = x(fixed_r);
    // A fixed value that is not positive, or so large that a series total
    // could leave the Real6 range, takes the scan and its failures.
    if (!t || !(fixed > Extended()) || fixed > x(kLargestFastFixed)) {
        scan_fixed(c, fixed_r);
        return;
    }
    CalculationState& s = c.state;
    // As parallel(fixed_r, v) and to_real6(fixed + v) compute them. One row
    // of (M) and (V): the winner sits next to the crossing.
    const Extended one(1);
    const Extended p = one / fixed;
    const auto par = [t, one, p](int j) { return to_real6(one / (t->reciprocal[std::size_t(j)] + p)); };
    const auto ser = [t, fixed](int j) { return to_real6(fixed + t->value[std::size_t(j)]); };
    const Extended target = x(s.target);
    const int n = t->count;
    const auto nearest = [&](auto total_of, Real6& best_total, Real6& r1, Real6& r2) {
        const int crossing = first_where(0, n, [&](int j) { return x(total_of(j)) >= target; });
        const Candidate w = row_winner(total_of, 0, crossing, n, target, abs(x(best_total) - target));
        if (w.j < 0) return;
        best_total = w.total;
        r1 = fixed_r;
        r2 = c.values[std::size_t(w.j)];
    };
    nearest(par, s.best_par_total, s.par_r1, s.par_r2);
    nearest(ser, s.best_ser_total, s.ser_r1, s.ser_r2);
    s.par_total = par(n - 1);
    s.ser_total = ser(n - 1);
}

}  // namespace ohmweave
