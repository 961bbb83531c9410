#pragma once
// Test helpers for reading and writing Real6 values.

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
inline long double ohms(Real6 r)
{
    return to_extended(r).raw();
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
