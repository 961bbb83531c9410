#pragma once
// A 24-bit colour written as 0x00BBGGRR: red in the low byte.

#include <cstdint>

namespace ohmweave {

struct Colour {
    std::uint32_t bgr = 0;

    constexpr int red() const { return int(bgr & 0xFF); }
    constexpr int green() const { return int((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return int((bgr >> 16) & 0xFF); }
    friend constexpr bool operator==(Colour, Colour) = default;
};

}  // namespace ohmweave
