#pragma once
// The two number forms in which every number the program shows is written.
// Digits come from decimal_digits.hpp; this is only their layout. A number
// text holds the digits, "-", the decimal separator and "E", nothing else:
// no blank, no "+", no thousands separator.
//
// The separator is one character, UTF-8 encoded ("." or "," mostly).

#include <string>
#include <string_view>

#include "engine/extended.hpp"

namespace ohmweave {

// Fixed form: exactly `decimals` decimals, at most `precision` significant
// digits. A number with more than `precision` integer digits after rounding
// is written in the scientific layout of the general form instead.
//   fixed_text(125, 8, 2)    -> "125.00"
//   fixed_text(99.96, 3, 1)  -> "100.0"
//   fixed_text(1234.5, 3, 1) -> "1.23E3"
//   fixed_text(-0.04, 3, 1)  -> "-0.0"   (fixed_text(-0.004, 3, 1) -> "0.0")
std::string fixed_text(Extended x, int precision, int decimals, std::string_view separator);

// General form: the shortest text with at most `precision` significant
// digits; no trailing zero after the separator, no separator for a whole
// number. Scientific layout for numbers that round to 10^precision or more
// or lie below 0.0001.
//   general_text(0.0001, 7)   -> "0.0001"
//   general_text(0.00001, 7)  -> "1E-5"
//   general_text(12345678, 7) -> "1.234568E7"
std::string general_text(Extended x, int precision, std::string_view separator);

}  // namespace ohmweave
