#include "extended.hpp"

#include <cmath>
#include <cstring>

#include "failure.hpp"

namespace ohmweave {
namespace {

// With finite operands an infinite result can only mean overflow, and a NaN
// only an invalid operation; division is checked before it happens.
Extended checked(long double r)
{
    if (std::isnan(r)) throw Failure(kInvalidOperation);
    if (std::isinf(r)) throw Failure(kOverflow);
    return Extended(r);
}

}  // namespace

bool Extended::is_negative() const
{
    return std::signbit(v_);
}

Extended operator+(Extended a, Extended b)
{
    return checked(a.v_ + b.v_);
}
Extended operator-(Extended a, Extended b)
{
    return checked(a.v_ - b.v_);
}
Extended operator*(Extended a, Extended b)
{
    return checked(a.v_ * b.v_);
}

Extended operator/(Extended a, Extended b)
{
    if (b.v_ == 0.0L) throw Failure(a.v_ == 0.0L ? kInvalidOperation : kDivisionByZero);
    return checked(a.v_ / b.v_);
}

Extended abs(Extended a)
{
    return Extended(std::fabs(a.v_));
}

Extended::Parts Extended::parts() const
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &v_, 10);
    Parts p{};
    std::memcpy(&p.significand, bytes, 8);
    const unsigned se = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    p.biased_exponent = int(se & 0x7FFF);
    p.negative = (se & 0x8000) != 0;
    return p;
}

Extended Extended::from_parts(Parts p)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &p.significand, 8);
    const unsigned se = (unsigned(p.biased_exponent) & 0x7FFF) | (p.negative ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(se & 0xFF);
    bytes[9] = static_cast<unsigned char>(se >> 8);
    long double v = 0.0L;
    std::memcpy(&v, bytes, sizeof v);
    return Extended(v);
}

}  // namespace ohmweave
