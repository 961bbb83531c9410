/*
 * Runs the whole calculation against a fake window that supplies the inputs and records what comes
 * back: texts, error messages and requests for drawing surfaces. A run searches for a parallel and
 * a series pair, writes the four parallel texts, then the four series texts, and draws the
 * pictures last. The tests pin that order by stopping runs at different points and comparing what
 * was already done. The accepted pairs live in the Calculation, not in the window, so a later run
 * that finds nothing still shows the earlier ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/failure.hpp"
#include "presentation/calculate.hpp"
#include "drawn_bands.hpp"
#include "fake_window.hpp"

namespace ohmweave {
namespace {

using testing::drawn_bands;
using testing::FakeWindow;
using Texts = std::array<std::string, 8>;  // ParallelR1 ... SeriesError

// Each picture is asked for twice, in step with its two resistors, and the parallel one comes
// first.
const std::vector<Picture> kFourPictures = {Picture::Parallel, Picture::Parallel, Picture::Series, Picture::Series};

// gtest builds a new fixture for each test, so each one starts with filled tables, no accepted
// pair and an untouched window.
class Calculate : public ::testing::Test {
protected:
    Calculate() { make_tables(c.tables); }

    // The message of the Failure that the run throws, "" when it throws none.
    std::string run()
    {
        // Only a Failure becomes text. Another exception type passes through, and gtest reports it
        // as a failed test.
        try {
            calculate(c, w);
        } catch (const Failure& e) {
            return e.what();
        }
        return "";
    }

    // Carries the pairs from one run to the next; a test that calls run() twice relies on this.
    Calculation c;
    FakeWindow w;
};

struct RunCase {
    // Becomes part of the gtest test name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Mode mode;
    bool e12;
    const char* separator;
    Texts texts;
};

std::ostream& operator<<(std::ostream& os, const RunCase& r)
{
    return os << r.name;
}

class CalculateRun : public Calculate, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CalculateRun, ShowsTheEightTextsAndDrawsTheFourPictures)
{
    const RunCase& r = GetParam();
    w.current_mode = r.mode;
    w.e12 = r.e12;
    w.separator = r.separator;
    // The target is typed with the separator under test, for example 125,00, so reading the input
    // is checked along with writing the results.
    w.target = std::string("125") + r.separator + "00";
    ASSERT_EQ(run(), "");
    EXPECT_EQ(w.fields, r.texts);
    // The recorded writes must match in order and number, which the final texts alone would not
    // show. The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(w.writes, (std::vector{ResultField::ParallelR1, ResultField::ParallelR2, ResultField::ParallelTotal,
                                     ResultField::ParallelError, ResultField::SeriesR1, ResultField::SeriesR2,
                                     ResultField::SeriesTotal, ResultField::SeriesError}));
    EXPECT_EQ(w.surface_requests, kFourPictures);
    EXPECT_TRUE(w.errors.empty());
}

// Totals have one decimal and errors are percentages of the target: 220 and 270 ohm in parallel
// give 121.22, shown as 121.2, which is 3.0 % below 125. With 100 ohm fixed, no parallel partner
// can lift the total above 100, so 20.0 % remains.
INSTANTIATE_TEST_SUITE_P(
    Target125, CalculateRun,
    ::testing::Values(
        RunCase{"HighestAccuracyE24",
                Mode::HighestAccuracy,
                false,
                ".",
                {"150 Ohms", "750 Ohms", "125.0 Ohms", "0.0", "15 Ohms", "110 Ohms", "125.0 Ohms", "0.0"}},
        RunCase{"HighestAccuracyE12",
                Mode::HighestAccuracy,
                true,
                ".",
                {"150 Ohms", "820 Ohms", "126.8 Ohms", "1.4", "4.7 Ohms", "120 Ohms", "124.7 Ohms", "0.2"}},
        RunCase{"NearestValuesE12",
                Mode::NearestValues,
                true,
                ".",
                {"220 Ohms", "270 Ohms", "121.2 Ohms", "3.0", "56 Ohms", "68 Ohms", "124.0 Ohms", "0.8"}},
        RunCase{"FixedValueE12",
                Mode::FixedValue,
                true,
                ".",
                {"100 Ohms", "22 MOhms", "100.0 Ohms", "20.0", "100 Ohms", "27 Ohms", "127.0 Ohms", "1.6"}},
        RunCase{"HighestAccuracyE12Comma",
                Mode::HighestAccuracy,
                true,
                ",",
                {"150 Ohms", "820 Ohms", "126,8 Ohms", "1,4", "4,7 Ohms", "120 Ohms", "124,7 Ohms", "0,2"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Calculate, RunThatAcceptsNothingShowsTheEarlierPairsAgainstTheNewTarget)
{
    // The first run accepts the pairs of the HighestAccuracyE12 case, which the second run then
    // has to keep.
    ASSERT_EQ(run(), "");
    w.current_mode = Mode::NearestValues;
    // With no error allowed, the second search accepts no pair; only the target used for the error
    // texts changes.
    w.allowed_error = "0";
    w.target = "130";
    ASSERT_EQ(run(), "");
    // 126.804... is 2.46 % from 130, 124.7 is 4.08 % from it.
    EXPECT_EQ(w.fields,
              (Texts{"150 Ohms", "820 Ohms", "126.8 Ohms", "2.5", "4.7 Ohms", "120 Ohms", "124.7 Ohms", "4.1"}));
    // The second parallel resistor is still 820 ohm: 82 with brown for a factor of 10.
    EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 50), "grey, red, brown, red");
}

struct NoResultCase {
    const char* name;
    const char* target;
    Mode mode;
    const char* fixed;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const NoResultCase& r)
{
    return os << r.name;
}

// Covers input that is turned down with a message in the window. No Failure is thrown, so run()
// returns an empty string and the drawing still takes place.
class CalculateWithoutResult : public Calculate, public ::testing::WithParamInterface<NoResultCase> {};

TEST_P(CalculateWithoutResult, KeepsTheTextsButStillDrawsThePictures)
{
    const NoResultCase& r = GetParam();
    w.target = r.target;
    w.current_mode = r.mode;
    w.fixed = r.fixed;
    ASSERT_EQ(run(), "");
    EXPECT_EQ(w.errors, std::vector<std::string>{r.message});
    // The old texts stay because no result field is written at all, which the empty list of writes
    // confirms.
    EXPECT_EQ(w.fields, FakeWindow::kInitialTexts);
    EXPECT_TRUE(w.writes.empty());
    EXPECT_EQ(w.surface_requests, kFourPictures);
    // No pair was ever accepted: every resistor shows the value 0.
    EXPECT_EQ(drawn_bands(w, Picture::Series, 140, 10), "black, none, silver, red");
}

INSTANTIATE_TEST_SUITE_P(FoundFalse, CalculateWithoutResult,
                         ::testing::Values(NoResultCase{"ZeroTarget", "0", Mode::HighestAccuracy, "100",
                                                        "Enter a value >0 or use a piece of wire!"},
                                           NoResultCase{"ZeroFixedValue", "125", Mode::FixedValue, "0",
                                                        "Enter a fixed value"}),
                         [](const auto& info) { return info.param.name; });

struct FailureCase {
    const char* name;
    const char* target;
    // Index of the unit: in these cases 0 means ohms and 2 megohms.
    int target_unit;
    Mode mode;
    const char* fixed;
    const char* message;
    // Fields the run did not reach keep the window's initial text, an empty string or a single
    // space. In ErrorBeyondReal6 the parallel total of 0.05 ohm is written, rounded to 0.1, and
    // the failure comes at the error after it.
    Texts texts;                    // the fields afterwards
    // Empty when the run fails while writing texts, since drawing starts only after all eight.
    // BandThatIsNoDigit has them all, up to the series error of 8E8 %, and fails in the first
    // picture.
    std::vector<Picture> pictures;  // surfaces obtained
};

std::ostream& operator<<(std::ostream& os, const FailureCase& r)
{
    return os << r.name;
}

class CalculateFailing : public Calculate, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CalculateFailing, LeavesWhatWasDoneBeforeTheFailureAndNothingAfter)
{
    const FailureCase& r = GetParam();
    w.target = r.target;
    w.target_unit = r.target_unit;
    w.current_mode = r.mode;
    w.fixed = r.fixed;
    EXPECT_EQ(run(), r.message);
    EXPECT_EQ(w.fields, r.texts);
    EXPECT_EQ(w.surface_requests, r.pictures);
}

// Each run is the first of the program, so the pairs start at 0.
INSTANTIATE_TEST_SUITE_P(FirstRun, CalculateFailing,
                         ::testing::Values(
                             // Nothing beats 1E10 at 6000 megohm: the pairs stay 0 and their
                             // parallel total divides by zero.
                             FailureCase{"NothingFoundYet",
                                         "6000",
                                         2,
                                         Mode::HighestAccuracy,
                                         "100",
                                         "Floating point division by zero",
                                         {"0 Ohms", "0 Ohms", "", " ", "", "", " ", " "},
                                         {}},
                             // 0.05 ohm is 5E38 % away from 1E-38 ohm: beyond a Real6.
                             FailureCase{"ErrorBeyondReal6",
                                         "1E-38",
                                         0,
                                         Mode::HighestAccuracy,
                                         "100",
                                         "Floating point overflow",
                                         {"0.1 Ohms", "0.1 Ohms", "0.1 Ohms", " ", "", "", " ", " "},
                                         {}},
                             // par_r1 = 10^9 ohm has the band text "1E12": its first band is drawn,
                             // then nothing more.
                             FailureCase{"BandThatIsNoDigit",
                                         "125",
                                         0,
                                         Mode::FixedValue,
                                         "1000000000",
                                         "'E' is not a valid integer value",
                                         {"1000 MOhms", "120 Ohms", "120.0 Ohms", "4.0", "1000 MOhms", "0.1 Ohms",
                                          "1000.0 MOhms", "8E8"},
                                         {Picture::Parallel}}),
                         [](const auto& info) { return info.param.name; });

// A failure undoes nothing: the first band stays on the surface, the second resistor of the same
// picture is not begun, and the series picture gets no surface.
TEST_F(Calculate, BandFailureLeavesTheFirstPictureHalfDrawn)
{
    w.current_mode = Mode::FixedValue;
    w.fixed = "1000000000";
    ASSERT_EQ(run(), "'E' is not a valid integer value");
    // The bands after the failing one read as "none", whereas "no resistor" below means that
    // nothing was drawn at that position.
    EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 10), "brown, none, none, none");
    EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 50), "no resistor");
    EXPECT_FALSE(w.has_surface(Picture::Series));
}

}  // namespace
}  // namespace ohmweave
