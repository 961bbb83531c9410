// Currents, powers and percentages read from texts and written for people.

#include "finder/unit_text.hpp"

#include <gtest/gtest.h>

#include "finder/candidates.hpp"

namespace ohmweave::finder {
namespace {

// Converts before dividing, so that q(1, 4) is exactly a quarter and not the integer 0. The
// denominator must not be 0.
Exact q(long num, long den)
{
    return Exact(num) / den;
}

// An empty value means that the text must be refused.
struct Reading {
    const char* text;
    std::optional<Exact> value;
};

TEST(UnitText, ReadsCurrents)
{
    // Both the micro sign and the Greek mu are accepted. Their literals are split because the A
    // would otherwise be read as another hex digit of the escape. A bare number counts as amperes,
    // but a prefix without its unit is refused.
    const Reading cases[] = {
        {"50nA", q(5, 100000000)},
        {"0.1uA", q(1, 10000000)},
        {"0.1\xc2\xb5"
         "A",
         q(1, 10000000)},
        {" 0.1 \xce\xbc"
         "A ",
         q(1, 10000000)},
        {"2mA", q(2, 1000)},
        {"1A", 1},
        {"1 a", 1},
        {"0,002", q(2, 1000)},
        {"5e-8A", q(5, 100000000)},
        {"0", 0},
        {"10 pA", q(1, 100000000000)},
        {"", std::nullopt},
        {"50n", std::nullopt},
        {"50 nV", std::nullopt},
        {"-5nA", std::nullopt},
        {"5 mAA", std::nullopt},
        {"1/2A", std::nullopt},
        {"A", std::nullopt},
        {"5 xA", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(read_current(c.text), c.value) << c.text;
}

TEST(UnitText, ReadsPowersAndPercentages)
{
    // Unlike currents, powers may be fractions; a zero or absent denominator gives no value.
    const Reading powers[] = {
        {"0.25W", q(1, 4)},     {"250mW", q(1, 4)},    {"1/4W", q(1, 4)},      {"1/4 W", q(1, 4)},
        {"3/4w", q(3, 4)},      {"0.25", q(1, 4)},     {"1/8", q(1, 8)},       {"500uW", q(1, 2000)},
        {"1/0W", std::nullopt}, {"1/W", std::nullopt}, {"250m", std::nullopt}, {"-1W", std::nullopt},
        {"1W W", std::nullopt},
    };
    for (const auto& c : powers) EXPECT_EQ(read_power(c.text), c.value) << c.text;
    // The result stays in percent: "0.5%" reads as 1/2, not 1/200.
    const Reading percents[] = {
        {"1", 1},
        {"0.5%", q(1, 2)},
        {"0,5 %", q(1, 2)},
        {"%", std::nullopt},
        {"-1", std::nullopt},
        {"1%%", std::nullopt},
    };
    for (const auto& c : percents) EXPECT_EQ(read_percent(c.text), c.value) << c.text;
}

TEST(UnitText, WritesValuesWithPrefixes)
{
    // The prefix brings the number to at least 1 and below 1000, with up to six significant
    // digits. Below a picoampere no smaller prefix follows, hence 0.01 pA.
    EXPECT_EQ(current_text(q(5, 100000000)), "50 nA");
    EXPECT_EQ(current_text(q(1, 10000000)), "100 nA");
    EXPECT_EQ(current_text(q(2, 1000)), "2 mA");
    EXPECT_EQ(current_text(q(3, 2)), "1.5 A");
    EXPECT_EQ(current_text(q(1, 100000000000000)), "0.01 pA");
    EXPECT_EQ(current_text(q(66, 19355)), "3.40997 mA");
    EXPECT_EQ(power_text(q(1, 4)), "250 mW");
    EXPECT_EQ(power_text(q(1, 16)), "62.5 mW");
    EXPECT_EQ(power_text(q(1, 12)), "83.3333 mW");
    EXPECT_EQ(power_text(q(2, 3)), "666.667 mW");
    EXPECT_EQ(power_text(1500), "1.5 kW");
    EXPECT_EQ(power_text(0), "0 W");
    EXPECT_EQ(prefixed_text(12, "V"), "12 V");
    // The prefix follows the magnitude, and the sign is kept.
    EXPECT_EQ(prefixed_text(q(-12, 1000), "V"), "-12 mV");
    EXPECT_EQ(prefixed_text(q(1, 3) * 1000000, "V"), "333.333 kV");
}

}  // namespace
}  // namespace ohmweave::finder
