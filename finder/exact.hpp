#pragma once
// Exact values of the Finder: every resistance, total, ratio and error is a
// rational number in lowest terms (GMP's mpq_class), so no ranking decision
// ever depends on rounding. Doubles appear only as approximations that the
// search uses to skip work, and as the numbers shown to people.
//
// Why GMP and not 128-bit integers: a stock value may carry any number of
// decimal digits, and comparing the errors of two three-resistor networks
// cross-multiplies five such values; no fixed width bounds that.

#include <gmpxx.h>

#include <string>

namespace ohmweave::finder {

using Exact = mpq_class;

// "4700" when the denominator is 1, "14100/3" otherwise.
std::string exact_text(const Exact& value);

// The double nearest the exact value (ties to even); mpq_get_d truncates.
double nearest_double(const Exact& value);

// The value to the full precision of long double (truncated, so within one
// unit in its last place): what the search compares before it decides exactly.
long double approximate(const Exact& value);

// 10^exponent, exactly.
Exact power_of_ten(int exponent);

}  // namespace ohmweave::finder
