/*
 * Moves exact rationals to and from text and floating point, with the differences between the two
 * number backends kept inside the functions here. The floating-point conversions share one path:
 * zero returns early, the magnitude is scaled so that an integer division yields enough leading
 * bits, surplus bits are dropped, and the power of two and the sign are put back. The GMP build of
 * truncated_double leaves this work to the library.
 */
#include "finder/exact.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace ohmweave::finder {

namespace {

#if defined(OHMWEAVE_EXACT_BOOST)
long bit_length(const Integer& z)
{
    // msb throws for zero, hence the separate case.
    return z == 0 ? 0 : long(boost::multiprecision::msb(z)) + 1;
}
std::uint64_t low_64_bits(const Integer& z)
{
    return static_cast<std::uint64_t>(z & UINT64_MAX);
}
Integer integer_power_of_ten(unsigned exponent)
{
    return boost::multiprecision::pow(Integer(10), exponent);
}
#else
long bit_length(const Integer& z)
{
    return long(mpz_sizeinbase(z.get_mpz_t(), 2));
}
std::uint64_t low_64_bits(const Integer& z)
{
    return mpz_getlimbn(z.get_mpz_t(), 0);
}
Integer integer_power_of_ten(unsigned exponent)
{
    Integer p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
    return p;
}
#endif

// |value| = num / den × 2^-shift, the whole part of num / den of bits or bits + 1 bits.
struct Scaled {
    Integer num, den;
    long shift;
};

Scaled scaled(const Exact& value, long bits)
{
    Scaled x{abs(numerator(value)), denominator(value), 0};
    // The bit lengths fix the quotient's size only to within one bit. For 1/3 with bits = 54,
    // shift is 54 - (1 - 2) = 55, and the whole part of 2^55 / 3 has 54 bits.
    x.shift = bits - (bit_length(x.num) - bit_length(x.den));
    if (x.shift > 0)
        x.num <<= static_cast<unsigned long>(x.shift);
    else
        x.den <<= static_cast<unsigned long>(-x.shift);
    return x;
}

Integer low_bits_mask(long count)
{
    return (Integer(1) << static_cast<unsigned long>(count)) - 1;
}

}  // namespace

Exact quotient(const Integer& num, const Integer& den)
{
#if defined(OHMWEAVE_EXACT_BOOST)
    return Exact(num, den);
#else
    Exact r(num, den);
    // GMP's rational arithmetic and comparison need lowest terms and a positive denominator, which
    // the two-integer constructor does not establish: 14100/3 becomes 4700/1 here.
    r.canonicalize();
    return r;
#endif
}

Integer integer_of_digits(const std::string& digits)
{
#if defined(OHMWEAVE_EXACT_BOOST)
    // Boost reads a leading 0 as octal.
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? Integer(0) : Integer(digits.substr(first));
#else
    // Base 10 must be named: the default, base 0, would take a leading 0 as octal.
    return Integer(digits, 10);
#endif
}

std::string integer_text(const Integer& value)
{
#if defined(OHMWEAVE_EXACT_BOOST)
    return value.str();
#else
    return value.get_str();
#endif
}

std::string exact_text(const Exact& value)
{
    if (denominator(value) == 1) return integer_text(numerator(value));
    return integer_text(numerator(value)) + "/" + integer_text(denominator(value));
}

double nearest_double(const Exact& value)
{
    const int s = sign(value);
    if (s == 0) return 0.0;
    // 53 bits for the significand; the rest and the remainder decide the rounding.
    const Scaled x = scaled(value, 54);
    Integer q = x.num / x.den;
    const bool remainder = q * x.den != x.num;
    // The quotient has 54 or 55 bits, so extra is 1 or 2 and the shift by extra - 1 below never
    // goes negative.
    const long extra = bit_length(q) - 53;
    const Integer dropped = q & low_bits_mask(extra);
    q >>= static_cast<unsigned long>(extra);
    const Integer half = Integer(1) << static_cast<unsigned long>(extra - 1);
    // Exactly half is a true tie only when the division left no remainder; then an odd q goes up
    // to the even neighbour. A carry to 2^53 still converts to double exactly.
    if (dropped > half || (dropped == half && (remainder || (low_64_bits(q) & 1) != 0))) q += 1;
    const double magnitude = std::ldexp(static_cast<double>(low_64_bits(q)), int(extra - x.shift));
    return s < 0 ? -magnitude : magnitude;
}

double truncated_double(const Exact& value)
{
#if defined(OHMWEAVE_EXACT_BOOST)
    const int s = sign(value);
    if (s == 0) return 0.0;
    const Scaled x = scaled(value, 53);
    Integer q = x.num / x.den;
    const long extra = bit_length(q) - 53;
    q >>= static_cast<unsigned long>(extra);
    const double magnitude = std::ldexp(static_cast<double>(low_64_bits(q)), int(extra - x.shift));
    return s < 0 ? -magnitude : magnitude;
#else
    return value.get_d();
#endif
}

long double approximate(const Exact& value)
{
    const int s = sign(value);
    if (s == 0) return 0.0L;
    const Scaled x = scaled(value, LDBL_MANT_DIG + 2);
    Integer q = x.num / x.den;
    const long extra = bit_length(q) - LDBL_MANT_DIG;
    // Two or three surplus bits go without rounding, which is what makes the result a truncation.
    q >>= static_cast<unsigned long>(extra);
    // At most LDBL_MANT_DIG (64 or 113) bits: two 64-bit halves add up exactly.
    const long double high = static_cast<long double>(low_64_bits(q >> 64));
    const long double low = static_cast<long double>(low_64_bits(q));
    const long double magnitude = std::ldexp(std::ldexp(high, 64) + low, int(extra - x.shift));
    return s < 0 ? -magnitude : magnitude;
}

Exact power_of_ten(int exponent)
{
    const Integer p = integer_power_of_ten(static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0) return Exact(p);
    return quotient(Integer(1), p);
}

}  // namespace ohmweave::finder
