#include "presentation/decimal_digits.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace ohmweave {
namespace {

struct ExactDigits {
    int exponent;
    std::string digits;  // exactly kExactDigits
};

// glibc prints long double exactly and rounds ties to even in the default
// rounding mode, so "%.17Le" is the first rounding. The decimal point it
// writes follows the C locale, which the program may have changed: only the
// digits and the exponent are read.
ExactDigits first_digits(long double magnitude)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.*Le", kExactDigits - 1, magnitude);
    if (n <= 0 || n >= int(sizeof text)) throw std::logic_error("digit generation overflowed its buffer");
    ExactDigits r{0, {}};
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') r.digits += *p;
    }
    if (*p != 'e' || r.digits.size() != std::size_t(kExactDigits))
        throw std::logic_error("unexpected digit generation output");
    r.exponent = int(std::strtol(p + 1, nullptr, 10)) + 1;
    return r;
}

DigitRecord generate(Extended x, int precision, std::optional<int> decimals)
{
    if (x.is_zero()) return {};
    ExactDigits exact = first_digits(abs(x).raw());

    int k = decimals ? exact.exponent + *decimals : precision;
    if (k < 0) return {};
    k = std::min(k, precision);

    DigitRecord r;
    r.exponent = exact.exponent;
    if (k < kExactDigits) {
        r.digits = exact.digits.substr(0, std::size_t(k));
        if (exact.digits[std::size_t(k)] >= '5') {
            int i = k - 1;
            while (i >= 0 && r.digits[std::size_t(i)] == '9') r.digits[std::size_t(i--)] = '0';
            if (i < 0) {
                r.digits.assign(1, '1');
                ++r.exponent;
            } else {
                ++r.digits[std::size_t(i)];
            }
        }
    } else {
        r.digits = exact.digits;
    }
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    r.negative = x < Extended(0);
    return r;
}

}  // namespace

DigitRecord fixed_digits(Extended x, int precision, int decimals)
{
    return generate(x, precision, decimals);
}

DigitRecord general_digits(Extended x, int precision)
{
    return generate(x, precision, std::nullopt);
}

}  // namespace ohmweave
