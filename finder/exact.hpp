#pragma once
// Exact values of the Finder: every resistance, total, ratio and error is a
// rational number in lowest terms, so no ranking decision ever depends on
// rounding. Doubles appear only as approximations that the search uses to
// skip work, and as the numbers shown to people.
//
// Why arbitrary precision and not 128-bit integers: a stock value may carry
// any number of decimal digits, and comparing the errors of two three-resistor
// networks cross-multiplies five such values; no fixed width bounds that.
//
// Two backends give the same values: GMP (mpq_class), the fast one, for every
// native build; Boost.Multiprecision's cpp_rational, header-only and free of
// assembly, where GMP is not at hand (the WebAssembly page), chosen when
// OHMWEAVE_EXACT_BOOST is defined. Code outside this file uses only the
// arithmetic and comparison operators and the functions below.

#if defined(OHMWEAVE_EXACT_BOOST)
#include <boost/multiprecision/cpp_int.hpp>
#else
#include <gmpxx.h>
#endif

#include <string>

namespace ohmweave::finder {

#if defined(OHMWEAVE_EXACT_BOOST)
using Integer = boost::multiprecision::cpp_int;
using Exact = boost::multiprecision::cpp_rational;

inline int sign(const Exact& value)
{
    return value.sign();
}
inline int compare(const Exact& a, const Exact& b)
{
    return a.compare(b);
}
inline Integer numerator(const Exact& value)
{
    return boost::multiprecision::numerator(value);
}
inline Integer denominator(const Exact& value)
{
    return boost::multiprecision::denominator(value);
}
#else
using Integer = mpz_class;
using Exact = mpq_class;

inline int sign(const Exact& value)
{
    return sgn(value);
}
// Negative, zero or positive as a is below, equal to or above b.
inline int compare(const Exact& a, const Exact& b)
{
    return cmp(a, b);
}
inline const Integer& numerator(const Exact& value)
{
    return value.get_num();
}
// Always above 0.
inline const Integer& denominator(const Exact& value)
{
    return value.get_den();
}
#endif

// num / den in lowest terms; den must not be 0.
Exact quotient(const Integer& num, const Integer& den);

// The whole number written by decimal digits (no sign, no spaces).
Integer integer_of_digits(const std::string& digits);

// The decimal digits of a whole number, "-" before a negative one.
std::string integer_text(const Integer& value);

// "4700" when the denominator is 1, "14100/3" otherwise.
std::string exact_text(const Exact& value);

// The double nearest the exact value (ties to even).
double nearest_double(const Exact& value);

// The double next to the exact value toward zero.
double truncated_double(const Exact& value);

// The value to the full precision of long double (truncated, so within one
// unit in its last place): what the search compares before it decides exactly.
long double approximate(const Exact& value);

// 10^exponent, exactly.
Exact power_of_ten(int exponent);

}  // namespace ohmweave::finder
