// The result texts every face shows, and the one JSON line writer.

#include "finder_view/result_text.hpp"

#include <gtest/gtest.h>

#include "finder_view/finder_json.hpp"

namespace ohmweave::finder {
namespace {

// Greek capital omega, U+03A9, as UTF-8 bytes; the separate ohm sign, U+2126, has other bytes and
// would not compare equal.
const std::string kOhm = "\xce\xa9";
const std::string kDots = " \xe2\x80\xa6 ";

TEST(TotalText, ExactUpToSevenDigitsElseApproximate)
{
    EXPECT_EQ(total_text(4700), "4.7 k" + kOhm);
    EXPECT_EQ(total_text(Exact(12345670)), "12.34567 M" + kOhm);
    // 123456789/100 is 1234567.89, nine digits, so it is rounded to seven and marked with U+2248.
    // 14101/3 has no finite decimal form and gets the same mark.
    EXPECT_EQ(total_text(Exact(123456789, 100)), "\xe2\x89\x88 1.234568 M" + kOhm);
    EXPECT_EQ(total_text(Exact(14101, 3)), "\xe2\x89\x88 4.700333 k" + kOhm);
}

TEST(PercentText, DigitsOfTheValueAndExactFractions)
{
    EXPECT_EQ(percent_text(5), "5");
    EXPECT_EQ(percent_text(20), "20");
    EXPECT_EQ(percent_text(Exact(5, 2)), "2.5");
    // Below one the digits stay a percentage, not "500" from a milli prefix.
    EXPECT_EQ(percent_text(Exact(1, 2)), "0.5");
    EXPECT_EQ(percent_text(Exact(1, 4)), "0.25");
    EXPECT_EQ(percent_text(Exact(1, 20)), "0.05");
    EXPECT_EQ(percent_text(Exact(1000)), "1000");
    // A value without a decimal form keeps its exact text (the window once wrote "0.333333").
    EXPECT_EQ(percent_text(Exact(1, 3)), "1/3");
}

struct ErrorCase {
    Exact got, wanted;
    int significant;
    const char* text;
};

class ErrorText : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorText, SignedWithItsDigitsAndZeroOnlyWhenExact)
{
    const auto& p = GetParam();
    // The error is relative to wanted: (4750 - 4700) / 4700 is 1.0638... %, which four significant
    // digits turn into +1.064 %.
    EXPECT_EQ(error_text(p.got, p.wanted, p.significant), p.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorText,
                         testing::Values(ErrorCase{4750, 4700, 4, "+1.064 %"}, ErrorCase{4690, 4700, 4, "-0.2128 %"},
                                         ErrorCase{4700, 4700, 4, "0 %"},
                                         ErrorCase{Exact(33, 503), Exact(1, 15), 3, "-1.59 %"},
                                         // A hair off is not "0 %", however few the digits.
                                         ErrorCase{Exact(1000000001, 1000000), 1000, 3, "+1e-07 %"}));

TEST(RangeTexts, OhmsRatiosAndVolts)
{
    EXPECT_EQ(ohms_range_text({Exact(4465), Exact(4935)}), "4.465 k" + kOhm + kDots + "4.935 k" + kOhm);
    // 19/61 is 0.311475..., shown to five significant digits and without a prefix.
    EXPECT_EQ(ratio_range_text({Exact(19, 61), Exact(21, 59)}), "0.31148" + kDots + "0.35593");
    EXPECT_EQ(volts_range_text({Exact(3252, 1000), Exact(3348, 1000)}), "3.252 V" + kDots + "3.348 V");
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // A would become part of the escape.
    EXPECT_EQ(amps_text(Exact(12, 13600)),
              "882.4 \xc2\xb5"
              "A");
    // Volts do take a milli prefix below one, where percent_text keeps 0.5.
    EXPECT_EQ(volts_text(Exact(1, 2)), "500 mV");
}

TEST(ValuesText, ThePartsInTheNetworksOrder)
{
    const std::vector<Exact> values = {390, 4300};
    // The indices pick from values in order: 1 gives 4300, then 0 gives 390. Series2 shows two
    // parts, so the third index leaves no trace.
    EXPECT_EQ(values_text({Topology::Series2, {1, 0, 0}}, values), "4.3 k" + kOhm + ", 390 " + kOhm);
}

TEST(LineOf, OneLineAndBadBytesReplaced)
{
    EXPECT_EQ(line_of(Json{{"error", "a\nb"}, {"n", 1.5}}), "{\"error\":\"a\\nb\",\"n\":1.5}");
    // A 0xff byte cannot occur in valid UTF-8; it comes out as U+FFFD.
    EXPECT_EQ(line_of(Json{{"error", std::string("\xff")}}), "{\"error\":\"\xef\xbf\xbd\"}");
}

}  // namespace
}  // namespace ohmweave::finder
