#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/pair.hpp"
#include "presentation/decimal_digits.hpp"
#include "presentation/number_text.hpp"
#include "presentation/ohms_text.hpp"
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

// ---- The first rounding: exactly 18 significant digits, ties to even ----
//
// The values are integers below 2^64 or dyadic fractions, so their exact
// decimal expansions are finite and written out in full in each row.

struct ExactCase {
    const char* name;
    Extended x;
    const char* digits;
    int exponent;
};

class FirstRounding : public ::testing::TestWithParam<ExactCase> {};

TEST_P(FirstRounding, GivesTheEighteenDigitsNearestTheExactValue)
{
    const ExactCase& c = GetParam();
    const DigitRecord r = general_digits(c.x, kExactDigits);
    EXPECT_EQ(r.digits, c.digits);
    EXPECT_EQ(r.exponent, c.exponent);
    EXPECT_EQ(r.negative, c.x < Extended(0));
}

constexpr long double kTwoTo18 = 262144.0L;
constexpr long double kTwoTo60 = 1152921504606846976.0L;

INSTANTIATE_TEST_SUITE_P(
    Halfway, FirstRounding,
    ::testing::Values(
        // 1.000003814697265625: 19 digits, the last a 5; the 18th (2) is even.
        ExactCase{"OneAndTwoToMinus18", Extended(1 + 1 / kTwoTo18), "100000381469726562", 1},
        // 1.000011444091796875: the 18th digit 7 is odd, so up.
        ExactCase{"OneAndThreeTwoToMinus18", Extended(1 + 3 / kTwoTo18), "100001144409179688", 1},
        // 1.000003814697265625867...: just above the halfway point.
        ExactCase{"JustAboveHalfway", Extended(1 + 1 / kTwoTo18 + 1 / kTwoTo60), "100000381469726563", 1},
        // 1.000003814697265624783...: just below it.
        ExactCase{"JustBelowHalfway", Extended(1 + 1 / kTwoTo18 - 1 / (4 * kTwoTo60)), "100000381469726562", 1},
        ExactCase{"IntegerTieToEvenZero", Extended(1000000000000000005.0L), "1", 19},
        ExactCase{"IntegerTieToEvenTwo", Extended(1000000000000000015.0L), "100000000000000002", 19},
        ExactCase{"IntegerTieStaysEven", Extended(1000000000000000025.0L), "100000000000000002", 19},
        ExactCase{"IntegerJustAbove", Extended(1000000000000000026.0L), "100000000000000003", 19},
        ExactCase{"NegativeTie", Extended(-1000000000000000015.0L), "100000000000000002", 19},
        // 19 nines: the carry runs past the first digit.
        ExactCase{"CarryPastFirstDigit", Extended(9999999999999999999.0L), "1", 20},
        // 2^-100 = 7.888609052210118054117...E-31
        ExactCase{"TwoToMinus100", Extended(0x1p-100L), "788860905221011805", -30},
        // The largest extended, 1.18973149535723176502E4932, and the smallest
        // denormal, 2^-16445 = 3.64519953188247460252E-4951: every digit exact.
        ExactCase{"Largest", Extended::from_parts({~std::uint64_t{0}, 32766, false}), "118973149535723177", 4933},
        ExactCase{"SmallestDenormal", Extended::from_parts({1, 0, false}), "36451995318824746", -4950}),
    [](const auto& info) { return info.param.name; });

// The digits come from a fixed-width integer where it is wide enough and from
// an arbitrary-precision one past that; both must give every digit. The
// exponents run from well below to well above the width, through every
// word boundary of the shift and every remainder of the powers of 5.
TEST(ScaledIntegerDigits, AreThoseOfTheArbitraryPrecisionInteger)
{
    using boost::multiprecision::cpp_int;
    std::mt19937_64 rng(80);
    const std::uint64_t edges[] = {0, 1, 5, 0x8000000000000000ULL, ~std::uint64_t{0}};
    for (int e = -260; e <= 460; ++e) {
        std::vector<std::uint64_t> significands(std::begin(edges), std::end(edges));
        for (int k = 0; k < 4; ++k) significands.push_back(rng() | 0x8000000000000000ULL);
        for (std::uint64_t s : significands) {
            cpp_int n = s;
            if (e >= 0)
                n <<= e;
            else
                n *= boost::multiprecision::pow(cpp_int(5), unsigned(-e));
            const std::string all = n.str();
            const IntegerDigits got = scaled_integer_digits(s, e);
            ASSERT_EQ(got.count, int(all.size())) << s << " at " << e;
            ASSERT_GE(got.leading.size(), std::min<std::size_t>(all.size(), 20)) << s << " at " << e;
            ASSERT_EQ(got.leading, all.substr(0, got.leading.size())) << s << " at " << e;
            ASSERT_EQ(got.more, all.find_first_not_of('0', got.leading.size()) != std::string::npos)
                << s << " at " << e;
        }
    }
}

// The first rounding worked out from the whole decimal expansion, with
// nothing remembered and no shortcut.
DigitRecord expanded_digits(Extended x)
{
    using boost::multiprecision::cpp_int;
    const Extended::Parts p = x.parts();
    const int e = std::max(p.biased_exponent, 1) - 16383 - 63;
    cpp_int n = p.significand;
    if (e >= 0)
        n <<= e;
    else
        n *= boost::multiprecision::pow(cpp_int(5), unsigned(-e));
    std::string all = n.str();
    DigitRecord r;
    r.exponent = int(all.size()) + std::min(e, 0);
    if (all.size() > std::size_t(kExactDigits)) {
        const std::string rest = all.substr(std::size_t(kExactDigits));
        cpp_int head(all.substr(0, std::size_t(kExactDigits)));
        const bool beyond_half = rest.find_first_not_of('0', 1) != std::string::npos;
        if (rest[0] > '5' || (rest[0] == '5' && (beyond_half || head % 2 != 0))) ++head;
        all = head.str();
        if (all.size() > std::size_t(kExactDigits)) ++r.exponent;  // 999...9 went up to 10^18
    }
    r.digits = all.substr(0, all.find_last_not_of('0') + 1);
    return r;
}

// The digits of recent values are remembered. Each value's digits, asked
// among hundreds of others (a value and its double share a significand),
// must be those of its own expansion.
TEST(FirstRounding, IsTheSameForAValueSeenBefore)
{
    std::mt19937_64 rng(44);
    std::vector<Extended> values;
    for (int k = 0; k < 300; ++k) {
        const Extended v = Extended::from_parts({rng() | 0x8000000000000000ULL, 16383 + int(rng() % 80) - 40, false});
        values.insert(values.end(), {v, v * Extended(2), v / Extended(1024)});
    }
    std::vector<DigitRecord> expanded;
    for (const Extended& v : values) expanded.push_back(expanded_digits(v));
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::size_t k = round == 1 ? values.size() - 1 - i : (i * 7919) % values.size();
            ASSERT_EQ(general_digits(values[k], kExactDigits), expanded[k]) << "value " << k << " round " << round;
        }
}

// ---- The second rounding, halfway away from zero, from the 18 digits ----

TEST(SecondRounding, StartsFromTheEighteenDigitsNotFromTheValue)
{
    // 12499999999999999950 reads 125000000000000000 in 18 digits: two digits
    // of that are 13, though the value itself lies below 12.5E18.
    // 12499999999999999949 reads 124999999999999999 and stays 12.
    EXPECT_EQ(general_text(Extended(12499999999999999950.0L), 2, "."), "1.3E19");
    EXPECT_EQ(general_text(Extended(12499999999999999949.0L), 2, "."), "1.2E19");
}

TEST(SecondRounding, GoesAwayFromZeroAtHalfway)
{
    EXPECT_EQ(fixed_text(Extended(0.25L), 3, 1, "."), "0.3");
    EXPECT_EQ(fixed_text(Extended(-0.25L), 3, 1, "."), "-0.3");
    EXPECT_EQ(general_text(Extended(2.5L), 1, "."), "3");
    EXPECT_EQ(general_text(Extended(0.0625L), 2, "."), "0.063");
}

// ---- Layout: every documented text, with each separator ----

enum class Form { Fixed, General };

struct TextCase {
    Form form;
    long double x;
    int precision;
    int decimals;      // fixed form only
    const char* text;  // with "." as separator
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    if (c.form == Form::General) return os << "general_text(" << double(c.x) << ", " << c.precision << ")";
    return os << "fixed_text(" << double(c.x) << ", " << c.precision << ", " << c.decimals << ")";
}

class NumberText : public ::testing::TestWithParam<std::tuple<TextCase, const char*>> {};

TEST_P(NumberText, IsWrittenExactly)
{
    const auto& [c, separator] = GetParam();
    const std::string text = c.form == Form::Fixed ? fixed_text(Extended(c.x), c.precision, c.decimals, separator)
                                                   : general_text(Extended(c.x), c.precision, separator);
    EXPECT_EQ(text, with_separator(c.text, separator));
}

constexpr Form F = Form::Fixed;
constexpr Form G = Form::General;

const TextCase kNumberTexts[] = {
    {F, 125, 8, 2, "125.00"},
    {F, 0, 3, 1, "0.0"},
    {F, 0.04L, 3, 1, "0.0"},
    {F, 0.06L, 3, 1, "0.1"},
    {F, 0.24L, 3, 1, "0.2"},
    {F, 1.443298969044917612336575984954833984375L, 3, 1, "1.4"},
    {F, 99.94L, 3, 1, "99.9"},
    {F, 99.96L, 3, 1, "100.0"},
    {F, 123.4L, 3, 1, "123.0"},
    {F, 999.96L, 3, 1, "1E3"},
    {F, 1234.5L, 3, 1, "1.23E3"},
    {F, -2.5L, 3, 1, "-2.5"},
    {F, -0.04L, 3, 1, "-0.0"},
    {F, -0.004L, 3, 1, "0.0"},
    {F, -1234.5L, 3, 1, "-1.23E3"},
    {F, 0.005L, 7, 2, "0.01"},
    {F, 0.00123L, 7, 4, "0.0012"},
    {G, 0, 7, 0, "0"},
    {G, 0.0001L, 7, 0, "0.0001"},
    {G, 0.00001L, 7, 0, "1E-5"},
    {G, 0.0000123456L, 7, 0, "1.23456E-5"},
    {G, 9999999, 7, 0, "9999999"},
    {G, 10000000, 7, 0, "1E7"},
    {G, 12345678, 7, 0, "1.234568E7"},
    {G, 99999995, 7, 0, "1E8"},
    {G, -0.5L, 7, 0, "-0.5"},
    {G, 22000000000, 12, 0, "22000000000"},
    {G, 1000000000000, 12, 0, "1E12"},
};

INSTANTIATE_TEST_SUITE_P(Documented, NumberText,
                         ::testing::Combine(::testing::ValuesIn(kNumberTexts), ::testing::ValuesIn(kSeparators)));

// ---- Resistances ----

struct OhmsCase {
    const char* name;
    Real6 value;
    const char* single;    // flag false
    const char* combined;  // flag true
};

std::vector<OhmsCase> ohms_cases()
{
    const ValueTable& e12 = tables().e12_values;
    return {
        {"Zero", Real6{}, "0 Ohms", "0.0 Ohms"},
        {"FirstEntry", e12[0], "0.1 Ohms", "0.1 Ohms"},
        {"PointTwelveEntry", e12[1], "0.12 Ohms", "0.1 Ohms"},
        {"HundredParallel470", parallel(e12[36], e12[44]), "82.45614 Ohms", "82.5 Ohms"},
        {"FourSeventyEntry", e12[44], "470 Ohms", "470.0 Ohms"},
        {"Thousand", r6(1000), "1000 Ohms", "1000.0 Ohms"},
        {"ThousandFourSeventy", r6(1470), "1.47 KOhms", "1.5 KOhms"},
        {"FortySevenThousand", r6(47000), "47 KOhms", "47.0 KOhms"},
        {"JustBelowAMillion", r6(999999), "999.999 KOhms", "1000.0 KOhms"},
        {"Million", r6(1000000), "1 MOhms", "1.0 MOhms"},
        {"LastSearchedEntry", e12[100], "22 MOhms", "22.0 MOhms"},
        {"TwelveMillion", r6(12345678), "12.34568 MOhms", "12.3 MOhms"},
        {"Negative", r6(-100), "-100 Ohms", "-100.0 Ohms"},
    };
}

std::ostream& operator<<(std::ostream& os, const OhmsCase& c)
{
    return os << c.name;
}

class OhmsText : public ::testing::TestWithParam<std::tuple<OhmsCase, const char*>> {};

TEST_P(OhmsText, PicksTheUnitAndTheForm)
{
    const auto& [c, separator] = GetParam();
    EXPECT_EQ(ohms_text(false, c.value, separator), with_separator(c.single, separator));
    EXPECT_EQ(ohms_text(true, c.value, separator), with_separator(c.combined, separator));
}

INSTANTIATE_TEST_SUITE_P(Documented, OhmsText,
                         ::testing::Combine(::testing::ValuesIn(ohms_cases()), ::testing::ValuesIn(kSeparators)));

// b x 10^power as plain decimal text, without trailing zeros after the point.
std::string decimal(int b, int power)
{
    std::string digits = std::to_string(b);
    if (power >= 0) return digits + std::string(std::size_t(power), '0');
    const std::size_t fraction = std::size_t(-power);
    if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
    digits.insert(digits.size() - fraction, ".");
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

// The nominal value of table slot `slot` (0-based), written as the user
// should read it: base b of its decade, times 10^(decade - 3) ohms.
std::string nominal_text(const std::vector<int>& bases, std::size_t slot)
{
    const int b = bases[slot % bases.size()];
    const int power = int(slot / bases.size()) - 2;  // the first decade is 0.1 to 0.91 ohm
    // Ohms up to 1000 ohm, kilohms below a megohm, megohms from there.
    const double ohms = b * std::pow(10.0, power);
    if (ohms <= 1000) return decimal(b, power) + " Ohms";
    if (ohms < 1e6) return decimal(b, power - 3) + " KOhms";
    return decimal(b, power - 6) + " MOhms";
}

TEST(OhmsText, EveryTableEntryReadsAsItsNominalValue)
{
    const std::vector<int> e24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    std::vector<int> e12;
    for (std::size_t i = 0; i < e24.size(); i += 2) e12.push_back(e24[i]);

    const struct {
        const char* series;
        const ValueTable& values;
        const std::vector<int>& bases;
    } series[] = {{"E12", tables().e12_values, e12}, {"E24", tables().e24_values, e24}};
    for (const auto& s : series) {
        const std::size_t filled = 9 * s.bases.size();
        for (std::size_t slot = 0; slot < filled; ++slot) {
            EXPECT_EQ(ohms_text(false, s.values[slot], "."), nominal_text(s.bases, slot))
                << s.series << " slot " << slot + 1;
        }
    }
    EXPECT_EQ(nominal_text(e24, 23), "0.91 Ohms");  // the expectations themselves
    EXPECT_EQ(nominal_text(e24, 16 + 24 * 4), "4.7 KOhms");
    EXPECT_EQ(nominal_text(e24, 23 + 24 * 6), "910 KOhms");
    EXPECT_EQ(nominal_text(e12, 100), "22 MOhms");
}

}  // namespace
}  // namespace ohmweave
