/*
 * Checks how a resistance turns into colour bands. The value is written as a text in milliohms,
 * the leading characters of that text give the digit bands, and the number of characters before
 * the separator gives the multiplier. The cases run from ordinary table entries to texts that are
 * too short or hold a character that is no digit, each in four and five bands. Further tests scan
 * the value tables for texts with a fraction, find where the text overflows, and compare the
 * colours with a second table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/failure.hpp"
#include "presentation/band_code.hpp"
#include "built_tables.hpp"
#include "separators.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::kSeparators;
using testing::r6;
using testing::with_separator;

const Tables& tables()
{
    return testing::built_tables();
}

// The planned bands, left to right, by colour name: "none" for a digit band
// the text has no character for; a failing band gives its message and ends
// the list, as it ends the drawing.
std::string bands(const BandPlan& plan)
{
    // The comma goes in only when something already stands before it, so a plan that fails at its
    // first band, as -123 does, gives the message alone.
    std::string out;
    for (const std::optional<int>& index : plan.bands)
        out += (out.empty() ? "" : ", ") + std::string(index ? band_name(*index) : "none");
    if (plan.failure) out += (out.empty() ? "" : ", ") + *plan.failure;
    return out;
}

// One value with its expected text and bands. The strings are literals, so copies of a case can
// share the bare pointers.
struct CodeCase {
    const char* name;
    Real6 value;
    const char* text;  // with "." as separator
    const char* four_band;
    const char* five_band;
};

// gtest prints a parameter through this when a test fails, instead of dumping its bytes. It has to
// stay in the namespace of CodeCase, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const CodeCase& c)
{
    return os << c.name;
}

// Texts with one to three characters before the separator share the lowest multiplier, silver for
// four bands and pink for five, so 0, 5, 12 and 100 end alike. An exponent stops the plan at its
// E: 10^9 ohm is written 1E12, while 999999999 ohm still has twelve plain digits.
std::vector<CodeCase> code_cases()
{
    // Index 0 is 0.1 ohm and a decade takes 12 or 24 entries, so e12[20] is step 8 of the decade
    // from 1 ohm: 4.7 ohm, text 4700. Four bands read 47 with gold for 0.1; five read 470 with
    // silver for 0.01, as the third digit takes up one power of ten.
    const ValueTable& e12 = tables().e12_values;
    const ValueTable& e24 = tables().e24_values;
    return {
        {"FirstEntry", e12[0], "100", "brown, black, silver, red", "brown, black, black, pink, red"},
        {"FourPointSeven", e12[20], "4700", "yellow, violet, gold, red", "yellow, violet, black, silver, red"},
        {"FortySeven", e12[32], "47000", "yellow, violet, black, red", "yellow, violet, black, gold, red"},
        {"HundredTwenty", e12[37], "120000", "brown, red, brown, red", "brown, red, black, black, red"},
        {"FourPointSevenKilohm", e12[56], "4700000", "yellow, violet, red, red", "yellow, violet, black, brown, red"},
        {"TwentyTwoMegohm", e12[100], "22000000000", "red, red, blue, red", "red, red, black, green, red"},
        {"PointNinetyOne", e24[23], "910.000000001", "white, brown, silver, red", "white, brown, black, pink, red"},
        {"NineTenKilohm", e24[167], "910000000.001", "white, brown, yellow, red", "white, brown, black, orange, red"},
        {"FixedOnePoint2345", r6(1.2345L), "1234.5", "brown, red, gold, red", "brown, red, orange, silver, red"},
        {"FixedBelowOneGigohm", r6(999999999), "999999999000", "white, white, violet, red",
         "white, white, white, blue, red"},
        // A text shorter than the digit bands: the missing ones are "none".
        {"Zero", Real6{}, "0", "black, none, silver, red", "black, none, none, pink, red"},
        {"FiveMilliohm", r6(0.005L), "5", "green, none, silver, red", "green, none, none, pink, red"},
        {"TwelveMilliohm", r6(0.012L), "12", "brown, red, silver, red", "brown, red, none, pink, red"},
        // Characters that are no digit.
        {"OneGigohm", r6(1e9L), "1E12", "brown, 'E' is not a valid integer value",
         "brown, 'E' is not a valid integer value"},
        {"Negative", r6(-123), "-123000", "'-' is not a valid integer value", "'-' is not a valid integer value"},
        {"HalfAMilliohm", r6(0.0005L), "0.5", "black, '.' is not a valid integer value",
         "black, '.' is not a valid integer value"},
        {"TwelveAndAHalfMilliohm", r6(0.0125L), "12.5", "brown, red, silver, red",
         "brown, red, '.' is not a valid integer value"},
        {"FiftyNanoohm", r6(5e-8L), "5E-5", "green, 'E' is not a valid integer value",
         "green, 'E' is not a valid integer value"},
    };
}

class BandCodeOf : public ::testing::TestWithParam<std::tuple<CodeCase, const char*>> {};

TEST_P(BandCodeOf, ReadsTheBandsFromTheMilliohmText)
{
    const auto& [c, separator] = GetParam();
    const std::string text = band_text(c.value, separator);
    // Asserted before the bands, which are read from this text and would only fail again for the
    // same reason.
    ASSERT_EQ(text, with_separator(c.text, separator));
    // The expected bands get the separator too, because a message can quote it: 12.5 milliohm
    // fails in five bands at its third character, the separator itself. Four bands stop after 1
    // and 2 and don't reach it.
    EXPECT_EQ(bands(plan_bands(c.value, separator, BandCode::FourBand)), with_separator(c.four_band, separator));
    EXPECT_EQ(bands(plan_bands(c.value, separator, BandCode::FiveBand)), with_separator(c.five_band, separator));
}

INSTANTIATE_TEST_SUITE_P(Values, BandCodeOf,
                         ::testing::Combine(::testing::ValuesIn(code_cases()), ::testing::ValuesIn(kSeparators)));

TEST(BandCode, OnlyFiveE24EntriesHaveAFractionInTheirText)
{
    // "series slot: band text, 4-band multiplier"
    std::vector<std::string> with_fraction;
    // The filled slots are nine decades of 12 and of 24 values.
    const struct {
        const char* series;
        const ValueTable& values;
        int filled;
    } series[] = {{"E12", tables().e12_values, 108}, {"E24", tables().e24_values, 216}};
    for (const auto& s : series) {
        // Slots count from 1 as in the expected lines, so E24 slot 24 is index 23, the 0.91 ohm
        // entry.
        for (int slot = 1; slot <= s.filled; ++slot) {
            const std::string text = band_text(s.values[std::size_t(slot - 1)], ".");
            if (text.find('.') == std::string::npos) continue;
            const int m = multiplier_band(text, ".", BandCode::FourBand);
            // at() throws on an index outside the table, and a negative one becomes a huge
            // std::size_t, so a wrong band fails the test instead of reading out of bounds.
            with_fraction.push_back(std::string(s.series) + " " + std::to_string(slot) + ": " + text + ", " +
                                    kBandColours.at(std::size_t(m)).name);
        }
    }
    const std::vector<std::string> expected = {
        "E24 24: 910.000000001, silver",   // 0.91 ohm
        "E24 64: 43000.0000001, black",    // 43 ohm
        "E24 72: 91000.0000001, black",    // 91 ohm
        "E24 96: 910000.000001, brown",    // 910 ohm
        "E24 168: 910000000.001, yellow",  // 910 kilohm
    };
    // Comparing the whole list catches an entry that gains a fraction as well as one that loses
    // it.
    EXPECT_EQ(with_fraction, expected);
}

TEST(BandCode, TooLargeAValueOverflowsInItsText)
{
    // The text is in milliohms, so the value grows a thousandfold: 1.7E35 becomes 1.7E38, which a
    // Real6 still holds, and 1E36 becomes 1E39, which it does not.
    EXPECT_NO_THROW(band_text(r6(1.7e35L), "."));
    try {
        band_text(r6(1e36L), ".");
        // Without this line the test would pass when nothing is thrown.
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "Floating point overflow");
    }
}

// Every colour in decimal red, green, blue: a second transcription that
// catches a wrong byte order or a typo in the hex table.
struct ColourCase {
    // -1 stands for no valid band and is expected to give the same colours as 13.
    int index;
    int red, green, blue;
    int strip_red, strip_green, strip_blue;
};

class BandColourOf : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BandColourOf, HasItsColourAndStrip)
{
    const ColourCase& c = GetParam();
    const Colour band = band_colour(c.index);
    const Colour strip = strip_colour(c.index);
    EXPECT_EQ(std::tuple(band.red(), band.green(), band.blue()), std::tuple(c.red, c.green, c.blue));
    EXPECT_EQ(std::tuple(strip.red(), strip.green(), strip.blue()),
              std::tuple(c.strip_red, c.strip_green, c.strip_blue));
}

// The strip is the band with 15 added to each channel and capped at 255: light blue 65, 217, 243
// gives 80, 232, 255. Gold and silver break the rule, as their strip is plain white.
INSTANTIATE_TEST_SUITE_P(Table, BandColourOf,
                         ::testing::Values(                                 //
                             ColourCase{0, 0, 0, 0, 15, 15, 15},            // black
                             ColourCase{1, 136, 68, 68, 151, 83, 83},       // brown
                             ColourCase{2, 217, 0, 0, 232, 15, 15},         // red
                             ColourCase{3, 240, 128, 64, 255, 143, 79},     // orange
                             ColourCase{4, 240, 240, 0, 255, 255, 15},      // yellow
                             ColourCase{5, 64, 207, 48, 79, 222, 63},       // green
                             ColourCase{6, 84, 84, 234, 99, 99, 249},       // blue
                             ColourCase{7, 128, 0, 128, 143, 15, 143},      // violet
                             ColourCase{8, 128, 128, 128, 143, 143, 143},   // grey
                             ColourCase{9, 255, 255, 255, 255, 255, 255},   // white
                             ColourCase{10, 255, 200, 72, 255, 255, 255},   // gold
                             ColourCase{11, 217, 223, 236, 255, 255, 255},  // silver
                             ColourCase{12, 233, 149, 147, 248, 164, 162},  // pink
                             ColourCase{13, 65, 217, 243, 80, 232, 255},    // light blue
                             ColourCase{-1, 65, 217, 243, 80, 232, 255}));

}  // namespace
}  // namespace ohmweave
