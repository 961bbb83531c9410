#include "presentation/number_text.hpp"

#include <algorithm>

#include "presentation/decimal_digits.hpp"

namespace ohmweave {
namespace {

// "-" if negative; the first digit; the separator and the other digits if
// there are any; "E" and the power of ten without "+" or leading zeros.
std::string scientific(const DigitRecord& r, std::string_view separator)
{
    std::string text = r.negative ? "-" : "";
    text += r.digits.empty() ? '0' : r.digits[0];
    if (r.digits.size() > 1) {
        text += separator;
        text.append(r.digits, 1);
    }
    text += 'E';
    text += std::to_string(r.exponent - 1);
    return text;
}

// The first `count` digits of r, with "0" for every position past its last.
std::string integer_digits(const DigitRecord& r, int count)
{
    std::string text = r.digits.substr(0, std::min(r.digits.size(), std::size_t(count)));
    text.resize(std::size_t(count), '0');
    return text;
}

}  // namespace

std::string fixed_text(Extended x, int precision, int decimals, std::string_view separator)
{
    const DigitRecord r = fixed_digits(x, precision, decimals);
    if (r.exponent > precision) return scientific(r, separator);

    std::string text = r.negative ? "-" : "";
    text += r.exponent <= 0 ? "0" : integer_digits(r, r.exponent);
    if (decimals > 0) {
        const std::size_t used = std::size_t(std::max(r.exponent, 0));  // by the integer part
        std::string fraction(std::size_t(std::clamp(-r.exponent, 0, decimals)), '0');
        if (used < r.digits.size()) fraction.append(r.digits, used);
        fraction.resize(std::size_t(decimals), '0');
        text += separator;
        text += fraction;
    }
    return text;
}

std::string general_text(Extended x, int precision, std::string_view separator)
{
    const DigitRecord r = general_digits(x, precision);
    if (r.exponent < -3 || r.exponent > precision) return scientific(r, separator);

    std::string text = r.negative ? "-" : "";
    if (r.exponent <= 0) {
        text += '0';
        if (!r.digits.empty()) {
            text += separator;
            text.append(std::size_t(-r.exponent), '0');
            text += r.digits;
        }
    } else {
        text += integer_digits(r, r.exponent);
        if (r.digits.size() > std::size_t(r.exponent)) {
            text += separator;
            text.append(r.digits, std::size_t(r.exponent));
        }
    }
    return text;
}

}  // namespace ohmweave
