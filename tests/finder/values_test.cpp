// Exact values: reading resistance texts, the series tables, candidate sets,
// tolerances and the exact/double forms of a value.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <sstream>

#include "finder/candidates.hpp"
#include "finder/exact.hpp"
#include "finder/marking.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {

// gtest shows a refusal by its reason.
void PrintTo(Refusal refusal, std::ostream* out)
{
    *out << reason(refusal);
}

namespace {

// The expected value is kept as text and compared through exact_text, so a case checks the
// fraction itself, with no double in between to hide a small difference.
struct Accepted {
    const char* text;
    // Numerator and denominator without common factors, as in 47/100 for "0,47"; a whole number
    // stands without a denominator.
    const char* exact;
};

// Carries no state. The class ties the TEST_P body to the list of cases, which must both name it.
class ResistanceAccepted : public testing::TestWithParam<Accepted> {};

TEST_P(ResistanceAccepted, KeepsTheValueExactly)
{
    const auto value = read_resistance(GetParam().text);
    // Must stop the case here, since the next line dereferences the optional.
    ASSERT_TRUE(value) << GetParam().text;
    EXPECT_EQ(exact_text(*value), GetParam().exact) << GetParam().text;
}

// A letter between digits marks the decimal point and scales the number: "4K7J" is 4.7 times 1000,
// and the final J, a tolerance letter, leaves the value alone. Case matters for m and M: "100m" is
// 1/10 while "2M2" is 2200000, yet k and K mean the same. An exponent and a prefix multiply, so
// "1.5e-3k" is 0.0015 times 1000, or 3/2. The text with twenty decimals would collapse to 1/10 if
// it passed through a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResistanceAccepted,
    testing::Values(Accepted{"4700", "4700"}, Accepted{"4.7e3", "4700"}, Accepted{"0,47", "47/100"},
                    Accepted{"4.7k", "4700"}, Accepted{"4.7 k\u03a9", "4700"}, Accepted{"2.2M", "2200000"},
                    Accepted{"470 ohm", "470"}, Accepted{"470 OHMS", "470"}, Accepted{"470Ohm", "470"},
                    Accepted{"470R", "470"}, Accepted{"100m", "1/10"}, Accepted{"4K7", "4700"}, Accepted{"4k7", "4700"},
                    Accepted{"R47", "47/100"}, Accepted{"4R7", "47/10"}, Accepted{"1R0", "1"},
                    Accepted{"2M2", "2200000"}, Accepted{"47K3", "47300"}, Accepted{"15M0", "15000000"},
                    Accepted{"4L7", "47/10000"}, Accepted{"4m7", "47/10000"}, Accepted{"4K7J", "4700"},
                    Accepted{"22KF", "22000"}, Accepted{"  4k7\t", "4700"}, Accepted{"1m", "1/1000"},
                    Accepted{"1T", "1000000000000"}, Accepted{"1e12", "1000000000000"}, Accepted{"4.7 k ohms", "4700"},
                    Accepted{"0.10000000000000000001", "10000000000000000001/100000000000000000000"},
                    Accepted{"1.5e-3k", "3/2"}, Accepted{"3.3 M\u03a9", "3300000"}));

// The text is a std::string here because some cases are built by repeating a digit thousands of
// times.
struct Refused {
    std::string text;
    Refusal refusal;
};

class ResistanceRefused : public testing::TestWithParam<Refused> {};

TEST_P(ResistanceRefused, SaysWhy)
{
    // Both entry points read the same text, so the one that gives a reason and the one that
    // returns just an optional cannot drift apart on what they refuse.
    const auto reading = read_resistance_or_refusal(GetParam().text);
    EXPECT_FALSE(reading.value) << GetParam().text;
    EXPECT_EQ(reading.refusal, GetParam().refusal) << GetParam().text;
    EXPECT_FALSE(read_resistance(GetParam().text)) << GetParam().text;
}

using R = Refusal;
// Many cases sit next to an accepted text: "1m" and "1T" are the inclusive limits, so "0.999m" and
// "1.0000001T" fall just outside. Zero has its own reason even with an exponent or prefix, as in
// "0e5k". The exponents of 999999999 must be refused by range without writing out the power of
// ten. A tolerance letter needs a code before it: "4K7J" reads, but "470J" is misplaced, and a
// lower-case j counts as stray text after the code.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResistanceRefused,
    testing::Values(
        Refused{"", R::Empty}, Refused{"   ", R::Empty}, Refused{"-4k7", R::Sign}, Refused{"+470", R::Sign},
        Refused{"\u22125", R::Sign}, Refused{"inf", R::NotFinite}, Refused{"NaN", R::NotFinite},
        Refused{"k", R::NoNumber}, Refused{"R", R::NoNumber}, Refused{"\u03a9", R::NoNumber},
        Refused{"ohm", R::NoNumber}, Refused{"abc", R::NoNumber}, Refused{"0", R::Zero}, Refused{"0R", R::Zero},
        Refused{"0.000", R::Zero}, Refused{"0e5k", R::Zero}, Refused{"0.5m", R::BelowLowest},
        Refused{"0.999m", R::BelowLowest}, Refused{"1e-999999999", R::BelowLowest},
        Refused{"L" + std::string(45, '0') + "1", R::BelowLowest}, Refused{"1.0000001T", R::AboveHighest},
        Refused{"2T", R::AboveHighest}, Refused{"1e13", R::AboveHighest}, Refused{"1e30", R::AboveHighest},
        Refused{"1e999999999", R::AboveHighest}, Refused{std::string(41, '9') + "k", R::AboveHighest},
        Refused{std::string(4001, '1'), R::TooManyDigits}, Refused{"1 V", R::UnknownUnit},
        Refused{"47 r", R::UnknownUnit}, Refused{"10 mohmx", R::UnknownUnit}, Refused{"1e", R::NoExponentDigits},
        Refused{"1e+", R::NoExponentDigits}, Refused{"4x7", R::LetterInDigits}, Refused{"4 7", R::BlankInNumber},
        Refused{"4 700", R::BlankInNumber}, Refused{"4KK7", R::TwoCodeLetters}, Refused{"4k7k", R::TwoCodeLetters},
        Refused{"4R7R", R::TwoCodeLetters}, Refused{"R4R7", R::TwoCodeLetters}, Refused{"1kk", R::TwoCodeLetters},
        Refused{"4.7kk", R::TwoCodeLetters}, Refused{"470J", R::MisplacedTolerance},
        Refused{"4J7", R::MisplacedTolerance}, Refused{"4.7 kJ", R::MisplacedTolerance},
        Refused{"4K7JJ", R::MisplacedTolerance}, Refused{"4K7j", R::AfterCode}, Refused{"2M2x", R::AfterCode},
        Refused{"4k7, 10k", R::AfterCode}, Refused{"4.7.1", R::TwoPoints}, Refused{"4..7", R::TwoPoints},
        Refused{"4,7,0", R::TwoPoints}, Refused{"1,000.5", R::TwoPoints}, Refused{"4k7.5", R::PointInCode},
        Refused{"4.7k7", R::PointInCode}, Refused{"1e5.5", R::PointInExponent}));

TEST(ResistanceText, EachRefusalHasItsOwnReason)
{
    std::set<std::string_view> reasons;
    // Relies on the reasons being numbered from 0 without gaps and on TooLong being the last; a
    // reason added after it has to become the new bound to be covered.
    for (int r = 0; r <= int(Refusal::TooLong); ++r) {
        const auto why = reason(Refusal(r));
        // insert reports false in second when the text is already in the set, so two refusals
        // sharing a wording fail here and the wording is printed.
        EXPECT_TRUE(reasons.insert(why).second) << why;
    }
    EXPECT_EQ(not_a_resistance("1e30", Refusal::AboveHighest),
              "\"1e30\" is not a resistance: above the largest, 1 T\u03a9");
}

TEST(Exact, TextInLowestTerms)
{
    EXPECT_EQ(exact_text(Exact(4700)), "4700");
    // The division reduces 28200/6 to 4700/1, and a denominator of 1 is left out of the text.
    EXPECT_EQ(exact_text(Exact(28200) / 6), "4700");
    EXPECT_EQ(exact_text(Exact(14100, 3)), "14100/3");
}

TEST(Exact, NearestDoubleRoundsToNearest)
{
    // 1/3 and 2/3 round up and down respectively at the last bit; truncation gets one of them wrong.
    EXPECT_EQ(nearest_double(Exact(1, 3)), 1.0 / 3);
    EXPECT_EQ(nearest_double(Exact(2, 3)), 2.0 / 3);
    EXPECT_EQ(nearest_double(Exact(-2, 3)), -2.0 / 3);
    // The compiler rounds the literal 0.47 to its nearest double, so the conversion of 47/100 has
    // to arrive at the same bits.
    EXPECT_EQ(nearest_double(Exact(47, 100)), 0.47);
    EXPECT_EQ(nearest_double(Exact(14100, 3)), 14100.0 / 3);
    // Halfway between 2^53 and 2^53 + 2: ties to even.
    const mpz_class two53 = mpz_class(1) << 53;
    EXPECT_EQ(nearest_double(Exact(two53 + 1)), 9007199254740992.0);
    // Above 2^53 doubles are 2 apart, so 2^53 + 3 lies midway between + 2 and + 4 and goes up to +
    // 4, whose last significand bit is even. The case before goes down to 2^53. Rounding every tie
    // up, or every tie down, would fail one of the two.
    EXPECT_EQ(nearest_double(Exact(two53 + 3)), 9007199254740996.0);
    EXPECT_EQ(nearest_double(Exact(0)), 0.0);
}

TEST(Series, TablesMatchThePublishedLists)
{
    const std::vector<int> e96 = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                  147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                  215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                  316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                  464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                  681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
    EXPECT_EQ(series_digits(Series::E96), e96);
    // These coarse series are held as two digits starting at 10, while E48, E96 and E192 hold
    // three starting at 100, so entries of different tables are not on one scale.
    EXPECT_EQ(series_digits(Series::E3), (std::vector<int>{10, 22, 47}));
    EXPECT_EQ(series_digits(Series::E6), (std::vector<int>{10, 15, 22, 33, 47, 68}));
    EXPECT_EQ(series_digits(Series::E12), (std::vector<int>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
    EXPECT_EQ(series_digits(Series::E24).size(), 24u);
    EXPECT_EQ(series_digits(Series::E48).size(), 48u);
    EXPECT_EQ(series_digits(Series::E48)[1], 105);
    const auto& e192 = series_digits(Series::E192);
    // The fixed indices below reach up to 191, so a table of the wrong size has to end the test
    // here.
    ASSERT_EQ(e192.size(), 192u);
    EXPECT_EQ(e192[185], 920);  // the formula gives 919
    EXPECT_EQ(e192[184], 909);
    EXPECT_EQ(e192[186], 931);
    // Each E96 value is every second E192 value: index 92 of E96 and index 184 of E192 are both
    // 909. This pins the even half of the table; the order check below limits what the odd entries
    // can be.
    for (std::size_t i = 0; i < 96; ++i) EXPECT_EQ(e192[2 * i], e96[i]);
    EXPECT_TRUE(std::is_sorted(e192.begin(), e192.end()));
}

TEST(Series, NamesInAnyCase)
{
    EXPECT_EQ(series_from_name("e96"), Series::E96);
    EXPECT_EQ(series_from_name("E192"), Series::E192);
    // An unknown or empty name gives an empty optional, not some default series.
    EXPECT_FALSE(series_from_name("E100"));
    EXPECT_FALSE(series_from_name(""));
    EXPECT_EQ(series_name(Series::E12), "E12");
}

TEST(Candidates, SeriesOverTheRangeInclusive)
{
    const auto v = series_values(Series::E24, Exact(1), Exact(10000000));
    EXPECT_EQ(v.size(), 24u * 6 + 24 + 1);  // 1 Ω … 9.1 MΩ, then 10 MΩ
    EXPECT_EQ(v.front(), 1);
    EXPECT_EQ(v.back(), 10000000);
    // From 1 Ω to 10 MΩ there are seven full decades of 192 values, and the inclusive upper end
    // adds one more, 1345 in all.
    EXPECT_EQ(series_values(Series::E192, Exact(1), Exact(10000000)).size(), 192u * 7 + 1);
    const auto milli = series_values(Series::E3, Exact(1, 1000), Exact(1, 100));
    EXPECT_EQ(milli.size(), 4u);  // 1, 2.2, 4.7, 10 mΩ
    // Values below one ohm stay exact fractions: 2.2 mΩ is 22/10000, which reduces to 11/5000.
    EXPECT_EQ(exact_text(milli[1]), "11/5000");
    // A range whose two ends coincide on a series value yields that one value, here at the largest
    // resistance that can be read.
    EXPECT_EQ(series_values(Series::E96, Exact(1000000000000), Exact(1000000000000)).size(), 1u);
    // The neighbouring E12 values are 4700 and 5600, so this range falls between them, and an
    // empty result is a normal answer.
    EXPECT_TRUE(series_values(Series::E12, Exact(4800), Exact(5500)).empty());
}

TEST(Candidates, SelectDropsExcludedAndOutOfRange)
{
    // The input is unsorted and holds 100 twice. Both copies go through the exclusion, the bounds
    // 47 and 470 are themselves kept, and the result comes out ascending.
    const auto v = select({Exact(470), Exact(100), Exact(47), Exact(100)}, Exact(47), Exact(470), {Exact(100)});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], 47);
    EXPECT_EQ(v[1], 470);
}

TEST(Stock, ReadsValuesCommentsAndRepeats)
{
    // "4k7" and "4700" are the same value written in two ways, so six lines give three values. One
    // line ends in a carriage return, which falls inside its comment, and the blank line is passed
    // over.
    std::istringstream in("# drawer 3\n4k7\n\n  470R  # top shelf\r\n4700\n1R0\n");
    const auto v = read_stock(in, "parts.txt");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 470);
    EXPECT_EQ(v[2], 4700);
    std::istringstream empty("");
    EXPECT_TRUE(read_stock(empty, "empty.txt").empty());
}

struct BadStock {
    std::string content;
    std::string message;
};

class StockRefused : public testing::TestWithParam<BadStock> {};

TEST_P(StockRefused, NamesFileAndLine)
{
    std::istringstream in(GetParam().content);
    try {
        read_stock(in, "parts.txt");
        // Reached when read_stock returns without throwing; without it, a bad file that was
        // accepted would let the case pass.
        FAIL() << "accepted";
    } catch (const InputError& e) {
        // The whole message is compared, including file name and line number. An exception of
        // another type is not caught here and fails the case through gtest.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StockRefused,
    testing::Values(
        BadStock{"4k7\n4x7\n", "parts.txt:2: \"4x7\" is not a resistance: an unknown letter between the digits"},
        BadStock{"1k\n\n-1\n", "parts.txt:3: \"-1\" is not a resistance: a sign in front"},
        BadStock{"1k x\n", "parts.txt:1: \"x\" is not a quantity: write x and a whole number from 1, as in x4"},
        BadStock{"1k x0\n", "parts.txt:1: \"x0\" is not a quantity: write x and a whole number from 1, as in x4"},
        BadStock{"1k\n2k x-2\n", "parts.txt:2: \"x-2\" is not a quantity: write x and a whole number from 1, as in x4"},
        BadStock{"1k x1.5\n", "parts.txt:1: \"x1.5\" is not a quantity: write x and a whole number from 1, as in x4"},
        BadStock{"1k $\n", "parts.txt:1: \"$\" is not a fee: write $ and a number from 0, as in $3 or $0.5"},
        BadStock{"1k $-1\n", "parts.txt:1: \"$-1\" is not a fee: write $ and a number from 0, as in $3 or $0.5"},
        BadStock{"1k x2 basic x3\n", "parts.txt:1: more than one quantity"},
        BadStock{"1k $1 $2\n", "parts.txt:1: more than one fee"},
        BadStock{"1k basic extended\n", "parts.txt:1: more than one label (\"basic\" and \"extended\")"},
        BadStock{"0R x0\n", "parts.txt:1: \"x0\" is not a quantity: write x and a whole number from 1, as in x4"},
        BadStock{"4x7 x2\n", "parts.txt:1: \"4x7 x2\" is not a resistance: an unknown letter between the digits"},
        BadStock{std::string("\x7f"
                             "ELF\x01\x00\x02",
                             7),
                 "parts.txt:1: \"\\x7fELF\\x01\\x00\\x02\" is not a resistance: no number"},
        BadStock{std::string(300, '1') + "\n",
                 "parts.txt:1: \"" + std::string(60, '1') + "...\" is not a resistance: too long for a stock line"},
        BadStock{std::string(kMaxStockBytes + 1, '\n'), "parts.txt: stock file larger than 1048576 bytes"},
        BadStock{std::string(kMaxStockBytes + 1, '7'), "parts.txt: stock file larger than 1048576 bytes"}));

struct GoodStock {
    const char* content;
    std::vector<StockItem> items;
    // Defaults to no notes, so a case that leaves them out also checks that none were produced.
    std::vector<std::string> notes = {};
};

class StockRead : public testing::TestWithParam<GoodStock> {};

TEST_P(StockRead, KeepsQuantitiesFeesAndLabels)
{
    std::istringstream in(GetParam().content);
    const Stock stock = read_stock_items(in, "parts.txt");
    // Compares whole lists, so the ascending order of the items matters as well as each quantity,
    // fee and label.
    EXPECT_EQ(stock.items, GetParam().items);
    EXPECT_EQ(stock.notes, GetParam().notes);
}

// The defaults describe a line holding just a value: unlimited quantity, no fee, no label.
StockItem item(long ohms, Quantity quantity = kUnlimited, Exact fee = 0, std::string label = "")
{
    return {Exact(ohms), quantity, std::move(fee), std::move(label)};
}

// In the repeated case, 1k has x2 and x3, which add to 5, with the fee of 1 from its second line.
// 2k has x1, no quantity, then x4, so it ends unlimited; its fee is the largest of none, 2.5 and
// 2, and it keeps "red" over "blue". The cap of kUnlimited - 1 keeps a huge but stated quantity
// distinct from an unlimited one, even after 7 more are added.
INSTANTIATE_TEST_SUITE_P(
    Files, StockRead,
    testing::Values(GoodStock{"10k basic\n24.9k extended $3\n4k7 x2\n",
                              {item(4700, 2), item(10000, kUnlimited, 0, "basic"),
                               item(24900, kUnlimited, 3, "extended")}},
                    // Extras in any order, blanks inside the value, a comment after them.
                    GoodStock{"4.7 kΩ  $0.5\tx3 smd # shelf 2\n470 ohm x1\n1 k\n",
                              {item(470, 1), item(1000), item(4700, 3, Exact(1, 2), "smd")}},
                    // A repeated value: quantities add, a line without one makes it
                    // unlimited, the larger fee counts, the first label stays.
                    GoodStock{"1k x2\n1k x3 $1\n2k x1 red\n2k $2.5 blue\n2k x4 $2\n",
                              {item(1000, 5, 1), item(2000, kUnlimited, Exact(5, 2), "red")}},
                    // Jumpers are skipped with a note, whatever their extras.
                    GoodStock{"0\n1k\n0R x2 $1\n",
                              {item(1000)},
                              {"parts.txt:1: \"0\" is a jumper (zero ohms), skipped",
                               "parts.txt:3: \"0R\" is a jumper (zero ohms), skipped"}},
                    // A quantity beyond what is counted is kept as the largest limit, and so is its sum.
                    GoodStock{"1k x99999999999999999999\n1k x7\n", {item(1000, kUnlimited - 1)}},
                    // A word after x that is not a number is a label.
                    GoodStock{"1k xl\n", {item(1000, kUnlimited, 0, "xl")}}));

// What a search takes from a stock: the values in range, and their
// quantities, which stay aligned with them and vanish when none is limited.
TEST(Stock, SelectedItemsKeepTheirQuantities)
{
    const std::vector<StockItem> items{item(10, 2), item(470), item(1000, 1), item(4700)};
    // The range drops 10 and the exclusion drops 4700, which leaves 470 without a limit and 1000
    // with a single part.
    const auto kept = select_items(items, Exact(47), Exact(10000), {Exact(4700)});
    EXPECT_EQ(values_of(kept), (std::vector<Exact>{Exact(470), Exact(1000)}));
    // The unlimited 470 still occupies a slot, so that index 1 means 1000 in both lists.
    EXPECT_EQ(quantities_of(kept), (std::vector<Quantity>{kUnlimited, 1}));
    // Just 470 remains in this range, and it is unlimited, so the list is empty instead of holding
    // one kUnlimited. Callers must read an empty list as no limits, not as no parts.
    EXPECT_TRUE(quantities_of(select_items(items, Exact(100), Exact(470), {})).empty());
}

TEST(Stock, MissingFileIsAnInputError)
{
    // An unreadable path raises the same type as bad content, so one handler covers both.
    EXPECT_THROW(read_stock_file("/nonexistent/parts.txt"), InputError);
}

TEST(Tolerance, AllowedValuesOnly)
{
    // Tolerances are in percent, not fractions of one: "0.5" gives 1/2 and "5%" gives 5.
    EXPECT_EQ(read_tolerance("0.5"), Exact(1, 2));
    EXPECT_EQ(read_tolerance("0,25"), Exact(1, 4));
    EXPECT_EQ(read_tolerance("5%"), Exact(5));
    EXPECT_EQ(read_tolerance("20"), Exact(20));
    EXPECT_EQ(read_tolerance("0.050"), Exact(1, 20));
    // "3" and "100" are well-formed numbers but not among the accepted tolerances, so reading the
    // number is not enough to accept it.
    for (const char* bad : {"3", "0", "-5", "", "5x", "100", "0.5 %%", "inf"}) EXPECT_FALSE(read_tolerance(bad)) << bad;
}

TEST(Tolerance, DefaultsBySeries)
{
    EXPECT_EQ(default_tolerance(Series::E3), 20);
    EXPECT_EQ(default_tolerance(Series::E6), 20);
    EXPECT_EQ(default_tolerance(Series::E12), 10);
    EXPECT_EQ(default_tolerance(Series::E24), 5);
    EXPECT_EQ(default_tolerance(Series::E48), 2);
    EXPECT_EQ(default_tolerance(Series::E96), 1);
    EXPECT_EQ(default_tolerance(Series::E192), Exact(1, 2));
    // Without a series there is still a default, 1 %, the same as for E96.
    EXPECT_EQ(default_tolerance(std::nullopt), 1);
}

TEST(Tolerance, WorstCases)
{
    const auto n = worst_case(Exact(4700), Exact(5));
    // Index 0 is the low end and index 1 the high end: 4700 times 0.95 is 4465, and times 1.05 is
    // 4935.
    EXPECT_EQ(n[0], 4465);
    EXPECT_EQ(n[1], 4935);
    // 10k over 10k at 1 %: 9.9k/(10.1k+9.9k) … 10.1k/(9.9k+10.1k).
    const auto r = worst_case_ratio(Exact(10000), Exact(10000), Exact(1));
    // The extremes need the two parts to drift in opposite directions, since drifting together
    // leaves the ratio at 1/2. Here 9.9k over 20k is 99/200.
    EXPECT_EQ(r[0], Exact(99, 200));
    EXPECT_EQ(r[1], Exact(101, 200));
}

}  // namespace
}  // namespace ohmweave::finder

namespace ohmweave::finder {
namespace {

// Random texts over the characters the reader cares about: whatever it
// accepts lies in range, and the texts written for it read back the same.
TEST(ResistanceText, RandomTextsReadBackOrAreRefused)
{
    // The pieces include whole units and the multi-byte omega, so that valid texts turn up often
    // enough, and the lone byte \xff, which is not valid UTF-8.
    const std::vector<std::string> pieces = {"0", "1", "2", "4", "7",      "9",   ".", ",", "e",   "E",
                                             "-", "+", "k", "K", "m",      "M",   "G", "T", "R",   "r",
                                             "L", "J", "F", " ", "\u03a9", "ohm", "s", "x", "\xff"};
    // A fixed seed makes a failure repeatable: the standard defines the sequence of mt19937
    // exactly.
    std::mt19937 random(7);
    int accepted = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (std::size_t n = 1 + random() % 7; n > 0; --n) text += pieces[random() % pieces.size()];
        const auto value = read_resistance(text);
        if (!value) continue;
        ++accepted;
        ASSERT_GE(*value, kLowestResistance) << text;
        ASSERT_LE(*value, kHighestResistance) << text;
        // Compares optionals, so a written text that is refused fails just like one that reads
        // back as a different value.
        ASSERT_EQ(read_resistance(value_text(*value)), value) << text << " as " << value_text(*value);
        // An accepted text is a decimal number, so its value has a finite decimal form to
        // dereference. Asking rkm_code for that many digits, and at least two, leaves it no need
        // to round, which the exact comparison below depends on.
        const int digits = std::max(2, int(decimal_of(*value)->digits.size()));
        ASSERT_EQ(read_resistance(rkm_code(*value, digits)), value) << text << " as " << rkm_code(*value, digits);
    }
    // Guards against an empty success: a reader that refused everything would skip all the checks
    // in the loop.
    EXPECT_GT(accepted, 1000);
}

TEST(Stock, RandomBytesNeverCrash)
{
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes;
        // Three draws in four pick from the eight characters of stock syntax and the fourth is an
        // arbitrary byte, so many lines get past the first character before something odd appears.
        // The length runs from 0 to 299.
        for (std::size_t n = random() % 300; n > 0; --n)
            bytes += char(random() % 4 ? "14k7\n#R "[random() % 8] : random());
        std::istringstream in(bytes);
        try {
            // Either outcome is fine: a list whose values are all at or above the lowest
            // resistance, with no zero from a jumper, or an InputError. Any other exception
            // escapes the handler and fails the test.
            for (const auto& v : read_stock(in, "random")) ASSERT_GE(v, kLowestResistance);
        } catch (const InputError&) {
        }
    }
}

}  // namespace
}  // namespace ohmweave::finder
