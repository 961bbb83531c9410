#include "finder/marking.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace ohmweave::finder {
namespace {

constexpr std::array<const char*, 10> kDigitColours = {"black", "brown", "red",    "orange", "yellow",
                                                       "green", "blue",  "violet", "grey",   "white"};

struct Named {
    int exponent;
    const char* name;
};
constexpr std::array<Named, 3> kFractionColours = {{{-1, "gold"}, {-2, "silver"}, {-3, "pink"}}};

struct ToleranceColour {
    Exact percent;
    const char* name;
};
const std::array<ToleranceColour, 8>& tolerance_colours()
{
    static const std::array<ToleranceColour, 8> colours = {{
        {Exact(10), "silver"},
        {Exact(5), "gold"},
        {Exact(2), "red"},
        {Exact(1), "brown"},
        {Exact(1, 2), "green"},
        {Exact(1, 4), "blue"},
        {Exact(1, 10), "violet"},
        {Exact(1, 20), "orange"},
    }};
    return colours;
}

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
    const int whole = width + d.exponent - unit;  // digits before the letter
    if (whole <= 0) return letter + std::string(std::size_t(-whole), '0') + d.digits;
    if (whole >= width) return d.digits + std::string(std::size_t(whole - width), '0') + letter;
    return d.digits.substr(0, std::size_t(whole)) + letter + d.digits.substr(std::size_t(whole));
}

std::optional<std::vector<std::string>> colour_bands(const Exact& value, int digits, const Exact& tolerance_percent)
{
    const Decimal d = padded(value, digits);
    std::vector<std::string> bands;
    for (char c : d.digits) bands.emplace_back(kDigitColours[std::size_t(c - '0')]);
    if (d.exponent >= 0 && d.exponent <= 9)
        bands.emplace_back(kDigitColours[std::size_t(d.exponent)]);
    else {
        const auto it = std::find_if(kFractionColours.begin(), kFractionColours.end(),
                                     [&](const Named& n) { return n.exponent == d.exponent; });
        if (it == kFractionColours.end()) return std::nullopt;
        bands.emplace_back(it->name);
    }
    for (const auto& t : tolerance_colours())
        if (t.percent == tolerance_percent) bands.emplace_back(t.name);
    return bands;
}

std::optional<std::string> eia96_code(const Exact& value)
{
    const auto d = decimal_of(value);
    if (!d || d->digits.size() > 3) return std::nullopt;
    const Decimal p = padded(value, 3);
    const auto& e96 = series_digits(Series::E96);
    const auto it = std::find(e96.begin(), e96.end(), std::stoi(p.digits));
    const int letter = p.exponent + 3;
    if (it == e96.end() || letter < 0 || letter >= int(kEiaLetters.size())) return std::nullopt;
    const int index = int(it - e96.begin()) + 1;  // 1 … 96
    return std::string{char('0' + index / 10), char('0' + index % 10), kEiaLetters[std::size_t(letter)]};
}

std::string value_text(const Exact& value)
{
    const auto d = decimal_of(value);
    if (!d) return approximate_text(truncated_double(value));
    const int magnitude = int(d->digits.size()) - 1 + d->exponent;
    const Prefix& p = prefix_for(magnitude);
    return plain(d->digits, d->exponent - p.exponent) + " " + p.symbol + "\u03a9";
}

std::string approximate_text(double ohms, int significant)
{
    if (!(ohms > 0) || !std::isfinite(ohms)) return "0 \u03a9";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, ohms);
    // "4.70213e+03" → digits "470213", exponent of the first digit 3.
    std::string text = buffer;
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int first = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const Prefix& p = prefix_for(first);
    return plain(digits, first - int(digits.size()) + 1 - p.exponent) + " " + p.symbol + "\u03a9";
}

}  // namespace ohmweave::finder
