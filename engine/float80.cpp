#include "float80.hpp"

#include <bit>
#include <utility>

namespace ohmweave::f80 {
namespace {

// GCC and Clang on every 64-bit target have it; the products and quotients
// below need 128 bits.
__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

struct Unpacked {
    bool negative;
    std::int32_t exponent;  // a denormal counts as exponent 1
    std::uint64_t significand;
};

Unpacked unpack(Bits a)
{
    const int e = a.sign_exponent & 0x7FFF;
    return {is_negative(a), e == 0 ? 1 : e, a.significand};
}

// Moves the leading bit of a non-zero denormal up to bit 63.
void normalise(Unpacked& u)
{
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
}

// Shifts right; any 1 bit shifted out sets bit 0, so rounding still sees it.
u128 shift_right_jam(u128 x, std::int64_t n)
{
    if (n <= 0) return x;
    if (n >= 128) return x != 0;
    return (x >> n) | u128((x << (128 - n)) != 0);
}

Bits signed_zero(bool negative)
{
    return {0, std::uint16_t(negative ? 0x8000 : 0)};
}

int leading_zeros(u128 x)
{
    const auto high = std::uint64_t(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(std::uint64_t(x));
}

Result round_pack_128(bool negative, std::int32_t exponent, u128 sig)
{
    if (sig == 0) return {signed_zero(negative)};
    const int shift = leading_zeros(sig);
    sig <<= shift;
    exponent -= shift;
    const std::uint16_t sign = negative ? 0x8000 : 0;

    if (exponent <= 0) {
        // Denormal (or zero): round at the fixed grid of exponent 1. Rounding
        // up may reach the smallest normal number, whose exponent is then 1.
        sig = shift_right_jam(sig, std::int64_t{1} - exponent);
        auto high = std::uint64_t(sig >> 64);
        const auto extra = std::uint64_t(sig);
        if (extra >= kHalf) {
            ++high;
            if (extra == kHalf) high &= ~std::uint64_t{1};
        }
        return {{high, std::uint16_t(sign | ((high >> 63) != 0 ? 1 : 0))}};
    }

    auto high = std::uint64_t(sig >> 64);
    const auto extra = std::uint64_t(sig);
    const bool increment = extra >= kHalf;
    if (exponent > kMaxBiasedExponent || (exponent == kMaxBiasedExponent && high == ~std::uint64_t{0} && increment))
        return {{}, Fault::overflow};
    if (increment) {
        ++high;
        if (high == 0) {
            ++exponent;
            high = kHalf;
        } else if (extra == kHalf) {
            high &= ~std::uint64_t{1};
        }
    }
    return {{high, std::uint16_t(sign | exponent)}};
}

Result add_signed(Bits a, Bits b, bool negate_b)
{
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    y.negative = y.negative != negate_b;
    if (is_zero(a) && is_zero(b)) return {signed_zero(x.negative && y.negative)};
    if (is_zero(b)) return {a};
    if (is_zero(a)) return {{b.significand, std::uint16_t((b.sign_exponent & 0x7FFF) | (y.negative ? 0x8000 : 0))}};

    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
    // One bit of headroom for the carry of a sum.
    const u128 big = u128(x.significand) << 63;
    const u128 small = shift_right_jam(u128(y.significand) << 63, x.exponent - y.exponent);
    if (x.negative == y.negative) return round_pack_128(x.negative, x.exponent + 1, big + small);
    const u128 difference = big - small;
    if (difference == 0) return {signed_zero(false)};
    return round_pack_128(x.negative, x.exponent + 1, difference);
}

}  // namespace

Result round_pack(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low)
{
    return round_pack_128(negative, exponent, (u128(high) << 64) | low);
}

Result add(Bits a, Bits b)
{
    return add_signed(a, b, false);
}

Result sub(Bits a, Bits b)
{
    return add_signed(a, b, true);
}

Result mul(Bits a, Bits b)
{
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    const bool negative = x.negative != y.negative;
    if (is_zero(a) || is_zero(b)) return {signed_zero(negative)};
    normalise(x);
    normalise(y);
    const u128 product = u128(x.significand) * y.significand;
    return round_pack_128(negative, x.exponent + y.exponent - kBias + 1, product);
}

Result div(Bits a, Bits b)
{
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    const bool negative = x.negative != y.negative;
    if (is_zero(b)) return {{}, is_zero(a) ? Fault::invalid : Fault::division_by_zero};
    if (is_zero(a)) return {signed_zero(negative)};
    normalise(x);
    normalise(y);
    // 64 quotient bits from the first division, 64 more from its remainder;
    // what is left over only tells whether the quotient is exact.
    const u128 dividend = u128(x.significand) << 63;
    const u128 q1 = dividend / y.significand;
    const u128 r1 = dividend % y.significand;
    const u128 q2 = (r1 << 64) / y.significand;
    const u128 r2 = (r1 << 64) % y.significand;
    const u128 quotient = (q1 << 64) | q2 | u128(r2 != 0);
    return round_pack_128(negative, x.exponent - y.exponent + kBias, quotient);
}

}  // namespace ohmweave::f80
