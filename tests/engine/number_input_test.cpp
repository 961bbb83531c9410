#include "engine/number_input.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/failure.hpp"

namespace ohmweave {
namespace {

struct Accepted {
    const char* text;
    const char* separator;
    long double value;
};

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

TEST(TextToNumber, MinusZeroIsNegative)
{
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
        FAIL() << "accepted '" << text << "'";
    } catch (const Failure& f) {
        EXPECT_EQ(f.what(), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberRefuses,
                         ::testing::Values("", " ", "+", "-", "abc", "\t47", "47\t", "1,5", "1,000", "5%", "E5", "--5",
                                           "5 5", "1.2.3", "0x10",
                                           "1E5000",  // exponent digits stop at 500, the rest is left over
                                           "1E-5000",
                                           "1E4999"));  // beyond the extended range

}  // namespace
}  // namespace ohmweave
