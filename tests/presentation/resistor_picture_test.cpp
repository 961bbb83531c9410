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

using testing::failure_of;

TEST(DrawBands, DrawsWireBodyOutlineThenBandsInThisOrder)
{
    FakeWindow w;
    draw_bands(25, 10, w, Picture::Image1, r6(4.7L));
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
    EXPECT_EQ(w.canvas(Picture::Image1).log, expected);
    EXPECT_EQ(w.surface_requests, std::vector{Picture::Image1});
}

TEST(DrawBands, PlacesTheFiveBandCodeOnItsOwnGrid)
{
    FakeWindow w;
    w.four_band = false;
    draw_bands(140, 10, w, Picture::Image2, r6(150));
    const auto& fills = w.canvas(Picture::Image2).fills;
    ASSERT_GE(fills.size(), 10u);
    const std::vector<testing::RecordingCanvas::Fill> bands(fills.end() - 10, fills.end());
    const std::vector<testing::RecordingCanvas::Fill> expected = {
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

std::ostream& operator<<(std::ostream& os, const DrawCase& c)
{
    return os << c.name;
}

class DrawBandsOf : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawBandsOf, LeavesWhatWasDrawnBeforeAFailure)
{
    const DrawCase& c = GetParam();
    FakeWindow w;
    w.four_band = c.four_band;
    EXPECT_EQ(failure_of([&] { draw_bands(25, 50, w, Picture::Image1, c.value); }), c.failure);
    const BandCode code = c.four_band ? BandCode::FourBand : BandCode::FiveBand;
    const std::string drawn =
        w.has_surface(Picture::Image1) ? drawn_bands(w.canvas(Picture::Image1), 25, 50, code) : "no surface";
    EXPECT_EQ(drawn, c.bands);
}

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
std::vector<std::string> outlines(const testing::RecordingCanvas& canvas)
{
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
        FakeWindow w;
        w.four_band = four_band;
        draw_pictures(s, w);
        EXPECT_EQ(w.surface_requests,
                  (std::vector{Picture::Image1, Picture::Image1, Picture::Image2, Picture::Image2}));
        const BandCode code = four_band ? BandCode::FourBand : BandCode::FiveBand;
        const auto& image1 = w.canvas(Picture::Image1);
        const auto& image2 = w.canvas(Picture::Image2);
        EXPECT_EQ(outlines(image1), (std::vector<std::string>{"round 24,9,106,36 10x10", "round 24,49,106,76 10x10"}));
        EXPECT_EQ(outlines(image2), (std::vector<std::string>{"round 24,9,106,36 10x10", "round 139,9,221,36 10x10"}));
        if (four_band) {
            EXPECT_EQ(drawn_bands(image1, 25, 10, code), "brown, green, brown, red");
            EXPECT_EQ(drawn_bands(image1, 25, 50, code), "grey, red, brown, red");
            EXPECT_EQ(drawn_bands(image2, 25, 10, code), "yellow, violet, gold, red");
            EXPECT_EQ(drawn_bands(image2, 140, 10, code), "brown, red, brown, red");
        } else {
            EXPECT_EQ(drawn_bands(image1, 25, 10, code), "brown, green, black, black, red");
            EXPECT_EQ(drawn_bands(image1, 25, 50, code), "grey, red, black, black, red");
            EXPECT_EQ(drawn_bands(image2, 25, 10, code), "yellow, violet, black, silver, red");
            EXPECT_EQ(drawn_bands(image2, 140, 10, code), "brown, red, black, black, red");
        }
    }
}

}  // namespace
}  // namespace ohmweave
