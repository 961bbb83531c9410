#pragma once
// Test helpers for reading and writing Real6 values.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "engine/real6.hpp"

namespace ohmweave::testing {

inline Real6 r6(long double v)
{
    return to_real6(Extended(v));
}
// The value of x as a host long double: exact wherever long double has at
// least the extended format's precision and range (x87, IEEE quad).
inline long double host(Extended x)
{
    const Extended::Parts p = x.parts();
    const long double m =
        std::ldexp(static_cast<long double>(p.significand), std::max(p.biased_exponent, 1) - 16383 - 63);
    return p.negative ? -m : m;
}
inline long double ohms(Real6 r)
{
    return host(to_extended(r));
}

inline std::string hex(const Real6& r)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < r.bytes.size(); ++i)
        out << (i ? " " : "") << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << int(r.bytes[i]);
    return out.str();
}

// True when a and b agree to 16 significant digits (the precision in which
// expected totals are written down).
inline bool same16(long double a, long double b)
{
    return a == b || std::fabs(a - b) <= 6e-16L * std::fabs(b);
}

}  // namespace ohmweave::testing
