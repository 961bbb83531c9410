/*
 * Decides whether a text can be the decimal separator and, if not, gives the reason. The text is
 * first decoded strictly as a single UTF-8 character, and the tests on digits, letters, signs,
 * blanks and controls then work on its code point. The reasons are phrases without a subject, to
 * be put after the name of the setting.
 */
#include "cli/separator.hpp"

#include <array>

namespace ohmweave::cli {
namespace {

// The code point of text when it is exactly one well-formed UTF-8 character
// (shortest form, no surrogate, at most U+10FFFF).
std::optional<char32_t> one_code_point(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1;
        point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // Stray continuation bytes end here, as do C0 and C1, which could start only overlong
        // forms, and F5 upwards, which would pass U+10FFFF.
        return std::nullopt;
    }
    // Checked before the loop, so byte(i) stays inside the text; it also turns away a second
    // character.
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C2 B7 starts as 2 and becomes 0x80 | 0x37, which
        // is U+00B7.
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0
    // 80 to the surrogate 0xD800.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return point;
}

bool is_control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// White space of the Unicode character database: ASCII blanks, the
// no-break and typographic spaces, the line and paragraph separators.
bool is_blank(char32_t c)
{
    constexpr std::array<char32_t, 9> kOthers = {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    if ((c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A)) return true;
    for (char32_t o : kOthers)
        if (c == o) return true;
    return false;
}

}  // namespace

std::optional<std::string> separator_problem(std::string_view separator)
{
    const auto point = one_code_point(separator);
    if (!point) return "takes exactly one character";
    const char32_t c = *point;
    if (c >= '0' && c <= '9') return "cannot be a digit";
    if (c == 'E' || c == 'e') return "cannot be the exponent letter E or e";
    if (c == '+' || c == '-') return "cannot be a sign";
    // Comes before the control test because tab, line feed and U+0085 are both, and are reported
    // as blanks.
    if (is_blank(c)) return "cannot be a blank";
    if (is_control(c)) return "cannot be a control character";
    return std::nullopt;
}

}  // namespace ohmweave::cli
