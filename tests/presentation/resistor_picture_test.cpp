/*
 * Checks how resistor pictures are drawn by recording the canvas calls and comparing them with
 * exact expected pixels and colours. The lower-level tests plan a value with plan_bands and pass
 * the plan to draw_bands, so order, grid and colours are checked on a bare canvas. The later ones
 * fill the four resistor values of a CalculationState, let draw_pictures paint on a FakeWindow and
 * read the band names back at each resistor's origin. A value that cannot be coded must still
 * leave the bands drawn before the failure.
 */
#include <gtest/gtest.h>

#include "failure_of.hpp"

#include <ostream>
#include <string>
#include <vector>

#include "engine/failure.hpp"
#include "presentation/resistor_picture.hpp"
#include "drawn_bands.hpp"
#include "fake_window.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::drawn_bands;
using testing::FakeWindow;
using testing::r6;
using testing::RecordingCanvas;

using testing::failure_of;

TEST(DrawBands, DrawsWireBodyOutlineThenBandsInThisOrder)
{
    RecordingCanvas canvas;
    draw_bands(25, 10, canvas, plan_bands(r6(4.7L), ".", BandCode::FourBand));
    // All coordinates follow from the origin 25,10: the wire runs from x-20 to x+100 at y+14, the
    // body is 80 by 25, and the bands start at x+6, x+20, x+34 and x+60. Colours hold red in the
    // low byte, so 0x0000D9 is red. A strip is its band's colour plus 0x0F in each channel, except
    // that gold's is plain white.
    const std::vector<std::string> expected = {
        "brush solid",
        // wire, then its highlight two rows above
        "pen 0x808080",
        "pen width 4",
        "move 5,24",
        "line 125,24",
        "pen 0xCACACA",
        "pen width 1",
        "move 5,22",
        "line 125,22",
        // body, then the outline one pixel outside it
        "brush 0xCFAC41",
        "pen 0x000000",
        "pen width 1",
        "fill 25,10,105,35",
        "round 24,9,106,36 10x10",
        // yellow, violet, gold, red, each with its strip
        "brush 0x00F0F0",
        "fill 31,10,41,35",
        "brush 0x0FFFFF",
        "fill 31,14,41,18",
        "brush 0x800080",
        "fill 45,10,55,35",
        "brush 0x8F0F8F",
        "fill 45,14,55,18",
        "brush 0x48C8FF",
        "fill 59,10,69,35",
        "brush 0xFFFFFF",
        "fill 59,14,69,18",
        "brush 0x0000D9",
        "fill 85,10,95,35",
        "brush 0x0F0FE8",
        "fill 85,14,95,18",
    };
    EXPECT_EQ(canvas.log, expected);
}

TEST(DrawBands, StopsWhereThePlanStops)
{
    // 10^9 ohm: a brown band, then the failing "E".
    const BandPlan plan = plan_bands(r6(1e9L), ".", BandCode::FourBand);
    // Here the failure is text carried in the plan next to the bands that preceded it, so drawing
    // can go ahead.
    ASSERT_EQ(plan.failure, "'E' is not a valid integer value");
    RecordingCanvas canvas;
    draw_bands(25, 10, canvas, plan);
    // Stepping back five entries from the end of a shorter log would be undefined, so the length
    // is asserted first.
    ASSERT_GE(canvas.log.size(), 5u);
    const std::vector<std::string> last(canvas.log.end() - 5, canvas.log.end());
    EXPECT_EQ(last, (std::vector<std::string>{"round 24,9,106,36 10x10", "brush 0x444488", "fill 31,10,41,35",
                                              "brush 0x535397", "fill 31,14,41,18"}));
}

TEST(DrawBands, PlacesTheFiveBandCodeOnItsOwnGrid)
{
    RecordingCanvas canvas;
    draw_bands(140, 10, canvas, plan_bands(r6(150), ".", BandCode::FiveBand));
    const auto& fills = canvas.fills;
    // Five bands make ten fills, each band followed by its strip; the body's fill comes earlier
    // and is left out.
    ASSERT_GE(fills.size(), 10u);
    const std::vector<RecordingCanvas::Fill> bands(fills.end() - 10, fills.end());
    // Bands are 8 wide and start 12 apart from x+4, with a gap of 24 before the last: 140 gives
    // 144, 156, 168, 180, then 204. The colours read 1, 5, 0 times 1 for 150.
    const std::vector<RecordingCanvas::Fill> expected = {
        {{144, 10, 152, 35}, {0x444488}}, {{144, 14, 152, 18}, {0x535397}},  // brown
        {{156, 10, 164, 35}, {0x30CF40}}, {{156, 14, 164, 18}, {0x3FDE4F}},  // green
        {{168, 10, 176, 35}, {0x000000}}, {{168, 14, 176, 18}, {0x0F0F0F}},  // black
        {{180, 10, 188, 35}, {0x000000}}, {{180, 14, 188, 18}, {0x0F0F0F}},  // black
        {{204, 10, 212, 35}, {0x0000D9}}, {{204, 14, 212, 18}, {0x0F0FE8}},  // red
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bands[i].rect, expected[i].rect) << "fill " << i;
        EXPECT_EQ(bands[i].colour, expected[i].colour) << "fill " << i;
    }
}

struct DrawCase {
    const char* name;
    Real6 value;
    bool four_band;
    const char* failure;  // "" for none
    const char* bands;    // as drawn_bands reads them back
};

// GoogleTest uses this to print the parameter by name when a case fails.
std::ostream& operator<<(std::ostream& os, const DrawCase& c)
{
    return os << c.name;
}

class DrawBandsOf : public ::testing::TestWithParam<DrawCase> {};

// The value drawn as the first resistor of a run (and as every other one).
TEST_P(DrawBandsOf, LeavesWhatWasDrawnBeforeAFailure)
{
    const DrawCase& c = GetParam();
    CalculationState s;
    s.par_r1 = s.par_r2 = s.ser_r1 = s.ser_r2 = c.value;
    FakeWindow w;
    w.four_band = c.four_band;
    // The window is captured by reference, so what was painted before the failure can still be
    // examined afterwards.
    EXPECT_EQ(failure_of([&] { draw_pictures(s, w); }), c.failure);
    // A value that fails before a surface is requested leaves no canvas to read, which is a
    // different result from a canvas without bands.
    const std::string drawn =
        w.has_surface(Picture::Parallel) ? drawn_bands(w, Picture::Parallel, 25, 10) : "no surface";
    EXPECT_EQ(drawn, c.bands);
}

// A "none" between colours is a skipped position, as for zero, where later bands are still drawn.
// After a failure everything that follows is "none", the closing red included.
INSTANTIATE_TEST_SUITE_P(Values, DrawBandsOf,
                         ::testing::Values(DrawCase{"ZeroFourBand", Real6{}, true, "", "black, none, silver, red"},
                                           DrawCase{"ZeroFiveBand", Real6{}, false, "", "black, none, none, pink, red"},
                                           DrawCase{"OneGigohm", r6(1e9L), true, "'E' is not a valid integer value",
                                                    "brown, none, none, none"},
                                           DrawCase{"Negative", r6(-123), false, "'-' is not a valid integer value",
                                                    "none, none, none, none, none"},
                                           DrawCase{"TooLarge", r6(1e36L), true, "Floating point overflow",
                                                    "no surface"}),
                         [](const auto& info) { return info.param.name; });

// The outlines drawn on a canvas, in order: one per resistor.
std::vector<std::string> outlines(const RecordingCanvas& canvas)
{
    // Each resistor has a single rounded outline, so these entries give both the number of
    // resistors and their positions.
    std::vector<std::string> out;
    for (const std::string& op : canvas.log)
        if (op.starts_with("round ")) out.push_back(op);
    return out;
}

TEST(DrawPictures, DrawsTheFourResistorsInOrder)
{
    CalculationState s;
    s.par_r1 = r6(150);
    s.par_r2 = r6(820);
    s.ser_r1 = r6(4.7L);
    s.ser_r2 = r6(120);

    for (const bool four_band : {true, false}) {
        // A new window for each code keeps the first pass's requests and drawing out of the
        // second.
        FakeWindow w;
        w.four_band = four_band;
        draw_pictures(s, w);
        // The surface is requested once per resistor, and the second request must keep the first
        // resistor's drawing.
        EXPECT_EQ(w.surface_requests,
                  (std::vector{Picture::Parallel, Picture::Parallel, Picture::Series, Picture::Series}));
        const auto& image1 = w.canvas(Picture::Parallel);
        const auto& image2 = w.canvas(Picture::Series);
        // Outlines start one pixel outside the origins: the parallel pair is stacked at 25,10 and
        // 25,50, the series pair lies side by side at 25,10 and 140,10.
        EXPECT_EQ(outlines(image1), (std::vector<std::string>{"round 24,9,106,36 10x10", "round 24,49,106,76 10x10"}));
        EXPECT_EQ(outlines(image2), (std::vector<std::string>{"round 24,9,106,36 10x10", "round 139,9,221,36 10x10"}));
        if (four_band) {
            EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 10), "brown, green, brown, red");
            EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 50), "grey, red, brown, red");
            // Two digits and a multiplier: 47 times 0.1 (gold) is 4.7.
            EXPECT_EQ(drawn_bands(w, Picture::Series, 25, 10), "yellow, violet, gold, red");
            EXPECT_EQ(drawn_bands(w, Picture::Series, 140, 10), "brown, red, brown, red");
        } else {
            EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 10), "brown, green, black, black, red");
            EXPECT_EQ(drawn_bands(w, Picture::Parallel, 25, 50), "grey, red, black, black, red");
            // The extra digit shifts the multiplier down a decade: 470 times 0.01 (silver) is 4.7,
            // just as 150 changes from 15 times 10 to 150 times 1.
            EXPECT_EQ(drawn_bands(w, Picture::Series, 25, 10), "yellow, violet, black, silver, red");
            EXPECT_EQ(drawn_bands(w, Picture::Series, 140, 10), "brown, red, black, black, red");
        }
    }
}

}  // namespace
}  // namespace ohmweave
