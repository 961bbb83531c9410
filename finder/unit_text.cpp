/*
 * Reads currents, powers and percentages into Exact values and writes values back with an SI
 * prefix. The readers take the leading number with read_number and then demand that whatever
 * follows is fully used up, so stray text makes them return nothing. As read_number knows no sign,
 * no negative value gets in. Writing works on decimal digits and an exponent: the prefix only
 * moves the decimal point.
 */
#include "finder/unit_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "finder/candidates.hpp"
#include "finder/marking.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

struct Prefix {
    std::string_view symbol;
    int exponent;
};
// Ascending; µ (micro sign) is what is written, u and μ (Greek mu) are read too.
constexpr std::array<Prefix, 9> kWritten = {
    {{"p", -12}, {"n", -9}, {"\xc2\xb5", -6}, {"m", -3}, {"", 0}, {"k", 3}, {"M", 6}, {"G", 9}, {"T", 12}}};
// Compared as strings because both forms of µ take two bytes. M, G and T are missing, so "5MW" is
// refused.
constexpr std::array<Prefix, 7> kRead = {
    {{"p", -12}, {"n", -9}, {"u", -6}, {"\xc2\xb5", -6}, {"\xce\xbc", -6}, {"m", -3}, {"k", 3}}};

// A number, a prefix and the unit, as the header describes.
std::optional<Exact> quantity(std::string_view text, char unit, bool fraction)
{
    const std::string_view s = trimmed(text);
    std::size_t pos = 0;
    auto value = read_number(s, pos);
    if (!value) return std::nullopt;
    if (fraction && pos < s.size() && s[pos] == '/') {
        ++pos;
        const auto divisor = read_number(s, pos);
        // A zero divisor is refused here, before the division. A prefix applies to the finished
        // quotient: "1/4 mW" is 0.25 mW.
        if (!divisor || sign(*divisor) == 0) return std::nullopt;
        *value /= *divisor;
    }
    std::string_view rest = trimmed(s.substr(pos));
    for (const Prefix& p : kRead)
        if (rest.substr(0, p.symbol.size()) == p.symbol) {
            *value *= power_of_ten(p.exponent);
            rest = trimmed(rest.substr(p.symbol.size()));
            // Only a text without a prefix may leave out its unit.
            if (rest.empty()) return std::nullopt;
            break;
        }
    const char lower = char(unit - 'A' + 'a');
    if (rest.size() == 1 && (rest[0] == unit || rest[0] == lower)) rest.remove_prefix(1);
    if (!rest.empty()) return std::nullopt;
    return value;
}

// "digits" × 10^exponent with its decimal point: "4.64", "100", "0.047".
std::string with_point(std::string digits, int exponent)
{
    if (exponent >= 0) return digits.append(std::size_t(exponent), '0');
    const std::size_t fraction = std::size_t(-exponent);
    // Pads so that one zero stands before the point: "47" with exponent -3 becomes "0047", then
    // "0.047".
    if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
    digits.insert(digits.size() - fraction, ".");
    return digits;
}

}  // namespace

std::optional<Exact> read_current(std::string_view text)
{
    return quantity(text, 'A', false);
}

std::optional<Exact> read_power(std::string_view text)
{
    return quantity(text, 'W', true);
}

std::optional<Exact> read_percent(std::string_view text)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.back() == '%') s = trimmed(s.substr(0, s.size() - 1));
    std::size_t pos = 0;
    auto value = read_number(s, pos);
    if (!value || pos != s.size()) return std::nullopt;
    return value;
}

std::string prefixed_text(const Exact& value, std::string_view unit)
{
    if (sign(value) == 0) return "0 " + std::string(unit);
    // Everything below relies on a positive value: the slicing of the printed text expects a digit
    // first, not a minus sign.
    if (sign(value) < 0) return "-" + prefixed_text(-value, unit);
    Decimal d;
    if (const auto exact = decimal_of(value)) {
        d = *exact;
    } else {
        // Six significant digits, the same as other values without a finite decimal form.
        char buffer[32];
        // Rounding comes before the choice of prefix, so 2999999/3 becomes 1.00000e+06 and is
        // written "1 M", not "1000 k".
        std::snprintf(buffer, sizeof buffer, "%.5e", nearest_double(value));
        const std::string_view text = buffer;  // "8.33333e-02"
        d.digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, 5));
        d.exponent = std::stoi(std::string(text.substr(text.find('e') + 1))) - 5;
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back(), ++d.exponent;
    }
    // The power of ten of the leading digit. For 5e-8 it is -8, the largest prefix not above it is
    // n (-9), and "5" shifted by -8 + 9 = 1 gives "50". Values below p keep p.
    const int magnitude = int(d.digits.size()) - 1 + d.exponent;
    const Prefix* p = &kWritten.front();
    for (const Prefix& candidate : kWritten)
        if (magnitude >= candidate.exponent) p = &candidate;
    return with_point(d.digits, d.exponent - p->exponent) + " " + std::string(p->symbol) + std::string(unit);
}

std::string current_text(const Exact& amps)
{
    return prefixed_text(amps, "A");
}

std::string power_text(const Exact& watts)
{
    return prefixed_text(watts, "W");
}

}  // namespace ohmweave::finder
