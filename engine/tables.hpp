#pragma once
// The preferred-value tables: the E12 and E24 series from 0.1 ohm to 91 megohm,
// of which a search uses the entries up to 22 megohm.

#include <array>
#include <cstdint>

#include "real6.hpp"

namespace ohmweave {

inline constexpr int kTableSlots = 250;
using ValueTable = std::array<Real6, kTableSlots>;  // slot n (1-based) is [n - 1]

// The E24 base values of one decade, each the Real6 nearest its decimal value.
// The E12 series is positions 1, 3, 5, ... 23 (indices 0, 2, 4, ... 22).
inline constexpr std::array<Real6, 24> e24_base = {{
    {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},  //  1  1.0
    {{0x81, 0xCD, 0xCC, 0xCC, 0xCC, 0x0C}},  //  2  1.1
    {{0x81, 0x9A, 0x99, 0x99, 0x99, 0x19}},  //  3  1.2
    {{0x81, 0x66, 0x66, 0x66, 0x66, 0x26}},  //  4  1.3
    {{0x81, 0x00, 0x00, 0x00, 0x00, 0x40}},  //  5  1.5
    {{0x81, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},  //  6  1.6
    {{0x81, 0x66, 0x66, 0x66, 0x66, 0x66}},  //  7  1.8
    {{0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},  //  8  2.0
    {{0x82, 0xCD, 0xCC, 0xCC, 0xCC, 0x0C}},  //  9  2.2
    {{0x82, 0x9A, 0x99, 0x99, 0x99, 0x19}},  // 10  2.4
    {{0x82, 0xCD, 0xCC, 0xCC, 0xCC, 0x2C}},  // 11  2.7
    {{0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},  // 12  3.0
    {{0x82, 0x33, 0x33, 0x33, 0x33, 0x53}},  // 13  3.3
    {{0x82, 0x66, 0x66, 0x66, 0x66, 0x66}},  // 14  3.6
    {{0x82, 0x9A, 0x99, 0x99, 0x99, 0x79}},  // 15  3.9
    {{0x83, 0x9A, 0x99, 0x99, 0x99, 0x09}},  // 16  4.3
    {{0x83, 0x66, 0x66, 0x66, 0x66, 0x16}},  // 17  4.7
    {{0x83, 0x33, 0x33, 0x33, 0x33, 0x23}},  // 18  5.1
    {{0x83, 0x33, 0x33, 0x33, 0x33, 0x33}},  // 19  5.6
    {{0x83, 0x66, 0x66, 0x66, 0x66, 0x46}},  // 20  6.2
    {{0x83, 0x9A, 0x99, 0x99, 0x99, 0x59}},  // 21  6.8
    {{0x83, 0x00, 0x00, 0x00, 0x00, 0x70}},  // 22  7.5
    {{0x84, 0x33, 0x33, 0x33, 0x33, 0x03}},  // 23  8.2
    {{0x84, 0x9A, 0x99, 0x99, 0x99, 0x11}},  // 24  9.1
}};

// 2^k exactly, for -128 <= k <= 126: exponent byte k + 129, no fraction.
constexpr Real6 power_of_two(int k)
{
    return Real6{{static_cast<std::uint8_t>(k + 129), 0, 0, 0, 0, 0}};
}

// The Real6 nearest 0.1: the factor of the first decade.
inline constexpr Real6 kOneTenth = {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}};

// A searched table made ready for the fast pair loops: each entry's exact
// Extended value and its reciprocal, worked out once. ready is false when the
// entries break an assumption of those loops; the searches then try every
// pair one by one.
struct PreparedTable {
    bool ready = false;
    std::int32_t count = 0;
    ValueTable values{};  // the entries it was prepared from
    std::array<Extended, kTableSlots> value{};
    std::array<Extended, kTableSlots> reciprocal{};  // Extended(1) / value
};

// Ready when 1 <= count <= kTableSlots and the first count entries are
// strictly ascending and lie within 2^-100 to 2^100, so that no total of two
// entries can fail or leave the Real6 range.
PreparedTable prepare_table(const ValueTable& values, std::int32_t count);

struct Tables {
    ValueTable e12_values{};  // slots 1-108 filled, 101 searched
    ValueTable e24_values{};  // slots 1-216 filled, 201 searched
    std::int32_t e12_count = 0;
    std::int32_t e24_count = 0;
    PreparedTable e12_prepared;  // the searched entries of each table
    PreparedTable e24_prepared;
};

// Fills both tables decade by decade and prepares them for the searches. Entries are products base x factor, not
// the Real6 nearest each nominal value, so a few lie one unit of the last
// place away from it (12 ohm is 12.000000000014551915228366851806640625).
void make_tables(Tables& tables);

}  // namespace ohmweave
