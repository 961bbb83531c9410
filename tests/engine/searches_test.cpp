// The three searches, each through a whole run from the window's inputs.

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "engine/calculation.hpp"
#include "engine/failure.hpp"
#include "engine/pair.hpp"
#include "fake_inputs.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::FakeInputs;
using testing::ohms;
using testing::r6;
using testing::same16;

// Drives run_search with one Calculation and one set of fake inputs that both live through a whole
// test. Pairs left by one run are therefore still there in the next, and many tests rely on this
// to show that a search stored nothing. Inputs changed by a test also stay changed until it sets
// them again.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override { make_tables(c.tables); }

    // The unit is written on each run, so one given to an earlier run does not carry over. Unit 1
    // multiplies by 1000 and unit 2 by a million. The unit of the fixed value is separate and does
    // carry over.
    void run(const char* target, int unit = 0)
    {
        window.target = target;
        window.target_unit = unit;
        run_search(c, window);
    }

    // Catches the failure here so that the caller can go on to inspect the state the broken run
    // left behind.
    std::string failure_of_run(const char* target)
    {
        try {
            run(target);
        } catch (const Failure& f) {
            return f.what();
        }
        return "no failure";
    }

    // Pairs are table entries (or the fixed value), which lie within a unit
    // of the last place of their nominal values.
    static bool nominal(long double got, long double want) { return std::fabs(got - want) <= 1e-11L * want; }

    // The order within a pair counts. Each resistor has its own EXPECT, so one failure reports all
    // that are wrong, and the text in where tells which run of a loop it was.
    void expect_pairs(long double p1, long double p2, long double s1, long double s2, const std::string& where)
    {
        const CalculationState& s = c.state;
        EXPECT_TRUE(nominal(ohms(s.par_r1), p1)) << where << " par_r1 " << double(ohms(s.par_r1));
        EXPECT_TRUE(nominal(ohms(s.par_r2), p2)) << where << " par_r2 " << double(ohms(s.par_r2));
        EXPECT_TRUE(nominal(ohms(s.ser_r1), s1)) << where << " ser_r1 " << double(ohms(s.ser_r1));
        EXPECT_TRUE(nominal(ohms(s.ser_r2), s2)) << where << " ser_r2 " << double(ohms(s.ser_r2));
    }

    // Worked out afresh from the stored resistors, so it shows whether the pair itself is right,
    // whatever total the search recorded.
    long double par_error() const
    {
        return ohms(percent_error(parallel(c.state.par_r1, c.state.par_r2), c.state.target));
    }
    long double ser_error() const
    {
        // The sum is formed in extended precision and rounded once to Real6 before the error is
        // taken.
        return ohms(percent_error(to_real6(to_extended(c.state.ser_r1) + to_extended(c.state.ser_r2)), c.state.target));
    }

    Calculation c;
    FakeInputs window;
};

// ---- highest accuracy ------------------------------------------------------

struct AccuracyCase {
    bool e12;
    const char* target;
    int unit;
    // The totals are the stored ones, rounding included: 4.7 and 120 are kept as a total of
    // 124.7000000000698, because 4.7 has no exact Real6.
    long double p1, p2, par_total, s1, s2, ser_total;
};

void PrintTo(const AccuracyCase& a, std::ostream* os)
{
    *os << (a.e12 ? "E12 " : "E24 ") << a.target << " unit " << a.unit;
}

// WithParamInterface adds the parameter to the fixture; TestWithParam would bring in a second
// ::testing::Test base.
class HighestAccuracy : public SearchTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(HighestAccuracy, BestPairsAndExactTotals)
{
    const AccuracyCase& a = GetParam();
    window.e12 = a.e12;
    run(a.target, a.unit);
    const std::string where = std::string(a.e12 ? "E12 " : "E24 ") + a.target;
    // Stops here on a failed search, since the pairs would then say nothing about this target.
    ASSERT_TRUE(c.state.found);
    expect_pairs(a.p1, a.p2, a.s1, a.s2, where);
    EXPECT_TRUE(same16(ohms(c.state.best_par_total), a.par_total))
        << where << " " << double(ohms(c.state.best_par_total));
    EXPECT_TRUE(same16(ohms(c.state.best_ser_total), a.ser_total))
        << where << " " << double(ohms(c.state.best_ser_total));
    // Each pair is stored with the smaller resistor first.
    EXPECT_LE(ohms(c.state.par_r1), ohms(c.state.par_r2));
    EXPECT_LE(ohms(c.state.ser_r1), ohms(c.state.ser_r2));
}

// 22 Mohm is the largest value, so parallel totals end at 11 Mohm and series totals at 44 Mohm.
// For 5005499999 the parallel total is 4994499999 away and the starting best of 1E10 is 4994500001
// away, so 11 Mohm just gets in.
INSTANTIATE_TEST_SUITE_P(
    Targets, HighestAccuracy,
    ::testing::Values(AccuracyCase{true, "125", 0, 150, 820, 126.8041237113066L, 4.7L, 120, 124.7000000000698L},
                      AccuracyCase{false, "125", 0, 150, 750, 125, 15, 110, 125},
                      AccuracyCase{true, "1000", 0, 1000, 22e6L, 999.9545475207269L, 180, 820, 1000},
                      // 2.7 + 47 and 3.3 + 47 are exactly equally near 50: the first met stays
                      AccuracyCase{true, "50", 0, 100, 100, 50, 2.7L, 47, 49.70000000001164L},
                      // 1.5 + 3.9 and 2.7 + 2.7 give the same stored total
                      AccuracyCase{true, "5.4", 0, 5.6L, 150, 5.398457583549316L, 1.5L, 3.9L, 5.400000000001455L},
                      // 1.0 + 3.3, 1.3 + 3.0 and 1.6 + 2.7 all hit the target
                      AccuracyCase{false, "4.3", 0, 4.3L, 22e6L, 4.299999159549770L, 1.0L, 3.3L, 4.300000000002910L},
                      AccuracyCase{true, "22", 2, 22e6L, 22e6L, 11e6L, 10e6L, 12e6L, 22e6L},
                      AccuracyCase{true, "5005499999", 0, 22e6L, 22e6L, 11e6L, 22e6L, 22e6L, 44e6L}));

// Both errors are positive although 124.7 lies below the target: 0.3 / 125 is 0.24 percent.
TEST_F(SearchTest, HighestAccuracyErrorsOfThe125OhmRun)
{
    run("125");
    EXPECT_TRUE(same16(par_error(), 1.443298969044918L)) << double(par_error());
    EXPECT_TRUE(same16(ser_error(), 0.2399999999440752L)) << double(ser_error());
}

TEST_F(SearchTest, NegativeTargetTakesTheSmallestTotals)
{
    // The run refuses negative targets; the search itself copes with them.
    c.state.target = r6(-5);
    // Calling the search directly skips the preparation in run_search, so the test sets the target
    // and both starting totals itself.
    c.state.best_par_total = kNotFound;
    c.state.best_ser_total = kNotFound;
    highest_accuracy(c, window);
    // With a target below zero, the smallest total is the nearest: 0.1 with 0.1 gives 0.05 in
    // parallel and 0.2 in series.
    expect_pairs(0.1L, 0.1L, 0.1L, 0.1L, "-5");
    EXPECT_TRUE(same16(ohms(c.state.best_par_total), 0.05000000000001137L));
    EXPECT_TRUE(same16(ohms(c.state.best_ser_total), 0.2000000000000455L));
}

TEST_F(SearchTest, NothingBeatsTheSentinelFarAway)
{
    // Leaves known pairs behind, so that a pair the next run does not replace can be recognised.
    run("125");
    // 11 Mohm is exactly as near 5,005,500,000 as 1E10 is: the parallel pair stays.
    run("5005500000");
    EXPECT_TRUE(c.state.found);
    // These bytes are 1E10: the best total starts again from the sentinel on each run, while the
    // pair from the earlier run remains.
    EXPECT_EQ(testing::hex(c.state.best_par_total), "A2 00 00 F9 02 15");
    expect_pairs(150, 820, 22e6L, 22e6L, "5005500000");
    // The series limit lies midway between 44 Mohm and 1E10, at 5022000000. One ohm below it 22
    // Mohm + 22 Mohm is still nearer than the sentinel; at the limit the tie keeps the old pair.
    run("5021999999");
    expect_pairs(150, 820, 22e6L, 22e6L, "5021999999");
    // Puts 4.7 + 120 back in place of the two 22 Mohm resistors, so that the next run can show it
    // stored nothing.
    run("125");
    run("5022000000");
    expect_pairs(150, 820, 4.7L, 120, "5022000000");
    run("6000", 2);
    // The search counts as found even though neither pair was replaced.
    EXPECT_TRUE(c.state.found);
    expect_pairs(150, 820, 4.7L, 120, "6000 Mohm");
}

// ---- values nearest each other ---------------------------------------------

struct NearestCase {
    bool e12;
    const char* target;
    long double p1, p2, par_error, s1, s2, ser_error;  // errors to two decimals
};

void PrintTo(const NearestCase& n, std::ostream* os)
{
    *os << (n.e12 ? "E12 " : "E24 ") << n.target;
}

class NearestValues : public SearchTest, public ::testing::WithParamInterface<NearestCase> {};

// Among the pairs whose error is within the allowed one, the two resistors closest to each other
// win, not the best total. For 125 in E12, 220 // 270 is 121.2 with a spread of 50; equal pairs
// miss, as 220 // 220 is 110 and 270 // 270 is 135.
TEST_P(NearestValues, ClosestPairsWithinFivePercent)
{
    const NearestCase& n = GetParam();
    window.e12 = n.e12;
    window.current_mode = Mode::NearestValues;
    run(n.target);
    const std::string where = std::string(n.e12 ? "E12 " : "E24 ") + n.target;
    ASSERT_TRUE(c.state.found);
    expect_pairs(n.p1, n.p2, n.s1, n.s2, where);
    EXPECT_NEAR(double(par_error()), double(n.par_error), 0.005) << where;
    EXPECT_NEAR(double(ser_error()), double(n.ser_error), 0.005) << where;
    // The recorded spread must belong to the recorded pair; the larger resistor comes second, so
    // the difference is not negative.
    EXPECT_EQ(ohms(c.state.best_par_spread), ohms(c.state.par_r2) - ohms(c.state.par_r1));
}

// E24 has 150 // 750 for exactly 125, yet 240 // 240 wins: it is 4 percent off, but its spread is
// 0.
INSTANTIATE_TEST_SUITE_P(Targets, NearestValues,
                         ::testing::Values(NearestCase{true, "125", 220, 270, 3.02L, 56, 68, 0.8L},
                                           NearestCase{true, "50", 100, 100, 0, 22, 27, 2},
                                           NearestCase{true, "1000", 1800, 2200, 1, 470, 560, 3},
                                           NearestCase{false, "125", 240, 240, 4, 62, 62, 0.8L},
                                           NearestCase{false, "4700", 9100, 9100, 3.19L, 2400, 2400, 2.13L}));

// An error must be strictly below the allowed one, so 0 and negative limits admit no pair. The
// spreads are reset to 1E10 all the same, while the resistors of the 125 run stay.
TEST_F(SearchTest, NearestValuesWithNoAllowedErrorKeepsThePreviousPairs)
{
    window.current_mode = Mode::NearestValues;
    run("125");
    for (const char* allowed : {"0", "-1"}) {
        window.allowed_error = allowed;
        run("50");  // even 100 // 100 with its error of exactly 0 is refused
        EXPECT_TRUE(c.state.found);
        expect_pairs(220, 270, 56, 68, allowed);
        EXPECT_EQ(testing::hex(c.state.best_par_spread), "A2 00 00 F9 02 15");
        EXPECT_EQ(testing::hex(c.state.best_ser_spread), "A2 00 00 F9 02 15");
    }
}

TEST_F(SearchTest, NearestValuesRefusesAnErrorEqualToTheAllowedOne)
{
    window.current_mode = Mode::NearestValues;
    // The exact decimal expansion of the error of 56 + 68 against 125.
    char exact[80];
    // The error is about 0.8, where a Real6 step is 2^-40, so 60 decimals write it out in full and
    // the text reads back as the very same Real6.
    std::snprintf(exact, sizeof exact, "%.60Lf", ohms(percent_error(r6(124), r6(125))));
    window.allowed_error = exact;
    run("125");
    EXPECT_FALSE(nominal(ohms(c.state.ser_r1), 56) && nominal(ohms(c.state.ser_r2), 68));
    // The pair taken instead of 56 + 68 has to lie strictly inside the limit.
    EXPECT_LT(ser_error(), ohms(percent_error(r6(124), r6(125))));
    Real6 above = percent_error(r6(124), r6(125));
    ++above.bytes[1];  // the next Real6 up (the low fraction byte does not carry here)
    // Makes sure that the byte went up without wrapping to zero, which would have lowered the
    // limit.
    ASSERT_GT(ohms(above), ohms(percent_error(r6(124), r6(125))));
    std::snprintf(exact, sizeof exact, "%.60Lf", ohms(above));
    window.allowed_error = exact;
    run("125");
    EXPECT_TRUE(nominal(ohms(c.state.ser_r1), 56) && nominal(ohms(c.state.ser_r2), 68));
}

// The found flag is cleared and the spreads are set to 1E10 before the allowed error is read, so a
// bad text leaves those two changed. The resistors of the 125 run are untouched. 1E39 is a valid
// number text but does not fit a Real6, hence the different message.
TEST_F(SearchTest, NearestValuesFailuresLeaveTheStateAlone)
{
    window.current_mode = Mode::NearestValues;
    run("125");
    struct {
        const char* allowed;
        const char* message;
    } const cases[] = {{"abc", "'abc' is not a valid floating point value"},
                       {"", "'' is not a valid floating point value"},
                       {"5%", "'5%' is not a valid floating point value"},
                       {"1E39", "Floating point overflow"}};
    for (const auto& f : cases) {
        window.allowed_error = f.allowed;
        EXPECT_EQ(failure_of_run("50"), f.message);
        EXPECT_FALSE(c.state.found);
        EXPECT_EQ(testing::hex(c.state.best_par_spread), "A2 00 00 F9 02 15");
        expect_pairs(220, 270, 56, 68, f.allowed);
    }
}

// The first total, 0.1 // 0.1 = 0.05, is already in the state when its error against 1E-38
// overflows. No pair has been accepted by then, so the resistors are still zero.
TEST_F(SearchTest, NearestValuesTinyTargetOverflowsAtTheFirstPair)
{
    window.current_mode = Mode::NearestValues;
    EXPECT_EQ(failure_of_run("1E-38"), "Floating point overflow");
    EXPECT_EQ(c.state.par_total, parallel(r6(0.1L), r6(0.1L)));
    EXPECT_TRUE(c.state.par_r1.is_zero());
}

// ---- one value fixed -------------------------------------------------------

struct FixedCase {
    bool e12;
    const char* fixed;
    long double p2, par_error, s2, ser_error;  // first resistors are the fixed value
};

void PrintTo(const FixedCase& f, std::ostream* os)
{
    *os << (f.e12 ? "E12 " : "E24 ") << "fixed " << f.fixed;
}

class FixedValue : public SearchTest, public ::testing::WithParamInterface<FixedCase> {};

// The fixed resistor comes first even when it is the larger, as in 100 + 27, so the ascending
// order of the other two searches does not hold here.
TEST_P(FixedValue, FixedValueIsAlwaysTheFirstResistor)
{
    const FixedCase& f = GetParam();
    window.e12 = f.e12;
    window.current_mode = Mode::FixedValue;
    window.fixed = f.fixed;
    run("125");
    // The text is already in ohms, because the test leaves the unit of the fixed value alone.
    const long double fixed = std::strtold(f.fixed, nullptr);
    const std::string where = std::string(f.e12 ? "E12 " : "E24 ") + f.fixed;
    ASSERT_TRUE(c.state.found);
    expect_pairs(fixed, f.p2, fixed, f.s2, where);
    EXPECT_NEAR(double(par_error()), double(f.par_error), 0.005) << where;
    EXPECT_NEAR(double(ser_error()), double(f.ser_error), 0.005) << where;
}

INSTANTIATE_TEST_SUITE_P(Targets, FixedValue,
                         ::testing::Values(FixedCase{true, "100", 22e6L, 20.0004L, 27, 1.6L},
                                           FixedCase{true, "150", 820, 1.44L, 0.1L, 20.08L},
                                           FixedCase{false, "100", 22e6L, 20.0004L, 24, 0.8L},
                                           FixedCase{false, "150", 750, 0, 0.1L, 20.08L}));

TEST_F(SearchTest, FixedValueAgainstFiftyOhms)
{
    window.current_mode = Mode::FixedValue;
    run("50");
    expect_pairs(100, 100, 100, 0.1L, "50");
    EXPECT_EQ(ohms(parallel(c.state.par_r1, c.state.par_r2)), 50.0L);
    // 100 alone is twice the target, so the least that can be added, 0.1, gives 100.1 and an error
    // of 100.2 percent.
    EXPECT_NEAR(double(ser_error()), 100.2, 0.005);
}

TEST_F(SearchTest, FixedValueIsScaledByItsUnit)
{
    window.current_mode = Mode::FixedValue;
    window.fixed = "123";  // not a preferred value: used unchanged
    run("125");
    EXPECT_EQ(c.state.par_r1, r6(123));
    EXPECT_EQ(c.state.ser_r1, r6(123));

    window.fixed = "4.7";
    window.fixed_unit = 1;
    run("125");
    EXPECT_EQ(ohms(c.state.par_r1), 4700.0L);
    EXPECT_EQ(ohms(c.state.ser_r1), 4700.0L);
    // The unit is still 1: 1E36 fits a Real6, but scaled by 1000 it does not. The failure leaves
    // run_search, and the pairs of the 4.7 run stay.
    window.fixed = "1E36";
    EXPECT_EQ(failure_of_run("125"), "Floating point overflow");
    EXPECT_FALSE(c.state.found);
    EXPECT_EQ(ohms(c.state.par_r1), 4700.0L);
}

// These texts end the run with a message in the window instead of a Failure, and the earlier pairs
// remain. 1E-40 is a valid number but becomes zero as a Real6, and 1E39 is too large for one; both
// get the same message as an empty text.
TEST_F(SearchTest, UnusableFixedValuesAskForOne)
{
    window.current_mode = Mode::FixedValue;
    run("125");
    for (const char* text : {"", "abc", "0", "0.0", ".", "1E-40", "1E39", "-100", "-0.5"}) {
        // The comparison below expects exactly one message, so those of the previous text must go
        // first.
        window.errors.clear();
        window.fixed = text;
        run("125");
        EXPECT_EQ(window.errors, std::vector<std::string>{"Enter a fixed value"}) << text;
        EXPECT_FALSE(c.state.found) << text;
        expect_pairs(100, 22e6L, 100, 27, text);
    }
}

// Any series total with 1E11 is farther from 125 than the sentinel 1E10, so the series pair of the
// first run stays. The parallel pair is replaced, and the two pairs then hold different fixed
// values although the run counts as found.
TEST_F(SearchTest, FixedValueFartherThanTheSentinelIsNeverAccepted)
{
    window.current_mode = Mode::FixedValue;
    run("125");
    window.fixed = "1E11";
    run("125");
    EXPECT_TRUE(c.state.found);
    EXPECT_EQ(ohms(c.state.par_r1), 1e11L);  // parallel totals stay near the preferred value
    expect_pairs(1e11L, 120, 100, 27, "1E11");
}

}  // namespace
}  // namespace ohmweave
