/*
 * Feeds texts to text_to_number in three parameterised groups: texts it accepts with their values,
 * texts whose rounding is checked bit by bit, and texts it refuses with a message. The decimal
 * separator is an argument of each call, so the same text can be valid with one separator and
 * refused with another. Minus zero has its own test because its sign needs a separate look.
 */
#include "engine/number_input.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

#include "engine/failure.hpp"

namespace ohmweave {
namespace {

struct Accepted {
    const char* text;
    const char* separator;
    long double value;
};

// GoogleTest finds this by argument-dependent lookup and shows the text in a failure instead of
// the bytes of the struct.
void PrintTo(const Accepted& a, std::ostream* os)
{
    *os << '"' << a.text << '"';
}

class TextToNumberAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(TextToNumberAccepts, Value)
{
    const Accepted& c = GetParam();
    EXPECT_EQ(text_to_number(c.text, c.separator), Extended(c.value));
}

// A missing digit group counts as zero: a lone separator is 0, and an exponent mark without digits
// leaves the number as it is. 47.0L / 10 divides two exact integers and so rounds once, as the
// parser must. The Arabic literal is in two pieces because \xab would otherwise take the 5 as one
// more hex digit.
INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberAccepts,
                         ::testing::Values(Accepted{"125.00", ".", 125.0L}, Accepted{"4.7", ".", 47.0L / 10},
                                           Accepted{"  47  ", ".", 47.0L}, Accepted{".", ".", 0.0L},
                                           Accepted{"5.", ".", 5.0L}, Accepted{".5", ".", 0.5L},
                                           Accepted{"+.5", ".", 0.5L}, Accepted{"5E", ".", 5.0L},
                                           Accepted{"5e+", ".", 5.0L}, Accepted{".5E+", ".", 0.5L},
                                           Accepted{"-2.5e-3", ".", -25.0L / 10000}, Accepted{"1E36", ".", 1e36L},
                                           Accepted{"1E499", ".", 1e499L}, Accepted{"1E-40", ".", 1.0L / 1e40L},
                                           Accepted{"00012", ".", 12.0L}, Accepted{"1,5", ",", 1.5L},
                                           Accepted{"0,1", ",", 1.0L / 10},
                                           Accepted{"2\xd9\xab"
                                                    "5",
                                                    "\xd9\xab", 2.5L}));  // Arabic decimal separator

// The nearest extended number, ties to even, however many digits and
// whatever the exponent: significand and biased exponent worked out with
// exact fractions.
struct Nearest {
    const char* text;
    std::uint64_t significand;
    // Biased by 16383, so 2^64 has 16383 + 64 = 16447. It is 0 for zero and the denormals, whose
    // significand lacks the top bit.
    int biased_exponent;
};

void PrintTo(const Nearest& n, std::ostream* os)
{
    *os << '"' << n.text << '"';
}

class TextToNumberRoundsOnce : public ::testing::TestWithParam<Nearest> {};

// Comparing the parts with integers keeps the compiler's own reading of decimal literals out of
// the expected result.
TEST_P(TextToNumberRoundsOnce, ToTheNearestExtended)
{
    const Nearest& c = GetParam();
    const Extended::Parts p = text_to_number(c.text, ".").parts();
    EXPECT_EQ(p.significand, c.significand);
    EXPECT_EQ(p.biased_exponent, c.biased_exponent);
    EXPECT_FALSE(p.negative);
}

// At the low end the step is 2^-16445, about 3.65E-4951. 2E-4951 is more than half of it and
// rounds up to significand 1, while 1E-4951 is less than half and becomes zero.
INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberRoundsOnce,
                         ::testing::Values(
                             // Scaling the digits by a rounded power of ten would be one unit off.
                             Nearest{"150450E29", 0xB971A636F70F2D79, 16496},
                             Nearest{"74610192452276E-43", 0x9753D3A868A1F97F, 16286},
                             Nearest{"179028309969E-32", 0x87451C85E6861719, 16314},
                             // More digits than the significand holds.
                             Nearest{"123456789012345678901234567890", 0xC77487FB61B9F077, 16479},
                             Nearest{"18446744073709551617", 0x8000000000000000, 16447},  // 2^64 + 1: tie, to even
                             Nearest{"36893488147419103231", 0x8000000000000000, 16448},  // 2^65 - 1 rounds up
                             Nearest{"0.1", 0xCCCCCCCCCCCCCCCD, 16379}, Nearest{"1E-40", 0x8B61313BBABCE2C6, 16250},
                             // The ends of the range: the largest number, denormals, zero.
                             Nearest{"1.18973149535723176502E4932", 0xFFFFFFFFFFFFFFFF, 32766},
                             Nearest{"3.6451995318824746025E-4951", 1, 0}, Nearest{"2E-4951", 1, 0},
                             Nearest{"1E-4951", 0, 0}));

TEST(TextToNumber, MinusZeroIsNegative)
{
    // is_zero holds here in spite of the sign, so the sign is asked for separately.
    const Extended z = text_to_number("-0", ".");
    EXPECT_TRUE(z.is_zero());
    EXPECT_TRUE(z.is_negative());
}

class TextToNumberRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(TextToNumberRefuses, WithItsMessage)
{
    const std::string text = GetParam();
    try {
        text_to_number(text, ".");
        // Without this line an accepted text would pass the test unnoticed.
        FAIL() << "accepted '" << text << "'";
    } catch (const Failure& f) {
        // The message quotes the text as it was given, blanks and tabs included; an empty text
        // gives two adjoining quotes.
        EXPECT_EQ(f.what(), "'" + text + "' is not a valid floating point value");
    }
}

// Blanks around a number are accepted above, but tabs are not. 1,5 is refused here because the
// separator is a point.
INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberRefuses,
                         ::testing::Values("", " ", "+", "-", "abc", "\t47", "47\t", "1,5", "1,000", "5%", "E5", "--5",
                                           "5 5", "1.2.3", "0x10",
                                           "1E5000",  // exponent digits stop at 500, the rest is left over
                                           "1E-5000",
                                           "1E4999",                         // beyond the extended range
                                           "1.18973149535723176508E4932"));  // rounds past the largest

}  // namespace
}  // namespace ohmweave
