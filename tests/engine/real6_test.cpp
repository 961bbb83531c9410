/*
 * Checks the six-byte Real6 format and its conversions to and from extended numbers: the place of
 * each byte, the rounding, both ends of the range, and the way back. Expected values are built
 * from powers of two, so that they are exact and sit right on the rounding boundaries.
 */
#include "engine/real6.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/failure.hpp"
#include "engine/tables.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::hex;
using testing::ohms;
using testing::r6;

// Half of the last place of 1, since a Real6 has 39 fraction bits.
const long double two_m40 = std::ldexp(1.0L, -40);
// The last place of 1 in an extended number, the smallest step off a tie.
const long double two_m63 = std::ldexp(1.0L, -63);

struct BytesCase {
    long double value;
    const char* bytes;
};

// Byte 0 is the exponent, 0x81 for 1.0; the fraction follows with its lowest byte first, and the
// top bit of byte 5 is the sign. 0.1 is 1.6 * 2^-4, so its exponent is 0x81 - 4 = 0x7D. Both zeros
// are stored as six zero bytes.
TEST(Real6, ByteLayout)
{
    const BytesCase cases[] = {
        {1.0L, "81 00 00 00 00 00"},
        {1e10L, "A2 00 00 F9 02 15"},
        {0.1L, "7D CD CC CC CC 4C"},
        {-1.0L, "81 00 00 00 00 80"},
        {0.0L, "00 00 00 00 00 00"},
        {-0.0L, "00 00 00 00 00 00"},
        {std::ldexp(1.0L, -128), "01 00 00 00 00 00"},
        {std::ldexp(2.0L, 126) - std::ldexp(1.0L, 87), "FF FF FF FF FF 7F"},  // largest
    };
    for (const auto& c : cases) EXPECT_EQ(hex(r6(c.value)), c.bytes) << double(c.value);
}

TEST(Real6, NearestToOneTenthIsExactlyKnown)
{
    EXPECT_EQ(ohms(r6(0.1L)), 0.1000000000000227373675443232059478759765625L);
}

struct RoundCase {
    const char* name;
    long double in;
    long double out;
};

// Ties to even would leave 1 + 2^-40 at 1; here it goes up to 1 + 2^-39. The last case starts
// below the smallest Real6 and reaches it by rounding, so the range must be judged after the
// rounding.
TEST(Real6, RoundsHalfwayAwayFromZero)
{
    const RoundCase cases[] = {
        {"halfway up", 1 + two_m40, 1 + 2 * two_m40},
        {"halfway down, negative", -(1 + two_m40), -(1 + 2 * two_m40)},
        {"just below halfway", 1 + two_m40 - two_m63, 1.0L},
        {"carry into the exponent", 2 - two_m40, 2.0L},
        {"carry at the smallest exponent", std::ldexp(1 - two_m40 / 2, -128), std::ldexp(1.0L, -128)},
    };
    for (const auto& c : cases) EXPECT_EQ(ohms(r6(c.in)), c.out) << c.name;
}

TEST(Real6, RangeEnds)
{
    // Halfway between the largest Real6, 2^127 - 2^87, and 2^127: the tie rounds away from zero
    // and out of range.
    const long double limit = std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86);
    EXPECT_THROW(r6(limit), Failure);
    EXPECT_THROW(r6(-limit), Failure);
    EXPECT_THROW(r6(1e39L), Failure);
    try {
        r6(limit);
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "Floating point overflow");
    }
    // One extended step below the tie rounds down to the largest value.
    EXPECT_EQ(ohms(r6(limit - std::ldexp(1.0L, 63))), std::ldexp(2.0L, 126) - std::ldexp(1.0L, 87));
    // Exactly half of the smallest Real6, 2^-128, still becomes zero: the tie rule does not lift
    // it.
    EXPECT_TRUE(r6(std::ldexp(1.0L, -129)).is_zero());
    EXPECT_TRUE(r6(-std::ldexp(1.5L, -130)).is_zero());
    EXPECT_TRUE(r6(1e-4940L).is_zero());  // a denormal extended
}

TEST(Real6, ZeroExponentReadsAsZeroWhateverTheRest)
{
    const Real6 junk{{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}};
    EXPECT_EQ(ohms(junk), 0.0L);
    EXPECT_FALSE(to_extended(junk).is_negative());
}

// Crosses the fractions of the E24 base table with the lowest, a middle and the highest exponent
// and with both signs. Exponent 0 is left out, as its other bytes are lost on reading.
TEST(Real6, EveryBytePatternRoundTrips)
{
    for (const Real6& base : e24_base) {
        for (std::uint8_t e : {1, 0x81, 0xFF}) {
            for (std::uint8_t sign : {0x00, 0x80}) {
                Real6 r = base;
                r.bytes[0] = e;
                // Byte 5 also holds the top seven fraction bits, which must survive the change of
                // sign.
                r.bytes[5] = std::uint8_t((r.bytes[5] & 0x7F) | sign);
                EXPECT_EQ(to_real6(to_extended(r)), r) << hex(r);
            }
        }
    }
}

}  // namespace
}  // namespace ohmweave
