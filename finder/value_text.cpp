#include "finder/value_text.hpp"

#include <array>
#include <cctype>

namespace ohmweave::finder {
namespace {

// Numbers beyond 10^±kExponentLimit are refused outright; every text this
// program reads (resistances, voltages, ratios, tolerances) lies far inside.
constexpr long kExponentLimit = 40;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// digits × 10^exponent, the digits without leading zeros (empty for zero).
std::optional<Exact> decimal_value(const std::string& digits, long exponent)
{
    const long magnitude = long(digits.size()) + exponent;
    if (digits.empty()) return Exact(0);
    if (magnitude > kExponentLimit || magnitude < -kExponentLimit) return std::nullopt;
    Exact value(integer_of_digits(digits));
    return Exact(value * power_of_ten(int(exponent)));
}

struct Letter {
    char letter;
    int exponent;
};
constexpr std::array<Letter, 8> kCodeLetters = {{
    {'R', 0},
    {'r', 0},
    {'K', 3},
    {'k', 3},
    {'M', 6},
    {'G', 9},
    {'T', 12},
    {'L', -3},
}};
constexpr std::array<Letter, 6> kPrefixes = {{{'m', -3}, {'k', 3}, {'K', 3}, {'M', 6}, {'G', 9}, {'T', 12}}};

std::optional<int> exponent_of(char c, bool code)
{
    if (code && c == 'm') return -3;
    for (const auto& l : code ? std::basic_string_view<Letter>(kCodeLetters.data(), kCodeLetters.size())
                              : std::basic_string_view<Letter>(kPrefixes.data(), kPrefixes.size()))
        if (l.letter == c) return l.exponent;
    return std::nullopt;
}

// "4K7", "R47", "470R", "4K7J": digits, one code letter as the point, digits,
// an optional tolerance letter.
std::optional<Exact> letter_code(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && is_digit(s[i])) ++i;
    if (i == s.size()) return std::nullopt;
    const auto exponent = exponent_of(s[i], true);
    if (!exponent) return std::nullopt;
    const std::string_view whole = s.substr(0, i);
    std::size_t j = i + 1;
    while (j < s.size() && is_digit(s[j])) ++j;
    const std::string_view fraction = s.substr(i + 1, j - i - 1);
    if (j < s.size() && j + 1 == s.size() && std::string_view("FGJKM").find(s[j]) != std::string_view::npos) ++j;
    if (j != s.size() || whole.size() + fraction.size() == 0) return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction);
    digits.erase(0, digits.find_first_not_of('0') == std::string::npos ? digits.size() : digits.find_first_not_of('0'));
    return decimal_value(digits, *exponent - long(fraction.size()));
}

bool starts_with_ci(std::string_view s, std::string_view word)
{
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
}

// What may follow a number: blanks, an SI prefix, blanks, a unit.
std::optional<int> suffix_exponent(std::string_view s)
{
    auto skip_blanks = [&] {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    };
    skip_blanks();
    int exponent = 0;
    if (!s.empty()) {
        if (const auto e = exponent_of(s.front(), false)) {
            exponent = *e;
            s.remove_prefix(1);
            skip_blanks();
        }
    }
    if (s.empty()) return exponent;
    for (std::string_view unit : {"\u03a9", "\u2126", "R"})
        if (s == unit) return exponent;
    if (starts_with_ci(s, "ohm") && (s.size() == 3 || (s.size() == 4 && (s[3] == 's' || s[3] == 'S')))) return exponent;
    return std::nullopt;
}

}  // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<Exact> read_number(std::string_view text, std::size_t& pos)
{
    std::size_t i = pos;
    std::string digits;
    long exponent = 0;
    bool any_digit = false;
    for (; i < text.size() && is_digit(text[i]); ++i, any_digit = true)
        if (!digits.empty() || text[i] != '0') digits += text[i];
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && is_digit(text[i]); ++i, any_digit = true) {
            if (!digits.empty() || text[i] != '0') digits += text[i];
            --exponent;
        }
    }
    if (!any_digit) return std::nullopt;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negative = text[j] == '-';
        if (text[j] == '+' || text[j] == '-') ++j;
        if (j < text.size() && is_digit(text[j])) {
            long e = 0;
            for (; j < text.size() && is_digit(text[j]); ++j) e = std::min(e * 10 + (text[j] - '0'), 1000000L);
            exponent += negative ? -e : e;
            i = j;
        }
    }
    // Bound the work for absurdly long digit strings before any big number is made.
    if (digits.size() > 4000) return std::nullopt;
    auto value = decimal_value(digits, exponent);
    if (value) pos = i;
    return value;
}

namespace {

// The value of a resistance text, before its range is checked.
std::optional<Exact> resistance_value(std::string_view text)
{
    const std::string_view s = trimmed(text);
    std::optional<Exact> value = letter_code(s);
    if (!value) {
        std::size_t pos = 0;
        value = read_number(s, pos);
        if (!value) return std::nullopt;
        const auto exponent = suffix_exponent(s.substr(pos));
        if (!exponent) return std::nullopt;
        *value *= power_of_ten(*exponent);
    }
    return value;
}

}  // namespace

std::optional<Exact> read_resistance(std::string_view text)
{
    auto value = resistance_value(text);
    if (!value || *value < kLowestResistance || *value > kHighestResistance) return std::nullopt;
    return value;
}

bool is_zero_resistance(std::string_view text)
{
    const auto value = resistance_value(text);
    return value && sign(*value) == 0;
}

std::string not_a_resistance(std::string_view text)
{
    return "\"" + std::string(text) + "\" is not a resistance";
}

}  // namespace ohmweave::finder
