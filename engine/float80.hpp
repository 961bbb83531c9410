#pragma once
// The 80-bit extended format in pure integer arithmetic: sign, 15-bit
// exponent biased by 16383, 64-bit significand with an explicit leading bit.
// Every operation rounds the exact result once, to nearest with ties to even,
// and rounds tiny results to the denormal grid the way the x87 does with
// 64-bit precision control, so the results match it bit for bit.
//
// Operands are finite and canonical: exponent 0 with the leading bit clear
// (zero or denormal), or exponent 1 to 32766 with it set. Results are finite
// too; an operation that the x87 would answer with an infinity or a NaN
// reports a Fault and leaves the result undefined.

#include <cstdint>

namespace ohmweave::f80 {

struct Bits {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;  // bit 15 sign, bits 0-14 biased exponent

    friend constexpr bool operator==(Bits, Bits) = default;
};

enum class Fault { none, invalid, division_by_zero, overflow };

struct Result {
    Bits bits;
    Fault fault = Fault::none;
};

inline constexpr int kBias = 16383;
inline constexpr int kMaxBiasedExponent = 0x7FFE;

Result add(Bits a, Bits b);
Result sub(Bits a, Bits b);
Result mul(Bits a, Bits b);
Result div(Bits a, Bits b);

// Rounds (-1)^negative * (high * 2^64 + low) * 2^(exponent - kBias - 127) to
// the format. high need not be normalised; low acts as sticky bits below.
Result round_pack(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low);

// The exact value of a 64-bit integer; magnitudes above 2^64 - 1 never arise.
constexpr Bits from_integer(std::int64_t v)
{
    if (v == 0) return {};
    const bool negative = v < 0;
    std::uint64_t m = negative ? 0 - std::uint64_t(v) : std::uint64_t(v);
    int shift = 0;
    while ((m >> 63) == 0) {
        m <<= 1;
        ++shift;
    }
    return {m, std::uint16_t((kBias + 63 - shift) | (negative ? 0x8000 : 0))};
}

constexpr bool is_zero(Bits a)
{
    return a.significand == 0;
}
constexpr bool is_negative(Bits a)
{
    return (a.sign_exponent & 0x8000) != 0;
}

// Exact comparison; +0 and -0 are equal.
constexpr bool equal(Bits a, Bits b)
{
    return a == b || (is_zero(a) && is_zero(b));
}
constexpr bool less(Bits a, Bits b)
{
    if (is_zero(a) && is_zero(b)) return false;
    const bool na = is_negative(a), nb = is_negative(b);
    if (na != nb) return na;
    const auto ea = a.sign_exponent & 0x7FFF, eb = b.sign_exponent & 0x7FFF;
    const bool magnitude_less = ea != eb ? ea < eb : a.significand < b.significand;
    const bool same = ea == eb && a.significand == b.significand;
    return !same && (na ? !magnitude_less : magnitude_less);
}

}  // namespace ohmweave::f80
