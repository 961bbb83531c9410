#pragma once
// How a resistor is marked and named.
//
//   rkm_code(4700, 2)  → "4K7"      rkm_code(4640, 3)   → "4K64"     rkm_code(0.1, 2) → "R10"
//   colour_bands(4640, 3, 1) → yellow blue yellow brown brown       (tolerance band omitted at 20 %)
//   eia96_code(4640)   → "65B"      eia96_code(4700) → nothing (470 is not an E96 value)
//   value_text(4640)   → "4.64 kΩ"  value_text(100) → "100 Ω"    value_text(1e6) → "1 MΩ"

#include <optional>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

// value = digits × 10^exponent, the digits without leading or trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The decimal form of a positive value, or nothing if it has none (1/3).
std::optional<Decimal> decimal_of(const Exact& value);

// The significant digits the marking shows: 2 for E3–E24, 3 for E48–E192;
// for a stock value (no series) its own, at least 2.
int marking_digits(const Exact& value, std::optional<Series> series);

// The letter code: R below 1 kΩ, K below 1 MΩ, M below 1 GΩ, else G, standing
// where the decimal point falls in the `digits`-digit value (at the end when
// there is no fraction, at the start below 1 Ω).
std::string rkm_code(const Exact& value, int digits);

// The colour bands (finder/bands.hpp): the digit bands, the multiplier band
// and the tolerance band (none at 20 %); nothing when the multiplier has no
// colour (below ×0.001 or above ×10⁹).
std::optional<std::vector<std::string>> colour_bands(const Exact& value, int digits, const Exact& tolerance_percent);

// What 4 or 5 bands read as: the digit bands (all but the last two), the
// multiplier band, the tolerance band. Nothing when a colour cannot stand
// where it is (gold as a digit, no tolerance band) or the value is 0.
struct BandValue {
    Exact ohms;
    Exact tolerance_percent;
};
std::optional<BandValue> read_colour_bands(const std::vector<std::string>& bands);

// The EIA-96 SMD code when the value's three digits are an E96 value and the
// multiplier has a letter (Z ×0.001 … F ×10⁵).
std::optional<std::string> eia96_code(const Exact& value);

// The value with an SI prefix (m, k, M, G, T) and "Ω", no trailing zeros.
std::string value_text(const Exact& value);

// An approximate value for people: `significant` digits, no trailing zeros,
// with an SI prefix and "Ω" ("4.70213 kΩ").
std::string approximate_text(double ohms, int significant = 6);

}  // namespace ohmweave::finder
