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

// Rounds x to 40 significant bits, halfway cases away from zero. A magnitude
// below 2^-128 after rounding becomes zero silently; one of 2^127 or more
// throws Failure("Floating point overflow").
Real6 to_real6(Extended x);

// The exact value of r.
Extended to_extended(Real6 r);

}  // namespace ohmweave
