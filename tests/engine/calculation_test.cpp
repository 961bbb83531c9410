// The first half of a run: reading the target, refusing unusable ones, and
// handing over to the search with fresh best records.

#include "engine/calculation.hpp"

#include <gtest/gtest.h>

#include "engine/failure.hpp"
#include "fake_inputs.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::FakeInputs;
using testing::ohms;
using testing::r6;

constexpr const char* kEnterTarget = "Enter a value >0 or use a piece of wire!";

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { make_tables(c.tables); }
    void run() { run_search(c, window); }

    // Marks the state so that any write by a search is visible.
    void mark_state()
    {
        CalculationState& s = c.state;
        for (Real6* r : {&s.best_par_spread, &s.best_ser_spread, &s.best_par_total, &s.best_ser_total, &s.par_r1,
                         &s.par_r2, &s.ser_r1, &s.ser_r2})
            *r = r6(7);
    }

    Calculation c;
    FakeInputs window;
};

struct TargetCase {
    const char* text;
    int unit;
    long double ohms;
};

TEST_F(RunTest, TargetIsScaledByItsUnit)
{
    const TargetCase cases[] = {
        {"125.00", 0, 125.0L}, {"4.7", 1, 4700.0L},          {"2.2", 2, 2200000.0L},
        {"  47  ", 0, 47.0L},  {"1E36", 0, ohms(r6(1e36L))},
    };
    for (const auto& tc : cases) {
        window.target = tc.text;
        window.target_unit = tc.unit;
        window.current_mode = Mode::Unset;  // no search: only the target matters here
        run();
        EXPECT_EQ(ohms(c.state.target), tc.ohms) << tc.text;
        EXPECT_TRUE(window.errors.empty()) << tc.text;
    }
}

class RefusedTarget : public RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedTarget, ShowsTheMessageAndSearchesNothing)
{
    mark_state();
    c.state.found = true;
    window.target = GetParam();
    run();
    EXPECT_EQ(window.errors, std::vector<std::string>{kEnterTarget});
    EXPECT_FALSE(c.state.found);
    EXPECT_EQ(ohms(c.state.best_par_total), 7.0L);  // no reset, no search
    EXPECT_EQ(ohms(c.state.par_r1), 7.0L);
    EXPECT_EQ(c.value_count, 0);  // the search would have loaded a table
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedTarget,
                         ::testing::Values("", "+", "-", "abc", "1,5", "\t47", ".", "0", "0.0", "-0", "1E-40", "1E39",
                                           "-5", "-0.1"));

TEST_F(RunTest, ScaledOverflowEndsTheRunWithTheTargetUnscaled)
{
    mark_state();
    window.target = "1E36";
    window.target_unit = 1;
    try {
        run();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "Floating point overflow");
    }
    EXPECT_EQ(c.state.target, r6(1e36L));
    EXPECT_FALSE(c.state.found);
    EXPECT_EQ(ohms(c.state.best_par_total), 7.0L);
    EXPECT_TRUE(window.errors.empty());
    EXPECT_EQ(c.value_count, 0);
}

TEST_F(RunTest, BestRecordsStartAtTenThousandMillion)
{
    mark_state();
    c.state.found = true;
    window.current_mode = Mode::Unset;  // searches nothing: the records show the reset
    run();
    EXPECT_FALSE(c.state.found);
    for (Real6 r : {c.state.best_par_spread, c.state.best_ser_spread, c.state.best_par_total, c.state.best_ser_total})
        EXPECT_EQ(testing::hex(r), "A2 00 00 F9 02 15");
    EXPECT_EQ(ohms(c.state.par_r1), 7.0L);  // pairs are never reset
}

TEST_F(RunTest, SeparatorComesFromTheWindow)
{
    window.separator = ",";
    window.target = "4,7";
    window.target_unit = 1;
    window.current_mode = Mode::Unset;
    run();
    EXPECT_EQ(ohms(c.state.target), 4700.0L);
}

}  // namespace
}  // namespace ohmweave
