/*
 * Converts exact resistances to the texts people read on parts, and colour bands back to a value.
 * The work rests on decimal_of(), which splits a value into digits and a power of ten; the letter
 * code, the bands and the EIA-96 code take that split through padded(), which adds zeros up to the
 * marked width. Placing the point or letter is then integer arithmetic on exponents, without
 * rounding. Only approximate_text() starts from a double and rounds.
 */
#include "finder/marking.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "finder/bands.hpp"

namespace ohmweave::finder {
namespace {

// Multiplier letters of the EIA-96 code, from ×10⁻³ up.
constexpr std::string_view kEiaLetters = "ZYXABCDEF";

struct Prefix {
    int exponent;
    const char* symbol;
};
constexpr std::array<Prefix, 6> kPrefixes = {{{-3, "m"}, {0, ""}, {3, "k"}, {6, "M"}, {9, "G"}, {12, "T"}}};

// The value's digits padded with zeros to `width`, and the exponent that goes with them.
Decimal padded(const Exact& value, int width)
{
    // A value without a finite decimal form is treated as zero here, so callers need to pass one
    // that has it. Padding adds digits but does not cut: 4700 at width 3 goes from "47", 2 to
    // "470", 1, while a longer value keeps its digits.
    Decimal d = decimal_of(value).value_or(Decimal{"0", 0});
    const int pad = std::max(0, width - int(d.digits.size()));
    d.digits.append(std::size_t(pad), '0');
    d.exponent -= pad;
    return d;
}

// digits × 10^exponent as a plain decimal: "4.64", "100", "0.047".
std::string plain(const std::string& digits, int exponent)
{
    if (exponent >= 0) return digits + std::string(std::size_t(exponent), '0');
    // Counts the digits before the point: "47" with exponent -3 gives -1, hence one zero after
    // "0." and the result "0.047".
    const int point = int(digits.size()) + exponent;
    if (point <= 0) return "0." + std::string(std::size_t(-point), '0') + digits;
    return digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
}

const Prefix& prefix_for(int magnitude)
{
    for (std::size_t i = kPrefixes.size(); i-- > 0;)
        if (magnitude >= kPrefixes[i].exponent) return kPrefixes[i];
    return kPrefixes[0];
}

}  // namespace

std::optional<Decimal> decimal_of(const Exact& value)
{
    if (sign(value) <= 0) return std::nullopt;
    // A fraction in lowest terms ends in decimal only if its denominator has no prime factors but
    // 2 and 5. The larger of the two counts is the power of ten that makes the value whole: 1/8
    // has three twos, so it becomes "125" with exponent -3.
    Integer den = denominator(value);
    int twos = 0, fives = 0;
    while (den % 2 == 0) den /= 2, ++twos;
    while (den % 5 == 0) den /= 5, ++fives;
    if (den != 1) return std::nullopt;
    const int k = std::max(twos, fives);
    const Integer n = numerator(value * power_of_ten(k));
    Decimal d{integer_text(n), -k};
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back(), ++d.exponent;
    return d;
}

int marking_digits(const Exact& value, std::optional<Series> series)
{
    if (series) return significant_digits(*series);
    const auto d = decimal_of(value);
    return std::max(2, d ? int(d->digits.size()) : 2);
}

std::string rkm_code(const Exact& value, int digits)
{
    const Decimal d = padded(value, digits);
    const int width = int(d.digits.size());
    const int unit = value < 1000 ? 0 : value < 1000000 ? 3 : value < 1000000000 ? 6 : 9;
    const char letter = "RKMG"[unit / 3];
    // 4640 at three digits is "464" with exponent 1, so 3 + 1 - 3 = 1 digit stands before the K:
    // "4K64". For 0.047 it is -1, which puts one zero after the letter: "R047". For 100 at two
    // digits it is 3, one more than the digits held, so a zero is added: "100R".
    const int whole = width + d.exponent - unit;  // digits before the letter
    if (whole <= 0) return letter + std::string(std::size_t(-whole), '0') + d.digits;
    if (whole >= width) return d.digits + std::string(std::size_t(whole - width), '0') + letter;
    return d.digits.substr(0, std::size_t(whole)) + letter + d.digits.substr(std::size_t(whole));
}

std::optional<std::vector<std::string>> colour_bands(const Exact& value, int digits, const Exact& tolerance_percent)
{
    const Decimal d = padded(value, digits);
    std::vector<std::string> bands;
    for (char c : d.digits)
        for (const auto& b : kBands)
            if (b.digit == c - '0') bands.emplace_back(b.name);
    const auto multiplier =
        std::find_if(kBands.begin(), kBands.end(), [&](const Band& b) { return b.multiplier == d.exponent; });
    if (multiplier == kBands.end()) return std::nullopt;
    bands.emplace_back(multiplier->name);
    // A tolerance that matches no band adds nothing, so the caller gets a shorter list and no
    // failure. The comparison is exact, with 1 % held as 100 hundredths.
    for (const auto& b : kBands)
        if (b.tolerance_hundredths && tolerance_percent == Exact(b.tolerance_hundredths) / 100)
            bands.emplace_back(b.name);
    return bands;
}

std::optional<BandValue> read_colour_bands(const std::vector<std::string>& bands)
{
    if (bands.size() != 4 && bands.size() != 5) return std::nullopt;
    const std::size_t digits = bands.size() - 2;
    Exact value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const Band* b = band_named(bands[i]);
        if (!b || !b->digit) return std::nullopt;
        // Yellow, blue, yellow build up 4, 46, 464; a brown multiplier then makes 4640.
        value = value * 10 + *b->digit;
    }
    const Band* multiplier = band_named(bands[digits]);
    const Band* tolerance = band_named(bands[digits + 1]);
    if (!multiplier || !tolerance || !tolerance->tolerance_hundredths || value == 0) return std::nullopt;
    return BandValue{value * power_of_ten(multiplier->multiplier), Exact(tolerance->tolerance_hundredths) / 100};
}

std::optional<std::string> eia96_code(const Exact& value)
{
    const auto d = decimal_of(value);
    // This test has to come first because padded() would keep a fourth digit.
    if (!d || d->digits.size() > 3) return std::nullopt;
    const Decimal p = padded(value, 3);
    const auto& e96 = series_digits(Series::E96);
    const auto it = std::find(e96.begin(), e96.end(), std::stoi(p.digits));
    // The letters start at exponent -3. 4640 is "464" with exponent 1, so index 4 picks B, and its
    // place 65 in the series gives "65B".
    const int letter = p.exponent + 3;
    if (it == e96.end() || letter < 0 || letter >= int(kEiaLetters.size())) return std::nullopt;
    const int index = int(it - e96.begin()) + 1;  // 1 … 96
    return std::string{char('0' + index / 10), char('0' + index % 10), kEiaLetters[std::size_t(letter)]};
}

std::string value_text(const Exact& value)
{
    const auto d = decimal_of(value);
    if (!d) return approximate_text(truncated_double(value));
    // The power of ten of the leading digit: for 4640, 3 - 1 + 1 = 3, which selects k and leaves
    // "464" with exponent -2, so "4.64".
    const int magnitude = int(d->digits.size()) - 1 + d->exponent;
    const Prefix& p = prefix_for(magnitude);
    return plain(d->digits, d->exponent - p.exponent) + " " + p.symbol + "\u03a9";
}

std::string approximate_text(double ohms, int significant)
{
    // Written as a negation so that NaN, which fails every comparison, ends here too.
    if (!(ohms > 0) || !std::isfinite(ohms)) return "0 \u03a9";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, ohms);
    // "4.70213e+03" → digits "470213", exponent of the first digit 3.
    std::string text = buffer;
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // The exponent is read after printf has rounded, so a carry also moves the prefix: 999999.9 at
    // six digits prints as 1.00000e+06 and becomes 1 M.
    const int first = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const Prefix& p = prefix_for(first);
    return plain(digits, first - int(digits.size()) + 1 - p.exponent) + " " + p.symbol + "\u03a9";
}

}  // namespace ohmweave::finder
