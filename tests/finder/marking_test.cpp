// Marking: letter codes, colour bands, EIA-96 codes and value texts.

#include <gtest/gtest.h>

#include "finder/marking.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

// An unreadable text throws here, so a slip in a table fails its test and does not pass as some
// other value.
Exact ohms(const char* text)
{
    return read_resistance(text).value();
}

// The digits are the significant ones the code must show: 0.1 is R10 with two and R100 with three.
struct Rkm {
    const char* value;
    int digits;
    const char* code;
};

class LetterCode : public testing::TestWithParam<Rkm> {};

TEST_P(LetterCode, WritesAndReadsBack)
{
    const auto& p = GetParam();
    EXPECT_EQ(rkm_code(ohms(p.value), p.digits), p.code) << p.value;
    // An empty reading compares unequal to any value, so a code that cannot be read fails here
    // without a separate check.
    EXPECT_EQ(read_resistance(p.code), ohms(p.value)) << p.code;
}

// The letter stands where the decimal point would be. G is the largest one used, so 1T becomes
// 1000G, and in R0010 the zeros before the 1 do not count as digits.
INSTANTIATE_TEST_SUITE_P(Values, LetterCode,
                         testing::Values(Rkm{"0.1", 2, "R10"}, Rkm{"4.7", 2, "4R7"}, Rkm{"10", 2, "10R"},
                                         Rkm{"100", 2, "100R"}, Rkm{"1000", 2, "1K0"}, Rkm{"4700", 2, "4K7"},
                                         Rkm{"22000", 2, "22K"}, Rkm{"2.2M", 2, "2M2"}, Rkm{"0.1", 3, "R100"},
                                         Rkm{"1", 3, "1R00"}, Rkm{"10", 3, "10R0"}, Rkm{"100", 3, "100R"},
                                         Rkm{"1000", 3, "1K00"}, Rkm{"4640", 3, "4K64"}, Rkm{"100000", 3, "100K"},
                                         Rkm{"10M", 3, "10M0"}, Rkm{"1m", 2, "R0010"}, Rkm{"4.7G", 2, "4G7"},
                                         Rkm{"1T", 2, "1000G"}, Rkm{"4.7123k", 5, "4K7123"}, Rkm{"999", 3, "999R"}));

// The tolerance is text in percent, so that 0.05 becomes the exact fraction 1/20 and not a rounded
// double.
struct Bands {
    const char* value;
    int digits;
    const char* tolerance;
    std::vector<std::string> bands;
};

class ColourCode : public testing::TestWithParam<Bands> {};

// Both directions go through one band table: the bands written for a value
// read back as that value and tolerance.
TEST_P(ColourCode, DigitsMultiplierToleranceAndBack)
{
    const auto& p = GetParam();
    const Exact tolerance = *read_resistance(p.tolerance);
    const auto bands = colour_bands(ohms(p.value), p.digits, tolerance);
    ASSERT_TRUE(bands);
    EXPECT_EQ(*bands, p.bands);
    const auto back = read_colour_bands(*bands);
    // Writing 20 % leaves the tolerance band out, and the reader needs that band. This case
    // therefore ends before the round trip is checked.
    if (tolerance == 20) {
        EXPECT_FALSE(back) << "20 % has no band, so three bands are no reading";
        return;
    }
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ohms, ohms(p.value));
    EXPECT_EQ(back->tolerance_percent, tolerance);
}

// The parameterised cases are registered under Values/ColourCode, so this plain test of the same
// suite name does not clash with them.
TEST(ColourCode, BandsThatCannotStandWhereTheyAre)
{
    // Gold does appear as a multiplier and as a tolerance, so it is its place that makes this
    // reading fail.
    EXPECT_FALSE(read_colour_bands({"gold", "black", "red", "gold"}));     // gold is no digit
    EXPECT_FALSE(read_colour_bands({"yellow", "violet", "red", "grey"}));  // grey is no tolerance
    EXPECT_FALSE(read_colour_bands({"black", "black", "red", "gold"}));    // zero
    EXPECT_FALSE(read_colour_bands({"yellow", "purple", "red", "gold"}));
    EXPECT_FALSE(read_colour_bands({"Yellow", "violet", "red", "gold"}));  // names are lower case
}

// Two or three digit bands come first, then the multiplier, then the tolerance. 4.64k is 464 · 10,
// so brown is the multiplier and the second brown means 1 %.
INSTANTIATE_TEST_SUITE_P(Values, ColourCode,
                         testing::Values(Bands{"0.1", 2, "5", {"brown", "black", "silver", "gold"}},
                                         Bands{"4.64k", 3, "1", {"yellow", "blue", "yellow", "brown", "brown"}},
                                         Bands{"4.7k", 2, "20", {"yellow", "violet", "red"}},
                                         Bands{"10", 2, "10", {"brown", "black", "black", "silver"}},
                                         Bands{"1", 2, "2", {"brown", "black", "gold", "red"}},
                                         Bands{"10m", 2, "0.5", {"brown", "black", "pink", "green"}},
                                         Bands{"1G", 2, "0.25", {"brown", "black", "grey", "blue"}},
                                         Bands{"10G", 2, "0.1", {"brown", "black", "white", "violet"}},
                                         Bands{"976", 3, "0.05", {"white", "violet", "blue", "black", "orange"}}));

TEST(ColourCode, NoColourForTheMultiplier)
{
    // Two digits make 1m into 10 · 10⁻⁴, one step below pink, which the 10m case uses for 10⁻³. At
    // the other end white, 10⁹, still covers 10G.
    EXPECT_FALSE(colour_bands(ohms("1m"), 2, 5));  // 10 × 10⁻⁴
    EXPECT_FALSE(colour_bands(ohms("1T"), 2, 5));  // 10 × 10¹¹
}

struct Eia {
    const char* value;
    // Empty when the value has no code, which is an expected result here and not an error.
    std::optional<std::string> code;
};

class Eia96 : public testing::TestWithParam<Eia> {};

TEST_P(Eia96, CodeOrNothing)
{
    EXPECT_EQ(eia96_code(ohms(GetParam().value)), GetParam().code) << GetParam().value;
}

// The number is the place in E96 and the letter the multiplier: 4.64k is 464 · 10, or 65B. Nothing
// is rounded to a neighbour, so 4.7k and 1.01k get no code. 1m and 100M have E96 digits but lie
// beyond the letters Z and F.
INSTANTIATE_TEST_SUITE_P(Values, Eia96,
                         testing::Values(Eia{"100", "01A"}, Eia{"4.64k", "65B"}, Eia{"10", "01X"}, Eia{"976k", "96D"},
                                         Eia{"0.1", "01Z"}, Eia{"10M", "01F"}, Eia{"1.02", "02Y"},
                                         Eia{"4.7k", std::nullopt}, Eia{"1G", std::nullopt}, Eia{"1m", std::nullopt},
                                         Eia{"100M", std::nullopt}, Eia{"1.001k", std::nullopt},
                                         Eia{"1.01k", std::nullopt}));

struct Named {
    const char* value;
    const char* text;
};

class ValueText : public testing::TestWithParam<Named> {};

TEST_P(ValueText, PrefixWithoutTrailingZeros)
{
    EXPECT_EQ(value_text(ohms(GetParam().value)), GetParam().text);
}

// The prefix keeps the number from 1 up to below 1000, so 0.47 turns into 470 m and 1000 into 1 k.
// All digits of an exact value are kept, as in 4.7123 k.
INSTANTIATE_TEST_SUITE_P(Values, ValueText,
                         testing::Values(Named{"4640", "4.64 k\u03a9"}, Named{"100", "100 \u03a9"},
                                         Named{"1M", "1 M\u03a9"}, Named{"0.47", "470 m\u03a9"},
                                         Named{"999", "999 \u03a9"}, Named{"1000", "1 k\u03a9"},
                                         Named{"1m", "1 m\u03a9"}, Named{"1T", "1 T\u03a9"},
                                         Named{"1.5m", "1.5 m\u03a9"}, Named{"12.3G", "12.3 G\u03a9"},
                                         Named{"4.7123k", "4.7123 k\u03a9"}));

// Approximate values are cut to six significant digits.
TEST(ValueText, ApproximateTexts)
{
    EXPECT_EQ(approximate_text(4702.1345), "4.70213 k\u03a9");
    EXPECT_EQ(approximate_text(100.0), "100 \u03a9");
    // Rounding comes first and carries into the next prefix: 999.9999 k would round to 1000 k,
    // which must read 1 M.
    EXPECT_EQ(approximate_text(999999.9), "1 M\u03a9");
    EXPECT_EQ(approximate_text(0.0471), "47.1 m\u03a9");
}

// A given series fixes the count, so 4.7k takes three digits under E96. Without one the value's
// own significant digits count, but at least two, which is why 4k gives 2.
TEST(MarkingDigits, SeriesOrTheValuesOwn)
{
    EXPECT_EQ(marking_digits(ohms("4.7k"), Series::E24), 2);
    EXPECT_EQ(marking_digits(ohms("4.7k"), Series::E96), 3);
    EXPECT_EQ(marking_digits(ohms("4k"), std::nullopt), 2);
    EXPECT_EQ(marking_digits(ohms("4.7k"), std::nullopt), 2);
    EXPECT_EQ(marking_digits(ohms("4.75k"), std::nullopt), 3);
    EXPECT_EQ(marking_digits(ohms("4.7123k"), std::nullopt), 5);
}

}  // namespace
}  // namespace ohmweave::finder
