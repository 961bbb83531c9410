#include "extended.hpp"

#include "failure.hpp"

#ifdef OHMWEAVE_SOFT_EXTENDED
#include <cmath>
#endif

namespace ohmweave {

void detail::throw_fault(f80::Fault fault)
{
    switch (fault) {
    case f80::Fault::division_by_zero: throw Failure(kDivisionByZero);
    case f80::Fault::overflow: throw Failure(kOverflow);
    case f80::Fault::invalid:
    case f80::Fault::none: break;
    }
    throw Failure(kInvalidOperation);
}

#ifdef OHMWEAVE_SOFT_EXTENDED
Extended::Extended(long double v)
{
    if (v == 0.0L) {
        b_ = f80::Bits{0, std::uint16_t(std::signbit(v) ? 0x8000 : 0)};
        return;
    }
    // |v| = m * 2^e with m in [0.5, 1): its top 64 bits and whether anything
    // lies below them are enough for one correct rounding.
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e);
    const long double top = std::ldexp(m, 64);
    const long double whole = std::floor(top);
    const auto high = static_cast<std::uint64_t>(whole);
    const long double rest = std::ldexp(top - whole, 64);  // below the 64 bits, exact
    const auto low = static_cast<std::uint64_t>(rest) | std::uint64_t(rest != std::floor(rest));
    *this = checked(f80::round_pack(std::signbit(v), e - 1 + f80::kBias, high, low));
}
#endif

}  // namespace ohmweave
