#pragma once
// Reading resistance texts, exactly as written.
//
//   "4700", "4.7e3", "0,47"                 a decimal number ("." or "," as the point)
//   "4.7k", "4.7 kΩ", "470 ohm", "100m"     a number, then an SI prefix and/or a unit
//   "4K7", "R47", "2M2", "4L7", "4K7J"      a letter code, optionally a tolerance letter
//
// Lower-case m is milli, upper-case M mega. Accepted values lie in 1 mΩ … 1 TΩ;
// anything else (empty, signed, zero, out of range, stray letters) is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "finder/exact.hpp"

namespace ohmweave::finder {

inline const Exact kLowestResistance{1, 1000};
inline const Exact kHighestResistance{1000000000000};

// The resistance a text stands for, or nothing if it is not one.
std::optional<Exact> read_resistance(std::string_view text);

// Whether the text is written like a resistance but stands for exactly zero
// ("0", "0R", "0.0 Ω", "R0"): a jumper, which no range admits.
bool is_zero_resistance(std::string_view text);

// `"<text>" is not a resistance`, the text shown as given.
std::string not_a_resistance(std::string_view text);

// An unsigned decimal number starting at `pos` ("4", "4.7", ",5", "4.7e-3");
// on success `pos` is moved past it. Exponents are bounded so that a text
// such as "1e999999999" costs nothing: such numbers are refused here.
std::optional<Exact> read_number(std::string_view text, std::size_t& pos);

// The text without leading and trailing blanks (spaces and tabs).
std::string_view trimmed(std::string_view text);

}  // namespace ohmweave::finder
