#pragma once
// The integer extended arithmetic checked against the x87, bit for bit: the
// operand generator and the comparison shared by the quick test and the long
// run. Operands lean on what breaks implementations: the exponent extremes,
// denormals, exponents a few places apart (alignment, cancellation, carries),
// significands of long runs of ones or zeros and single bits (halfway cases),
// products and quotients at the overflow and underflow thresholds; the rest
// are random.
//
// x86-64 only: the reference is the long double of the compiler.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/float80.hpp"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "the reference needs the x87 long double");

namespace ohmweave::f80::differential {

enum class Operation { add, sub, mul, div, compare, from_integer };
inline constexpr Operation kOperations[] = {Operation::add, Operation::sub,     Operation::mul,
                                            Operation::div, Operation::compare, Operation::from_integer};

inline const char* name(Operation op)
{
    switch (op) {
    case Operation::add: return "add";
    case Operation::sub: return "sub";
    case Operation::mul: return "mul";
    case Operation::div: return "div";
    case Operation::compare: return "compare";
    case Operation::from_integer: return "from_integer";
    }
    return "?";
}

// xoshiro256**: fast, and the same sequence everywhere for a given seed.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& s : s_) {
            seed += 0x9E3779B97F4A7C15u;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    unsigned below(unsigned n) { return unsigned((next() >> 32) * n >> 32); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    std::uint64_t significand_pattern()
    {
        const std::uint64_t r = random_.next();
        switch (random_.below(8)) {
        case 0: return r;
        case 1: {  // one run of ones
            const unsigned low = random_.below(64), length = 1 + random_.below(64 - low);
            return (length == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << length) - 1)) << low;
        }
        case 2: {  // random top, all ones or all zeros below: carries
            const unsigned k = random_.below(64);
            const std::uint64_t mask = (std::uint64_t{1} << k) - 1;
            return (r & ~mask) | ((random_.next() & 1) != 0 ? mask : 0);
        }
        case 3: return (std::uint64_t{1} << 63) + random_.below(16);
        case 4: return ~std::uint64_t{0} - random_.below(16);
        case 5: return r & random_.next() & random_.next();
        case 6: {  // a few single bits
            std::uint64_t m = 0;
            for (unsigned i = 0, n = 1 + random_.below(4); i < n; ++i) m |= std::uint64_t{1} << random_.below(64);
            return m;
        }
        default: return r | random_.next();
        }
    }

    int exponent()
    {
        switch (random_.below(10)) {
        case 0: return 0;
        case 1: return 1 + int(random_.below(3));
        case 2: return kMaxBiasedExponent - int(random_.below(3));
        case 3: return kBias - 40 + int(random_.below(81));
        default: return 1 + int(random_.below(kMaxBiasedExponent));
        }
    }

    Bits make(int exponent, bool negative)
    {
        if (exponent < 0) exponent = 0;
        if (exponent > kMaxBiasedExponent) exponent = kMaxBiasedExponent;
        std::uint64_t sig = significand_pattern();
        if (exponent == 0) {
            sig = random_.below(16) == 0 ? 0 : sig >> (1 + random_.below(63));
        } else {
            sig |= std::uint64_t{1} << 63;
        }
        return {sig, std::uint16_t(exponent | (negative ? 0x8000 : 0))};
    }

    Bits operand() { return make(exponent(), (random_.next() & 1) != 0); }

    // Half of the second operands are placed relative to the first: a few
    // places apart for sums, at the thresholds for products and quotients.
    void pair(Operation op, Bits& a, Bits& b)
    {
        a = operand();
        if ((random_.next() & 1) == 0) {
            b = operand();
            return;
        }
        const int ea = a.sign_exponent & 0x7FFF;
        const int delta = int(random_.below(141)) - 70;
        const int near = random_.below(4) == 0 ? delta : delta / 8;
        const bool negative = (random_.next() & 1) != 0;
        const int threshold = random_.below(2) == 0 ? 0 : kMaxBiasedExponent;
        switch (op) {
        case Operation::mul: b = make(threshold - ea + kBias + near, negative); break;
        case Operation::div: b = make(ea - threshold + kBias + near, negative); break;
        default: b = make(ea + near, negative); break;
        }
    }

    std::int64_t integer()
    {
        const std::uint64_t r = random_.next();
        return std::int64_t(random_.below(2) == 0 ? r : r >> random_.below(64));
    }

private:
    Random random_;
};

inline long double to_x87(Bits b)
{
    long double v = 0.0L;
    unsigned char bytes[sizeof v] = {};
    std::memcpy(bytes, &b.significand, 8);
    std::memcpy(bytes + 8, &b.sign_exponent, 2);
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline Bits from_x87(long double v)
{
    Bits b;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.sign_exponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return b;
}

// What the x87 gives, classified the way Extended classifies it.
inline Result x87(Operation op, Bits a, Bits b)
{
    const long double x = to_x87(a), y = to_x87(b);
    long double r = 0.0L;
    switch (op) {
    case Operation::add: r = x + y; break;
    case Operation::sub: r = x - y; break;
    case Operation::mul: r = x * y; break;
    case Operation::div:
        if (y == 0.0L) return {{}, x == 0.0L ? Fault::invalid : Fault::division_by_zero};
        r = x / y;
        break;
    default: break;
    }
    if (std::isnan(r)) return {{}, Fault::invalid};
    if (std::isinf(r)) return {{}, Fault::overflow};
    return {from_x87(r)};
}

inline Result soft(Operation op, Bits a, Bits b)
{
    switch (op) {
    case Operation::add: return add(a, b);
    case Operation::sub: return sub(a, b);
    case Operation::mul: return mul(a, b);
    case Operation::div: return div(a, b);
    default: return {};
    }
}

inline bool same(const Result& x, const Result& y)
{
    return x.fault == y.fault && (x.fault != Fault::none || x.bits == y.bits);
}

// Runs `count` cases of `op`; calls report(a, b, expected, got) for every
// mismatch (for compare and from_integer, the results hold the outcome) and
// returns the number of mismatches.
template <class Report>
std::uint64_t run(Operation op, std::uint64_t count, std::uint64_t seed, Report report)
{
    Generator g(seed);
    std::uint64_t mismatches = 0;
    Bits a, b;
    for (std::uint64_t i = 0; i < count; ++i) {
        switch (op) {
        case Operation::compare: {
            g.pair(Operation::add, a, b);
            if ((i & 7) == 0) b = a;
            if ((i & 15) == 1) b = {a.significand, std::uint16_t(a.sign_exponent ^ 0x8000)};
            const long double x = to_x87(a), y = to_x87(b);
            const std::uint64_t want = (x < y ? 1u : 0u) | (x == y ? 2u : 0u);
            const std::uint64_t got = (less(a, b) ? 1u : 0u) | (equal(a, b) ? 2u : 0u);
            if (want != got) {
                ++mismatches;
                report(a, b, Result{{want, 0}}, Result{{got, 0}});
            }
            break;
        }
        case Operation::from_integer: {
            const std::int64_t n = g.integer();
            const Bits want = from_x87(static_cast<long double>(n));
            const Bits got = from_integer(n);
            if (!(want == got)) {
                ++mismatches;
                report(Bits{std::uint64_t(n), 0}, Bits{}, Result{want}, Result{got});
            }
            break;
        }
        default: {
            g.pair(op, a, b);
            const Result want = x87(op, a, b);
            const Result got = soft(op, a, b);
            if (!same(want, got)) {
                ++mismatches;
                report(a, b, want, got);
            }
        }
        }
    }
    return mismatches;
}

inline std::string hex(Bits b)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", unsigned(b.sign_exponent), (unsigned long long)b.significand);
    return text;
}

}  // namespace ohmweave::f80::differential
