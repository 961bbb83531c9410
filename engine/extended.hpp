#pragma once
// Extended: the 80-bit extended working precision (sign, 15-bit exponent,
// 64-bit significand). Every + - * / rounds to 64 significant bits, to nearest
// with ties to even. Division by zero, invalid operations and overflow throw a
// Failure with the user-visible message; underflow and inexact results are
// silent. An Extended never holds an infinity or a NaN.
//
// On x86-64 with g++, long double is exactly this format; the class keeps it
// hidden so that a software implementation could replace it elsewhere.

#include <cfloat>
#include <compare>
#include <cstdint>

namespace ohmweave {

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

class Extended {
public:
    constexpr Extended() = default;
    // The value must be finite.
    constexpr explicit Extended(long double v) : v_(v) {}
    constexpr explicit Extended(int v) : v_(v) {}

    constexpr long double raw() const { return v_; }
    bool is_zero() const { return v_ == 0.0L; }
    bool is_negative() const;  // sign bit, so -0 counts

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a) { return Extended(-a.v_); }
    friend Extended abs(Extended a);

    // Comparisons are exact; +0 and -0 compare equal.
    friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

    // The bit fields of the format: significand with its explicit leading
    // bit, biased exponent (0 to 32767) and sign.
    struct Parts {
        std::uint64_t significand;
        int biased_exponent;
        bool negative;
    };
    Parts parts() const;
    static Extended from_parts(Parts p);

private:
    long double v_ = 0.0L;
};

}  // namespace ohmweave
