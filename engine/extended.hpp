#pragma once
// Extended: the 80-bit extended working precision (sign, 15-bit exponent,
// 64-bit significand). Every + - * / rounds to 64 significant bits, to nearest
// with ties to even. Division by zero, invalid operations and overflow throw a
// Failure with the user-visible message; underflow and inexact results are
// silent. An Extended never holds an infinity or a NaN.
//
// Two interchangeable backends, chosen when the build is configured: the x87
// long double where the compiler has it (every operation inline, it is the
// inner loop of the searches), and the integer implementation of float80.hpp
// everywhere else (OHMWEAVE_SOFT_EXTENDED). Both give the same bits.

#include <compare>
#include <cstdint>

#include "float80.hpp"

#ifndef OHMWEAVE_SOFT_EXTENDED
#include <cfloat>
#include <cmath>
#include <cstring>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double is not the x87 80-bit format: configure with OHMWEAVE_SOFT_EXTENDED=ON");
#endif

namespace ohmweave {

namespace detail {
// Throws the Failure for the fault; kept out of line so the callers stay small.
[[noreturn]] void throw_fault(f80::Fault fault);
}  // namespace detail

class Extended {
public:
    constexpr Extended() = default;
    explicit Extended(int v);
    // A number of the host's long double, rounded to nearest if that format is
    // wider than this one. The value must be finite.
    explicit Extended(long double v);

    bool is_zero() const;
    bool is_negative() const;  // sign bit, so -0 counts

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a);
    friend Extended abs(Extended a);

    // Comparisons are exact; +0 and -0 compare equal.
    friend bool operator==(Extended a, Extended b);
    friend std::partial_ordering operator<=>(Extended a, Extended b);

    // The bit fields of the format: significand with its explicit leading
    // bit, biased exponent (0 to 32766) and sign.
    struct Parts {
        std::uint64_t significand;
        int biased_exponent;
        bool negative;
    };
    Parts parts() const;
    static Extended from_parts(Parts p);

private:
#ifdef OHMWEAVE_SOFT_EXTENDED
    static Extended checked(f80::Result r)
    {
        if (r.fault != f80::Fault::none) [[unlikely]]
            detail::throw_fault(r.fault);
        Extended e;
        e.b_ = r.bits;
        return e;
    }
    f80::Bits b_;
#else
    // With finite operands an infinite result can only mean overflow, and a
    // NaN only an invalid operation; division is checked before it happens.
    static Extended checked(long double r)
    {
        if (!std::isfinite(r)) [[unlikely]]
            detail::throw_fault(std::isnan(r) ? f80::Fault::invalid : f80::Fault::overflow);
        Extended e;
        e.v_ = r;
        return e;
    }
    long double v_ = 0.0L;
#endif
};

#ifdef OHMWEAVE_SOFT_EXTENDED

inline Extended::Extended(int v) : b_(f80::from_integer(v)) {}
inline bool Extended::is_zero() const
{
    return f80::is_zero(b_);
}
inline bool Extended::is_negative() const
{
    return f80::is_negative(b_);
}
inline Extended operator+(Extended a, Extended b)
{
    return Extended::checked(f80::add(a.b_, b.b_));
}
inline Extended operator-(Extended a, Extended b)
{
    return Extended::checked(f80::sub(a.b_, b.b_));
}
inline Extended operator*(Extended a, Extended b)
{
    return Extended::checked(f80::mul(a.b_, b.b_));
}
inline Extended operator/(Extended a, Extended b)
{
    return Extended::checked(f80::div(a.b_, b.b_));
}
inline Extended operator-(Extended a)
{
    a.b_.sign_exponent ^= 0x8000;
    return a;
}
inline Extended abs(Extended a)
{
    a.b_.sign_exponent &= 0x7FFF;
    return a;
}
inline bool operator==(Extended a, Extended b)
{
    return f80::equal(a.b_, b.b_);
}
inline std::partial_ordering operator<=>(Extended a, Extended b)
{
    if (f80::equal(a.b_, b.b_)) return std::partial_ordering::equivalent;
    return f80::less(a.b_, b.b_) ? std::partial_ordering::less : std::partial_ordering::greater;
}
inline Extended::Parts Extended::parts() const
{
    return {b_.significand, b_.sign_exponent & 0x7FFF, f80::is_negative(b_)};
}
inline Extended Extended::from_parts(Parts p)
{
    Extended e;
    e.b_ = {p.significand, std::uint16_t((p.biased_exponent & 0x7FFF) | (p.negative ? 0x8000 : 0))};
    return e;
}

#else

inline Extended::Extended(int v) : v_(v) {}
inline Extended::Extended(long double v) : v_(v) {}
inline bool Extended::is_zero() const
{
    return v_ == 0.0L;
}
inline bool Extended::is_negative() const
{
    return std::signbit(v_);
}
inline Extended operator+(Extended a, Extended b)
{
    return Extended::checked(a.v_ + b.v_);
}
inline Extended operator-(Extended a, Extended b)
{
    return Extended::checked(a.v_ - b.v_);
}
inline Extended operator*(Extended a, Extended b)
{
    return Extended::checked(a.v_ * b.v_);
}
inline Extended operator/(Extended a, Extended b)
{
    if (b.v_ == 0.0L) [[unlikely]]
        detail::throw_fault(a.v_ == 0.0L ? f80::Fault::invalid : f80::Fault::division_by_zero);
    return Extended::checked(a.v_ / b.v_);
}
inline Extended operator-(Extended a)
{
    a.v_ = -a.v_;
    return a;
}
inline Extended abs(Extended a)
{
    a.v_ = std::fabs(a.v_);
    return a;
}
inline bool operator==(Extended a, Extended b)
{
    return a.v_ == b.v_;
}
inline std::partial_ordering operator<=>(Extended a, Extended b)
{
    return a.v_ <=> b.v_;
}
inline Extended::Parts Extended::parts() const
{
    std::uint64_t significand;
    std::uint16_t se;
    std::memcpy(&significand, &v_, 8);
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
    return {significand, se & 0x7FFF, (se & 0x8000) != 0};
}
inline Extended Extended::from_parts(Parts p)
{
    const auto se = std::uint16_t((p.biased_exponent & 0x7FFF) | (p.negative ? 0x8000 : 0));
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &p.significand, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended e;
    std::memcpy(&e.v_, bytes, sizeof e.v_);
    return e;
}

#endif

}  // namespace ohmweave
