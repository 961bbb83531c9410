#pragma once
// Real6: the six-byte real in which every resistance, total, spread and error
// is stored.
//
//   byte 0      exponent e, biased by 129; e = 0 means zero whatever the rest holds
//   bytes 1-4   fraction bits 0-31, least significant byte first
//   byte 5      bits 0-6: fraction bits 32-38; bit 7: sign
//
// value = (-1)^sign * (1 + fraction / 2^39) * 2^(e - 129): 40 significant bits,
// magnitudes from 2^-128 to (2 - 2^-39) * 2^126.
//
// to_real6 and to_extended are the only ways in and out:
//   to_real6(Extended(1))     -> 81 00 00 00 00 00
//   to_real6(Extended(1e10L)) -> A2 00 00 F9 02 15

#include <array>
#include <cstdint>

#include "extended.hpp"

namespace ohmweave {

struct Real6 {
    std::array<std::uint8_t, 6> bytes{};

    bool is_zero() const { return bytes[0] == 0; }
    // Byte equality: two different byte patterns of zero are not equal here.
    friend bool operator==(const Real6&, const Real6&) = default;
};
static_assert(sizeof(Real6) == 6);

namespace detail {
inline constexpr int kExtendedBias = 16383;
inline constexpr int kReal6Bias = 129;
inline constexpr int kDroppedBits = 24;  // 64-bit significand to 40 bits
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
}  // namespace detail

// Rounds x to 40 significant bits, halfway cases away from zero. A magnitude
// below 2^-128 after rounding becomes zero silently; one of 2^127 or more
// throws Failure("Floating point overflow"). Inline: the searches call it in
// their inner loops.
inline Real6 to_real6(Extended x)
{
    using namespace detail;
    if (x.is_zero()) return Real6{};
    const Extended::Parts p = x.parts();
    // A denormal extended lies far below the smallest Real6.
    if (p.biased_exponent == 0) return Real6{};

    int exponent = p.biased_exponent - kExtendedBias;
    std::uint64_t h = p.significand >> kDroppedBits;
    if ((p.significand >> (kDroppedBits - 1)) & 1) ++h;
    if (h == (std::uint64_t{1} << 40)) {
        h >>= 1;
        ++exponent;
    }

    const int e = exponent + kReal6Bias;
    if (e <= 0) return Real6{};
    if (e > 255) throw_fault(f80::Fault::overflow);

    const std::uint64_t fraction = h & kFractionMask;
    Real6 r;
    r.bytes[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (p.negative) r.bytes[5] |= 0x80;
    return r;
}

// The exact value of r.
inline Extended to_extended(Real6 r)
{
    using namespace detail;
    if (r.is_zero()) return Extended();
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{r.bytes[1 + i]} << (8 * i);
    fraction &= kFractionMask;
    const std::uint64_t h = (std::uint64_t{1} << 39) | fraction;
    return Extended::from_parts(
        {h << kDroppedBits, int(r.bytes[0]) - kReal6Bias + kExtendedBias, (r.bytes[5] & 0x80) != 0});
}

}  // namespace ohmweave
