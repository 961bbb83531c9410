#pragma once
// The resistor colour code of a value, in the 4-band code (two digit bands,
// multiplier, tolerance) or the 5-band code (three digit bands, multiplier,
// tolerance).
//
// The code is read from the band text, the value in milliohms in the general
// form with 12 digits: the digit bands are its first characters, the
// multiplier follows from how many characters stand before the separator.
//   4.7 ohm    "4700"          yellow, violet, gold, red  /  yellow, violet, black, silver, red
//   0.91 ohm   "910.000000001" white, brown, silver, red  /  white, brown, black, pink, red
// Multipliers below one are gold (x 0.1), silver (x 0.01) and pink (x 0.001,
// 5-band code only). The tolerance band is always red.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/real6.hpp"
#include "presentation/colour.hpp"

namespace ohmweave {

enum class BandCode { FourBand = 4, FiveBand = 5 };

// general_text(to_real6(value x 1000), 12): "100" for 0.1 ohm, "22000000000"
// for 22 megohm, "1E12" for 10^9 ohm. Throws Failure("Floating point
// overflow") when value x 1000 does not fit a Real6.
std::string band_text(Real6 value, std::string_view separator);

// Digit band `band` (1-based) of a band text: its character at that place
// read as a digit. std::nullopt when the text is shorter than that (0 ohm
// gives "0", which has no second digit). Any other character throws
// Failure("'<character>' is not a valid integer value").
std::optional<int> digit_band(std::string_view text, int band);

// The multiplier index: with n characters before the separator (or in the
// whole text), 4-band n - 5 for n >= 5, gold (10) for 4, silver (11) below;
// 5-band n - 6 for n >= 6, gold for 5, silver for 4, pink (12) below.
int multiplier_band(std::string_view text, std::string_view separator, BandCode code);

inline constexpr int kToleranceBand = 2;  // red, 2 %

// Band `band` (1-based, left to right) of a code: the digit bands, then the
// multiplier, then the tolerance. Only what that band needs is worked out,
// so the bands to the left of a failing digit can be drawn first.
std::optional<int> band_index(std::string_view text, std::string_view separator, BandCode code, int band);

// The band colours of the code and the narrow highlight strip near each
// band's top edge: white for white, gold and silver; otherwise the band
// colour with red, green and blue each raised by 15.
struct BandColour {
    const char* name;
    Colour colour;  // 0x00BBGGRR
    Colour strip;
};

// clang-format off
inline constexpr std::array<BandColour, 13> kBandColours = {{
    //   name       colour      strip         index  digit  multiplier
    {"black",  {0x000000}, {0x0F0F0F}},  //  0      0      x 1
    {"brown",  {0x444488}, {0x535397}},  //  1      1      x 10
    {"red",    {0x0000D9}, {0x0F0FE8}},  //  2      2      x 100, tolerance
    {"orange", {0x4080F0}, {0x4F8FFF}},  //  3      3      x 1000
    {"yellow", {0x00F0F0}, {0x0FFFFF}},  //  4      4      x 10^4
    {"green",  {0x30CF40}, {0x3FDE4F}},  //  5      5      x 10^5
    {"blue",   {0xEA5454}, {0xF96363}},  //  6      6      x 10^6
    {"violet", {0x800080}, {0x8F0F8F}},  //  7      7      x 10^7
    {"grey",   {0x808080}, {0x8F8F8F}},  //  8      8
    {"white",  {0xFFFFFF}, {0xFFFFFF}},  //  9      9
    {"gold",   {0x48C8FF}, {0xFFFFFF}},  // 10             x 0.1
    {"silver", {0xECDFD9}, {0xFFFFFF}},  // 11             x 0.01
    {"pink",   {0x9395E9}, {0xA2A4F8}},  // 12             x 0.001
}};
// clang-format on

// Light blue: the colour of an index outside 0 to 12, which the code never
// produces.
inline constexpr BandColour kUnknownBand = {"light blue", {0xF3D941}, {0xFFE850}};

Colour band_colour(int index);
Colour strip_colour(int index);

// The name of a band colour by index ("brown" for 1), kUnknownBand's name
// outside 0 to 12.
const char* band_name(int index);

// Where the bands lie on a resistor body 80 pixels wide: left edges relative
// to the body's left edge, every band the full body height.
struct BandLayout {
    int count;                // bands, the last two multiplier and tolerance
    int width;                // pixels
    std::array<int, 5> left;  // the first `count` are used
};

inline constexpr BandLayout kFourBandLayout = {4, 10, {6, 20, 34, 60, 0}};
inline constexpr BandLayout kFiveBandLayout = {5, 8, {4, 16, 28, 40, 64}};

constexpr const BandLayout& band_layout(BandCode code)
{
    return code == BandCode::FourBand ? kFourBandLayout : kFiveBandLayout;
}

constexpr int digit_band_count(BandCode code)
{
    return band_layout(code).count - 2;
}

// The bands of a value's code as a picture shows them: one entry per band
// from the left, as far as the first digit band that fails, whose message
// is kept. An entry is std::nullopt for a digit band that the band text is
// too short for; the body shows in its place.
struct BandPlan {
    BandCode code = BandCode::FourBand;
    std::vector<std::optional<int>> bands;  // colour indices
    std::optional<std::string> failure;
};

// Forms the band text first: its overflow (Failure) leaves nothing planned.
BandPlan plan_bands(Real6 value, std::string_view separator, BandCode code);

}  // namespace ohmweave
