/*
 * Works out which colour each band of a resistor has. plan_bands forms the band text once and asks
 * band_index for the bands from left to right, which picks the digit, multiplier or tolerance rule
 * by position. The resulting indices are turned into names and colours by the lookups at the end.
 */
#include "presentation/band_code.hpp"

#include "engine/failure.hpp"
#include "presentation/number_text.hpp"

namespace ohmweave {
namespace {

constexpr int kBandTextDigits = 12;

bool is_continuation_byte(char c)
{
    // The top two bits of a UTF-8 continuation byte are 10.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Character `n` (1-based) of UTF-8 text, with all its bytes; empty when the
// text has fewer characters. Only the separator can take more than one byte.
std::string_view character(std::string_view text, int n)
{
    std::size_t begin = 0;
    for (int i = 1; begin < text.size(); ++i) {
        // At least one byte is taken each time, so the loop advances even on a stray continuation
        // byte.
        std::size_t end = begin + 1;
        while (end < text.size() && is_continuation_byte(text[end])) ++end;
        if (i == n) return text.substr(begin, end - begin);
        begin = end;
    }
    return {};
}

const BandColour& band(int index)
{
    if (index < 0 || index >= int(kBandColours.size())) return kUnknownBand;
    return kBandColours[std::size_t(index)];
}

}  // namespace

std::string band_text(Real6 value, std::string_view separator)
{
    // Rounding to Real6 comes before the text is made, so its error can show in the digits, as in
    // 910.000000001.
    const Real6 milliohms = to_real6(to_extended(value) * Extended(1000));
    return general_text(to_extended(milliohms), kBandTextDigits, separator);
}

std::optional<int> digit_band(std::string_view text, int band)
{
    const std::string_view c = character(text, band);
    if (c.empty()) return std::nullopt;
    // In "1E12" the second character is E, so the second digit band fails.
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') throw Failure(not_an_integer_message(std::string(c)));
    return c[0] - '0';
}

int multiplier_band(std::string_view text, std::string_view separator, BandCode code)
{
    // Everything before the separator is ASCII, so bytes count characters.
    const std::size_t at = separator.empty() ? text.npos : text.find(separator);
    const int n = int(at == text.npos ? text.size() : at);
    constexpr int kGold = 10, kSilver = 11, kPink = 12;
    if (code == BandCode::FourBand) {
        // For 22 megohm, "22000000000" has n = 11 and gives 6, blue: 22 x 10^6. Even 12 digits
        // give only 7, below the index of gold.
        if (n >= 5) return n - 5;
        return n == 4 ? kGold : kSilver;
    }
    if (n >= 6) return n - 6;
    if (n == 5) return kGold;
    return n == 4 ? kSilver : kPink;
}

std::optional<int> band_index(std::string_view text, std::string_view separator, BandCode code, int band)
{
    const int digits = digit_band_count(code);
    if (band <= digits) return digit_band(text, band);
    if (band == digits + 1) return multiplier_band(text, separator, code);
    return kToleranceBand;
}

BandPlan plan_bands(Real6 value, std::string_view separator, BandCode code)
{
    // Outside the try, so an overflow reaches the caller instead of becoming the plan's failure.
    const std::string text = band_text(value, separator);
    BandPlan plan;
    plan.code = code;
    for (int band = 1; band <= band_layout(code).count; ++band) {
        try {
            plan.bands.push_back(band_index(text, separator, code, band));
        } catch (const Failure& f) {
            // The bands already planned are kept: "1E12" leaves brown alone, with the message for
            // E.
            plan.failure = f.what();
            break;
        }
    }
    return plan;
}

const char* band_name(int index)
{
    return band(index).name;
}

Colour band_colour(int index)
{
    return band(index).colour;
}

Colour strip_colour(int index)
{
    return band(index).strip;
}

}  // namespace ohmweave
