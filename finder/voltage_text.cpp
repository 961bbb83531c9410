/*
 * Turns typed voltages and ratios into exact numbers, and numbers back into short texts with a
 * prefix. Both readers trim the text, take the number at its start and refuse the whole text if
 * anything unexplained is left over. Exact voltages are shown through value_text, doubles through
 * a small table of prefixes.
 */
#include "finder/voltage_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "finder/marking.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// "3V3": digits, V as the decimal point, digits (both sides present).
std::optional<Exact> letter_form(std::string_view s)
{
    const auto v = s.find_first_of("Vv");
    if (v == std::string_view::npos || v == 0 || v + 1 >= s.size()) return std::nullopt;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != v && !is_digit(s[i])) return std::nullopt;
    std::string text(s);
    text[v] = '.';
    std::size_t pos = 0;
    auto value = read_number(text, pos);
    if (!value || pos != text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Exact> read_voltage(std::string_view text)
{
    const std::string_view s = trimmed(text);
    // Tried first, because read_number would stop at the V of "3V3" and leave "V3", which is no
    // unit. "12V" fails here for want of digits after the V and is read below as a number with a
    // unit.
    if (auto v = letter_form(s)) return v;
    std::size_t pos = 0;
    auto value = read_number(s, pos);
    if (!value) return std::nullopt;
    std::string_view rest = trimmed(s.substr(pos));
    if (!rest.empty() && (rest.front() == 'm' || rest.front() == 'k')) {
        *value *= power_of_ten(rest.front() == 'm' ? -3 : 3);
        rest.remove_prefix(1);
        rest = trimmed(rest);
        // A prefix alone ("5m") would read as metres or a typo; a unit must follow it.
        if (rest.empty()) return std::nullopt;
    }
    if (!rest.empty() && (rest == "V" || rest == "v")) rest.remove_prefix(1);
    if (!rest.empty()) return std::nullopt;
    return value;
}

std::optional<Exact> read_ratio(std::string_view text)
{
    const std::string_view s = trimmed(text);
    std::size_t pos = 0;
    auto value = read_number(s, pos);
    if (!value || pos != s.size()) return std::nullopt;
    return value;
}

std::string voltage_text(const Exact& volts)
{
    std::string s = value_text(volts);  // "3.3 Ω": the same digits and prefix
    // Cuts the ohm sign by its length in bytes, keeping the blank before it.
    s.resize(s.size() - std::string_view("\u03a9").size());
    return s + "V";
}

std::string si_text(double value, const char* unit)
{
    struct Prefix {
        double scale;
        const char* symbol;
    };
    static constexpr std::array<Prefix, 7> prefixes = {
        {{1e6, "M"}, {1e3, "k"}, {1, ""}, {1e-3, "m"}, {1e-6, "\xc2\xb5"}, {1e-9, "n"}, {1e-12, "p"}}};
    // Scales run from large to small, so the first match is the largest prefix that fits. The
    // factor 0.99995 allows for rounding to four digits: 999.96 becomes "1 k", not "1000". Zero
    // matches no row and stays at pico.
    const Prefix* p = &prefixes.back();
    for (const auto& x : prefixes)
        if (std::fabs(value) >= x.scale * 0.99995) {
            p = &x;
            break;
        }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4g %s%s", value / p->scale, p->symbol, unit);
    return buffer;
}

}  // namespace ohmweave::finder
