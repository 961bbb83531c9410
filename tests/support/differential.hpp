#pragma once
// The engine's pair loops against the plain scan: generated targets, allowed
// errors and fixed values that sit where the fast loops could go wrong, and a
// comparison of the whole calculation state, byte for byte, with the failure.
// Shared by the quick test and the long run (differential_long).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/calculation.hpp"
#include "engine/failure.hpp"
#include "engine/searches.hpp"
#include "plain_scan.hpp"
#include "real6_literals.hpp"

namespace ohmweave::testing {

// No padding: a byte comparison of the state compares its fields.
static_assert(sizeof(CalculationState) == 11 * sizeof(Real6) + 1);

// The next Real6 away from zero and towards zero (positive values only; the
// largest has no next up, the smallest steps down to zero).
inline Real6 step_up(Real6 r)
{
    if (r.is_zero()) return power_of_two(-128);
    std::uint64_t f = 0;
    for (int i = 0; i < 5; ++i) f |= std::uint64_t{r.bytes[std::size_t(1 + i)]} << (8 * i);
    f &= (std::uint64_t{1} << 39) - 1;
    int e = r.bytes[0];
    if (++f == std::uint64_t{1} << 39) {
        if (e == 255) return r;
        f = 0;
        ++e;
    }
    Real6 out;
    out.bytes[0] = std::uint8_t(e);
    for (int i = 0; i < 5; ++i) out.bytes[std::size_t(1 + i)] = std::uint8_t(f >> (8 * i));
    return out;
}

inline Real6 step_down(Real6 r)
{
    if (r.is_zero()) return r;
    std::uint64_t f = 0;
    for (int i = 0; i < 5; ++i) f |= std::uint64_t{r.bytes[std::size_t(1 + i)]} << (8 * i);
    f &= (std::uint64_t{1} << 39) - 1;
    int e = r.bytes[0];
    if (f == 0) {
        if (e == 1) return Real6{};
        f = (std::uint64_t{1} << 39) - 1;
        --e;
    } else {
        --f;
    }
    Real6 out;
    out.bytes[0] = std::uint8_t(e);
    for (int i = 0; i < 5; ++i) out.bytes[std::size_t(1 + i)] = std::uint8_t(f >> (8 * i));
    return out;
}

inline Real6 midpoint(Real6 a, Real6 b)
{
    return to_real6((to_extended(a) + to_extended(b)) / Extended(2));
}

inline bool less(Real6 a, Real6 b)
{
    return to_extended(a) < to_extended(b);
}

// Sorted, without repeats.
inline std::vector<Real6> distinct(std::vector<Real6> v)
{
    std::sort(v.begin(), v.end(), less);
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

struct Outcome {
    CalculationState state;
    std::string failure;  // "" when none
};

inline std::string describe(const Outcome& o)
{
    const CalculationState& s = o.state;
    return "best_par_spread " + hex(s.best_par_spread) + ", best_ser_spread " + hex(s.best_ser_spread) +
           ", best_par_total " + hex(s.best_par_total) + ", best_ser_total " + hex(s.best_ser_total) + ", found " +
           std::to_string(s.found) + ", par_total " + hex(s.par_total) + ", ser_total " + hex(s.ser_total) +
           ", target " + hex(s.target) + ", par " + hex(s.par_r1) + " / " + hex(s.par_r2) + ", ser " + hex(s.ser_r1) +
           " / " + hex(s.ser_r2) + (o.failure.empty() ? "" : ", failure: " + o.failure);
}

// "" when both agree byte for byte, else both outcomes.
inline std::string difference(const Outcome& fast, const Outcome& plain)
{
    if (std::memcmp(&fast.state, &plain.state, sizeof(CalculationState)) == 0 && fast.failure == plain.failure)
        return "";
    return "fast:  " + describe(fast) + "\nplain: " + describe(plain);
}

template <class F>
Outcome outcome_of(CalculationState start, F f)
{
    Outcome o{start, ""};
    try {
        f(o.state);
    } catch (const Failure& e) {
        o.failure = e.what();
    }
    return o;
}

// A state as a run leaves it before the search: best records at 1E10, pairs
// and scratch totals from some earlier run.
inline CalculationState start_state(Real6 target)
{
    CalculationState s;
    s.best_par_spread = s.best_ser_spread = s.best_par_total = s.best_ser_total = kNotFound;
    s.par_total = r6(7);
    s.ser_total = r6(8);
    s.par_r1 = r6(1);
    s.par_r2 = r6(2);
    s.ser_r1 = r6(3);
    s.ser_r2 = r6(4);
    s.target = target;
    return s;
}

// One series, loaded as a search loads it, with its plain scan.
class Differential {
public:
    explicit Differential(bool e12)
        : calc_(made(e12)), scan_(calc_.values, calc_.value_count), count_(calc_.value_count)
    {
    }

    const Calculation& calculation() const { return calc_; }
    const PlainScan& scan() const { return scan_; }
    int count() const { return count_; }
    Real6 value(int k) const { return calc_.values[std::size_t(k)]; }

    // Each runs the fast loop and the plain scan from the same start and
    // returns their difference, "" when there is none.
    std::string accuracy(const CalculationState& start)
    {
        return compare(fast(start, [&] { accuracy_pairs(calc_); }),
                       outcome_of(start, [&](CalculationState& s) { scan_.accuracy(s); }));
    }
    std::string nearest(const CalculationState& start, Real6 allowed)
    {
        return compare(fast(start, [&] { nearest_pairs(calc_, allowed); }),
                       outcome_of(start, [&](CalculationState& s) { scan_.nearest(allowed, s); }));
    }
    std::string fixed(const CalculationState& start, Real6 fixed_r)
    {
        return compare(fast(start, [&] { fixed_pairs(calc_, fixed_r); }), outcome_of(start, [&](CalculationState& s) {
                           plain_fixed_pairs(calc_.values, count_, fixed_r, s);
                       }));
    }
    // The plain scan's failure in the last comparison, "" when none.
    const std::string& last_failure() const { return last_failure_; }

private:
    static Calculation made(bool e12)
    {
        Calculation c;
        make_tables(c.tables);
        load_values(c, e12);
        return c;
    }

    std::string compare(const Outcome& fast, const Outcome& plain)
    {
        last_failure_ = plain.failure;
        return difference(fast, plain);
    }

    template <class F>
    Outcome fast(const CalculationState& start, F f)
    {
        calc_.state = start;
        Outcome o{start, ""};
        try {
            f();
        } catch (const Failure& e) {
            o.failure = e.what();
        }
        o.state = calc_.state;
        return o;
    }

    Calculation calc_;
    PlainScan scan_;
    int count_;
    std::string last_failure_;
};

// ---- generated inputs ------------------------------------------------------

struct Group {
    std::string name;
    std::vector<Real6> values;
};

inline Real6 log_uniform(std::mt19937_64& rng, long double low, long double high)
{
    std::uniform_real_distribution<long double> d(std::log10(low), std::log10(high));
    return r6(std::pow(10.0L, d(rng)));
}

// Any positive Real6, from 2^-128 up to the largest.
inline Real6 any_positive(std::mt19937_64& rng)
{
    Real6 r;
    for (auto& b : r.bytes) b = std::uint8_t(rng());
    r.bytes[0] = std::uint8_t(1 + rng() % 255);
    r.bytes[5] &= 0x7F;
    return r;
}

// Each total with its neighbours one step away.
inline void add_with_neighbours(std::vector<Real6>& out, const std::vector<Real6>& totals)
{
    for (Real6 t : totals) {
        out.push_back(step_down(t));
        out.push_back(t);
        out.push_back(step_up(t));
    }
}

// Midpoints of adjacent distinct totals: where two totals lie exactly equally
// far from the target, or as nearly so as rounding allows.
inline void add_midpoints(std::vector<Real6>& out, const std::vector<Real6>& totals)
{
    const std::vector<Real6> d = distinct(totals);
    for (std::size_t k = 0; k + 1 < d.size(); ++k) out.push_back(midpoint(d[k], d[k + 1]));
}

// Targets for modes 1 and 2: random ones over the whole range and over the
// range of the totals, the table values and their midpoints, every total of a
// pair and its neighbours, and midpoints of adjacent totals.
inline std::vector<Group> pair_targets(const Differential& d, std::mt19937_64& rng, std::size_t random_count)
{
    std::vector<Group> groups;
    Group log{"log-uniform 1E-3 to 1E11", {}};
    for (std::size_t k = 0; k < random_count; ++k) log.values.push_back(log_uniform(rng, 1e-3L, 1e11L));
    groups.push_back(std::move(log));
    Group any{"any positive Real6, and special values", {}};
    for (std::size_t k = 0; k < random_count / 8; ++k) any.values.push_back(any_positive(rng));
    for (long double v : {0.0L, -5.0L, -0.1L, 1e-38L, 1e-30L, 1e-28L, 1e-20L, 1e30L, 1.7e38L, 5005499999.0L,
                          5005500000.0L, 5022000000.0L, 22e6L, 11e6L, 44e6L, 0.05L, 0.2L})
        any.values.push_back(r6(v));
    any.values.push_back(power_of_two(-128));
    any.values.push_back(Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}});  // the largest
    groups.push_back(std::move(any));

    Group table{"table values and midpoints", {}};
    for (int k = 0; k < d.count(); ++k) {
        table.values.push_back(d.value(k));
        if (k + 1 < d.count()) table.values.push_back(midpoint(d.value(k), d.value(k + 1)));
    }
    groups.push_back(std::move(table));

    std::vector<Real6> par, ser;
    for (int i = 0; i < d.count(); ++i)
        for (int j = i; j < d.count(); ++j) {
            const auto& p = d.scan().pairs()[std::size_t(i * d.count() + j)];
            par.push_back(p.par);
            ser.push_back(p.ser);
        }
    Group totals{"pair totals and their neighbours", {}};
    add_with_neighbours(totals.values, par);
    add_with_neighbours(totals.values, ser);
    groups.push_back(std::move(totals));
    Group mids{"midpoints of adjacent totals", {}};
    add_midpoints(mids.values, par);
    add_midpoints(mids.values, ser);
    groups.push_back(std::move(mids));
    return groups;
}

// Allowed errors for mode 2 at one target: round ones, random ones, and the
// exact error of a random pair with its neighbours (an error equal to the
// allowed one is refused).
inline std::vector<Real6> allowed_errors(const Differential& d, Real6 target, std::mt19937_64& rng)
{
    std::vector<Real6> out = {r6(5), log_uniform(rng, 1e-9L, 1e3L)};
    const auto& pairs = d.scan().pairs();
    const auto& p = pairs[std::size_t(rng() % pairs.size())];
    try {
        for (Real6 total : {p.par, p.ser}) {
            const Real6 e = percent_error(total, target);
            if (to_extended(e) > Extended()) {
                out.push_back(e);
                out.push_back(step_up(e));
            }
        }
    } catch (const Failure&) {
        // tiny targets: the searches fail before any error matters
    }
    return out;
}

// Fixed values for mode 3: every table value, random ones, values that are
// not preferred, and the extremes where the fast loop hands over to the scan.
inline std::vector<Real6> fixed_values(const Differential& d, std::mt19937_64& rng, std::size_t random_count)
{
    std::vector<Real6> out;
    for (int k = 0; k < d.count(); ++k) out.push_back(d.value(k));
    for (std::size_t k = 0; k < random_count; ++k) out.push_back(log_uniform(rng, 1e-3L, 1e11L));
    for (long double v : {123.0L, 4700.0L, 1e11L, 1e-38L, 1e30L, 1e36L, 1e37L, 1.7e38L}) out.push_back(r6(v));
    out.push_back(power_of_two(120));
    out.push_back(step_up(power_of_two(120)));
    out.push_back(power_of_two(-128));
    return out;
}

// Targets for mode 3 with one fixed value: its totals with every entry and
// their neighbours, midpoints of adjacent totals, and random ones.
inline std::vector<Real6> fixed_targets(const Differential& d, Real6 fixed_r, std::mt19937_64& rng,
                                        std::size_t random_count)
{
    std::vector<Real6> par, ser, out;
    try {
        for (int k = 0; k < d.count(); ++k) {
            par.push_back(parallel(fixed_r, d.value(k)));
            ser.push_back(to_real6(to_extended(fixed_r) + to_extended(d.value(k))));
        }
    } catch (const Failure&) {
        // too large for a series total: random targets only
    }
    add_with_neighbours(out, par);
    add_with_neighbours(out, ser);
    add_midpoints(out, par);
    add_midpoints(out, ser);
    for (std::size_t k = 0; k < random_count; ++k) out.push_back(log_uniform(rng, 1e-3L, 1e11L));
    return out;
}

// Up to n values of v spread over its whole length, all of them when n is 0.
inline std::vector<Real6> sample(const std::vector<Real6>& v, std::size_t n)
{
    if (n == 0 || v.size() <= n) return v;
    std::vector<Real6> out;
    for (std::size_t k = 0; k < n; ++k) out.push_back(v[k * v.size() / n]);
    return out;
}

}  // namespace ohmweave::testing
