#pragma once
// The colour bands of a resistor: one table for marking a value (value →
// bands), reading bands back (bands → value), and painting them on a screen
// or in a terminal.
//
//   name     digit  multiplier  tolerance   painted
//   black    0      × 1                       0,   0,   0
//   brown    1      × 10        1 %         136,  68,  68
//   …
//   gold            × 0.1       5 %         255, 200,  72
//
// 20 % has no band. The painted colours are the ones the terminal has always
// shown, so that coloured output stays the same.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ohmweave::finder {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Band {
    std::string_view name;
    std::optional<int> digit;      // 0 … 9
    int multiplier;                // the power of ten
    int tolerance_hundredths = 0;  // the tolerance in hundredths of a percent; 0: none
    Rgb rgb;
};

// clang-format off
inline constexpr std::array<Band, 13> kBands = {{
    // name     digit  multiplier  tolerance  painted
    {"black",   0,      0,         0,         {0, 0, 0}},
    {"brown",   1,      1,         100,       {136, 68, 68}},
    {"red",     2,      2,         200,       {217, 0, 0}},
    {"orange",  3,      3,         5,         {240, 128, 64}},
    {"yellow",  4,      4,         0,         {240, 240, 0}},
    {"green",   5,      5,         50,        {64, 207, 48}},
    {"blue",    6,      6,         25,        {84, 84, 234}},
    {"violet",  7,      7,         10,        {128, 0, 128}},
    {"grey",    8,      8,         0,         {128, 128, 128}},
    {"white",   9,      9,         0,         {255, 255, 255}},
    {"gold",    {},    -1,         500,       {255, 200, 72}},
    {"silver",  {},    -2,         1000,      {217, 223, 236}},
    {"pink",    {},    -3,         0,         {233, 149, 147}},
}};
// clang-format on

// The band of that name ("brown"), or nothing: names are lower case, as above.
const Band* band_named(std::string_view name);

// The colour a band is painted in; a light grey for a name no band has.
Rgb band_rgb(std::string_view name);

// The names a band position may take, in the order a picker lists them:
// digits 0 … 9; multipliers from × 0.001 up; tolerances from the widest.
const std::vector<std::string>& digit_colours();
const std::vector<std::string>& multiplier_colours();
const std::vector<std::string>& tolerance_colour_names();

}  // namespace ohmweave::finder
