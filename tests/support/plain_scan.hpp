#pragma once
// The searches' pair loops exactly as written down: every ordered pair in
// order, strictly better candidates replacing the best. The reference for the
// engine's pair loops, which examine only the pairs that can win.
//
// PlainScan does the same for many targets over one table: the totals and
// spreads of the pairs do not depend on the target, so it works them out
// once; every comparison, error and replacement is still made pair by pair
// in scan order.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/calculation.hpp"
#include "engine/failure.hpp"
#include "engine/pair.hpp"

namespace ohmweave::testing {

inline void plain_accuracy_pairs(const ValueTable& values, int count, CalculationState& s)
{
    for (int i = 0; i < count; ++i) {
        const Real6 a = values[std::size_t(i)];
        for (int j = 0; j < count; ++j) {
            const Real6 b = values[std::size_t(j)];
            s.par_total = parallel(a, b);
            if (is_closer(s.par_total, s.best_par_total, s.target)) {
                s.best_par_total = s.par_total;
                s.par_r1 = a;
                s.par_r2 = b;
            }
            s.ser_total = to_real6(to_extended(a) + to_extended(b));
            if (is_closer(s.ser_total, s.best_ser_total, s.target)) {
                s.best_ser_total = s.ser_total;
                s.ser_r1 = a;
                s.ser_r2 = b;
            }
        }
    }
}

inline void plain_nearest_pairs(const ValueTable& values, int count, Real6 allowed_error, CalculationState& s)
{
    const Extended allowed = to_extended(allowed_error);
    for (int i = 0; i < count; ++i) {
        const Real6 a = values[std::size_t(i)];
        for (int j = 0; j < count; ++j) {
            const Real6 b = values[std::size_t(j)];
            const Real6 spread = to_real6(abs(to_extended(a) - to_extended(b)));
            s.par_total = parallel(a, b);
            if (to_extended(spread) < to_extended(s.best_par_spread) &&
                to_extended(percent_error(s.par_total, s.target)) < allowed) {
                s.best_par_spread = spread;
                s.par_r1 = a;
                s.par_r2 = b;
            }
            s.ser_total = to_real6(to_extended(b) + to_extended(a));
            if (to_extended(spread) < to_extended(s.best_ser_spread) &&
                to_extended(percent_error(s.ser_total, s.target)) < allowed) {
                s.best_ser_spread = spread;
                s.ser_r1 = a;
                s.ser_r2 = b;
            }
        }
    }
}

inline void plain_fixed_pairs(const ValueTable& values, int count, Real6 fixed_r, CalculationState& s)
{
    for (int j = 0; j < count; ++j) {
        const Real6 v = values[std::size_t(j)];
        s.par_total = parallel(fixed_r, v);
        if (is_closer(s.par_total, s.best_par_total, s.target)) {
            s.best_par_total = s.par_total;
            s.par_r1 = fixed_r;
            s.par_r2 = v;
        }
        s.ser_total = to_real6(to_extended(v) + to_extended(fixed_r));
        if (is_closer(s.ser_total, s.best_ser_total, s.target)) {
            s.best_ser_total = s.ser_total;
            s.ser_r1 = fixed_r;
            s.ser_r2 = v;
        }
    }
}

// The arithmetic of PlainScan. Where long double is the 80-bit extended
// format, the scan's subtractions, comparisons and errors are done in it
// directly, which is many times faster than through the engine's Extended
// and independent of it; elsewhere through Extended.
#if LDBL_MANT_DIG == 64
struct ScanArithmetic {
    using Number = long double;

    // The exact value of a Real6.
    static Number of(Real6 r)
    {
        if (r.is_zero()) return 0.0L;
        std::uint64_t f = 0;
        for (int i = 0; i < 5; ++i) f |= std::uint64_t{r.bytes[std::size_t(1 + i)]} << (8 * i);
        f &= (std::uint64_t{1} << 39) - 1;
        const long double m = std::ldexp(static_cast<long double>((std::uint64_t{1} << 39) | f), -39);
        return std::ldexp((r.bytes[5] & 0x80) ? -m : m, int(r.bytes[0]) - 129);
    }
    static Number distance(Number a, Number b) { return std::fabs(a - b); }

    // percent_error(total, target) as a number: |target - total| / target *
    // 100, rounded to 40 bits, halfway away from zero, with its failures.
    static Number error(Number total, Number target, Real6, Real6)
    {
        if (target == 0.0L) throw Failure(total == 0.0L ? kInvalidOperation : kDivisionByZero);
        const long double y = std::fabs(target - total) / target * 100.0L;
        // The bit fields of the 80-bit format: 64-bit significand with its
        // leading bit, then sign and 15-bit exponent.
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &y, 10);
        std::uint64_t m = 0;
        std::memcpy(&m, bytes, 8);
        const unsigned se = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
        int exponent = int(se & 0x7FFF) - 16383;
        if (m == 0 || (se & 0x7FFF) == 0) return 0.0L;
        std::uint64_t h = (m >> 24) + ((m >> 23) & 1);
        if (h == std::uint64_t{1} << 40) {
            h >>= 1;
            ++exponent;
        }
        if (exponent + 129 <= 0) return 0.0L;
        if (exponent + 129 > 255) throw Failure(kOverflow);
        m = h << 24;
        const unsigned out_se = unsigned(exponent + 16383) | (se & 0x8000);
        std::memcpy(bytes, &m, 8);
        bytes[8] = static_cast<unsigned char>(out_se & 0xFF);
        bytes[9] = static_cast<unsigned char>(out_se >> 8);
        long double r = 0.0L;
        std::memcpy(&r, bytes, sizeof r);
        return r;
    }
};
#else
struct ScanArithmetic {
    using Number = Extended;
    static Number of(Real6 r) { return to_extended(r); }
    static Number distance(Number a, Number b) { return abs(a - b); }
    static Number error(Number, Number, Real6 total, Real6 target) { return to_extended(percent_error(total, target)); }
};
#endif

// Modes 1 and 2 for many targets over one table whose totals cannot fail
// (the engine's tables).
class PlainScan {
public:
    using Number = ScanArithmetic::Number;

    PlainScan(const ValueTable& values, int count) : values_(values), count_(count)
    {
        for (int i = 0; i < count; ++i) {
            const Real6 a = values[std::size_t(i)];
            for (int j = 0; j < count; ++j) {
                const Real6 b = values[std::size_t(j)];
                Pair p;
                p.par = parallel(a, b);
                p.ser = to_real6(to_extended(a) + to_extended(b));
                p.spread = to_real6(abs(to_extended(a) - to_extended(b)));
                p.par_n = ScanArithmetic::of(p.par);
                p.ser_n = ScanArithmetic::of(p.ser);
                p.spread_n = ScanArithmetic::of(p.spread);
                pairs_.push_back(p);
            }
        }
    }

    void accuracy(CalculationState& s) const
    {
        const Number t = ScanArithmetic::of(s.target);
        // is_closer(candidate, best, target), with the best's distance kept
        // from its last replacement.
        Number best_par = ScanArithmetic::distance(ScanArithmetic::of(s.best_par_total), t);
        Number best_ser = ScanArithmetic::distance(ScanArithmetic::of(s.best_ser_total), t);
        auto p = pairs_.begin();
        for (int i = 0; i < count_; ++i) {
            for (int j = 0; j < count_; ++j, ++p) {
                const Number dp = ScanArithmetic::distance(p->par_n, t);
                if (dp < best_par) {
                    best_par = dp;
                    s.best_par_total = p->par;
                    s.par_r1 = values_[std::size_t(i)];
                    s.par_r2 = values_[std::size_t(j)];
                }
                const Number ds = ScanArithmetic::distance(p->ser_n, t);
                if (ds < best_ser) {
                    best_ser = ds;
                    s.best_ser_total = p->ser;
                    s.ser_r1 = values_[std::size_t(i)];
                    s.ser_r2 = values_[std::size_t(j)];
                }
            }
        }
        if (count_ > 0) {
            s.par_total = pairs_.back().par;
            s.ser_total = pairs_.back().ser;
        }
    }

    // Failures of the error come out as the plain loop's would, with
    // par_total and ser_total as they stand at that pair.
    void nearest(Real6 allowed_error, CalculationState& s) const
    {
        const Number allowed = ScanArithmetic::of(allowed_error);
        const Number t = ScanArithmetic::of(s.target);
        Number best_par = ScanArithmetic::of(s.best_par_spread);
        Number best_ser = ScanArithmetic::of(s.best_ser_spread);
        const auto error = [&](Number total_n, Real6 total) {
            return ScanArithmetic::error(total_n, t, total, s.target);
        };
        auto p = pairs_.begin();
        for (int i = 0; i < count_; ++i) {
            for (int j = 0; j < count_; ++j, ++p) {
                s.par_total = p->par;
                if (p->spread_n < best_par && error(p->par_n, p->par) < allowed) {
                    best_par = p->spread_n;
                    s.best_par_spread = p->spread;
                    s.par_r1 = values_[std::size_t(i)];
                    s.par_r2 = values_[std::size_t(j)];
                }
                s.ser_total = p->ser;
                if (p->spread_n < best_ser && error(p->ser_n, p->ser) < allowed) {
                    best_ser = p->spread_n;
                    s.best_ser_spread = p->spread;
                    s.ser_r1 = values_[std::size_t(i)];
                    s.ser_r2 = values_[std::size_t(j)];
                }
            }
        }
    }

    // The totals and spread of every ordered pair, in scan order.
    struct Pair {
        Real6 par, ser, spread;
        Number par_n, ser_n, spread_n;
    };
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    ValueTable values_;
    int count_;
    std::vector<Pair> pairs_;
};

}  // namespace ohmweave::testing
