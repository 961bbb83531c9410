/*
 * Checks the extended number type against exact bit patterns and messages. Results are read back
 * in two ways: as a long double through host, or as significand, biased exponent and sign through
 * parts. Operations that must fail run inside failure_of, whose result is compared with the
 * message text.
 */
#include "engine/extended.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include "failure_of.hpp"
#include "real6_literals.hpp"

#include "engine/failure.hpp"

namespace ohmweave {
namespace {

using testing::failure_of;
using testing::host;

// All 64 significand bits set and the highest exponent of a finite number, as 32767 is kept for
// infinities and NaNs; doubling it has to overflow.
const Extended kLargest = Extended::from_parts({~std::uint64_t{0}, 32766, false});
// Just the explicit top bit with exponent 1, which is 2^-16382; a third of it can be held only as
// a denormal.
const Extended kSmallestNormal = Extended::from_parts({std::uint64_t{1} << 63, 1, false});

TEST(Extended, RoundsToSixtyFourBitsTiesToEven)
{
    const Extended one(1);
    const Extended ulp_half(std::ldexp(1.0L, -64));  // half a unit of the last place of 1
    EXPECT_EQ(one + ulp_half, one);                  // tie: stays at the even 1
    const Extended odd(1.0L + std::ldexp(1.0L, -63));
    EXPECT_EQ(host(odd + ulp_half), 1.0L + std::ldexp(1.0L, -62));  // tie: up to even
    // 1/3 is 1.0101... in binary times 2^-2, hence the exponent two below the bias of 16383.
    const Extended::Parts third = (Extended(1) / Extended(3)).parts();
    EXPECT_EQ(third.significand, 0xAAAAAAAAAAAAAAABu);  // ...AAA|AAA.. rounds up
    EXPECT_EQ(third.biased_exponent, 16383 - 2);
}

TEST(Extended, FailuresCarryTheMessagesTheUserSees)
{
    const Extended big = kLargest;
    EXPECT_EQ(failure_of([] { return Extended(1) / Extended(0); }), "Floating point division by zero");
    EXPECT_EQ(failure_of([] { return Extended(-5) / Extended(0); }), "Floating point division by zero");
    EXPECT_EQ(failure_of([] { return Extended(0) / Extended(0); }), "Invalid floating point operation");
    EXPECT_EQ(failure_of([&] { return big * Extended(2); }), "Floating point overflow");
    EXPECT_EQ(failure_of([&] { return big + big; }), "Floating point overflow");
    EXPECT_EQ(failure_of([&] { return -big - big; }), "Floating point overflow");
}

TEST(Extended, UnderflowIsSilent)
{
    const Extended tiny = kSmallestNormal;
    // The product would be 2^-32764, far below the smallest denormal, 2^-16445.
    EXPECT_EQ(host(tiny * tiny), 0.0L);
    EXPECT_TRUE(host(tiny / Extended(3)) > 0.0L);  // a denormal, no failure
}

TEST(Extended, PartsRoundTrip)
{
    for (long double v : {1.0L, -0.1L, 1e10L, 3e-4000L, -0.0L}) {
        const Extended e(v);
        const Extended back = Extended::from_parts(e.parts());
        EXPECT_EQ(host(back), host(e));  // a wider long double rounds on the way in
        // -0.0 compares equal to 0.0, so the value check above cannot see a lost sign.
        EXPECT_EQ(back.is_negative(), std::signbit(v));
    }
    EXPECT_EQ(Extended(1).parts().significand, std::uint64_t{1} << 63);
    EXPECT_EQ(Extended(1).parts().biased_exponent, 16383);
}

}  // namespace
}  // namespace ohmweave
