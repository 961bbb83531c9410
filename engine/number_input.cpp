#include "number_input.hpp"

#include <cmath>
#include <string>

#include "failure.hpp"

namespace ohmweave {
namespace {

// Exponent digits are read only while the exponent so far is below this.
constexpr int kExponentLimit = 500;
// 10^27 is the largest power of ten that the 64-bit significand holds exactly.
constexpr int kExactPowers = 27;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// 10^k for k >= 0, exact where the format allows; infinity past the range.
long double power_of_ten(int k)
{
    if (k <= kExactPowers) {
        long double p = 1.0L;
        for (int i = 0; i < k; ++i) p *= 10.0L;
        return p;
    }
    return std::pow(10.0L, static_cast<long double>(k));
}

// Scales the gathered digits; throws Failure on overflow.
Extended scale(Extended digits, int exponent)
{
    if (digits.is_zero() || exponent == 0) return digits;
    const int k = exponent < 0 ? -exponent : exponent;
    const long double p = power_of_ten(k);
    if (std::isinf(p)) {
        if (exponent > 0) throw Failure(kOverflow);
        return Extended();  // far below the smallest extended: underflows to zero
    }
    return exponent > 0 ? digits * Extended(p) : digits / Extended(p);
}

}  // namespace

Extended text_to_number(std::string_view text, std::string_view decimal_separator)
{
    const auto fail = [&]() -> Failure { return Failure(not_a_float_message(std::string(text))); };
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skip_spaces = [&] {
        while (i < n && text[i] == ' ') ++i;
    };

    skip_spaces();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    bool taken = false;
    int fraction_digits = 0;
    std::string digits;
    while (i < n && is_digit(text[i])) {
        digits += text[i++];
        taken = true;
    }
    if (!decimal_separator.empty() && text.substr(i).starts_with(decimal_separator)) {
        i += decimal_separator.size();
        taken = true;
        while (i < n && is_digit(text[i])) {
            digits += text[i++];
            ++fraction_digits;
        }
    }
    if (!taken) throw fail();

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        while (i < n && is_digit(text[i]) && exponent < kExponentLimit) exponent = exponent * 10 + (text[i++] - '0');
        if (exponent_negative) exponent = -exponent;
    }
    skip_spaces();
    if (i != n) throw fail();

    try {
        Extended value;
        const Extended ten(10);
        for (char c : digits) value = value * ten + Extended(c - '0');
        value = scale(value, exponent - fraction_digits);
        return negative ? -value : value;
    } catch (const Failure&) {
        throw fail();
    }
}

}  // namespace ohmweave
