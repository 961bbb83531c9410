#include "finder/exact.hpp"

#include <cfloat>
#include <cmath>

namespace ohmweave::finder {

std::string exact_text(const Exact& value)
{
    if (value.get_den() == 1) return value.get_num().get_str();
    return value.get_num().get_str() + "/" + value.get_den().get_str();
}

double nearest_double(const Exact& value)
{
    const int sign = sgn(value);
    if (sign == 0) return 0.0;
    mpz_class num = abs(value.get_num());
    mpz_class den = value.get_den();
    // Scale so that the quotient has 54 or 55 bits: 53 for the significand,
    // the rest and the remainder decide the rounding.
    const long shift = 54 - (long(mpz_sizeinbase(num.get_mpz_t(), 2)) - long(mpz_sizeinbase(den.get_mpz_t(), 2)));
    if (shift > 0)
        num <<= shift;
    else
        den <<= -shift;
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    // q has 54 or 55 bits; drop the extra ones, remembering whether any was set.
    long extra = long(mpz_sizeinbase(q.get_mpz_t(), 2)) - 53;
    bool sticky = r != 0;
    mpz_class dropped = q & ((mpz_class(1) << extra) - 1);
    q >>= extra;
    const mpz_class half = mpz_class(1) << (extra - 1);
    if (dropped > half || (dropped == half && (sticky || mpz_odd_p(q.get_mpz_t())))) q += 1;
    const double magnitude = std::ldexp(q.get_d(), int(extra - shift));
    return sign < 0 ? -magnitude : magnitude;
}

long double approximate(const Exact& value)
{
    const int sign = sgn(value);
    if (sign == 0) return 0.0L;
    mpz_class num = abs(value.get_num());
    mpz_class den = value.get_den();
    const long shift =
        LDBL_MANT_DIG + 2 - (long(mpz_sizeinbase(num.get_mpz_t(), 2)) - long(mpz_sizeinbase(den.get_mpz_t(), 2)));
    if (shift > 0)
        num <<= shift;
    else
        den <<= -shift;
    mpz_class q = num / den;
    const long extra = long(mpz_sizeinbase(q.get_mpz_t(), 2)) - LDBL_MANT_DIG;
    q >>= extra;
    // At most LDBL_MANT_DIG (64 or 113) bits: two 64-bit halves add up exactly.
    const mpz_class high = q >> 64;
    const mpz_class low = q - (high << 64);
    const auto half = [](const mpz_class& z) { return static_cast<long double>(mpz_get_ui(z.get_mpz_t())); };
    const long double magnitude = std::ldexp(std::ldexp(half(high), 64) + half(low), int(extra - shift));
    return sign < 0 ? -magnitude : magnitude;
}

Exact power_of_ten(int exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0) return Exact(p);
    Exact r(mpz_class(1), p);
    r.canonicalize();
    return r;
}

}  // namespace ohmweave::finder
