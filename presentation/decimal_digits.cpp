#include "presentation/decimal_digits.hpp"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <optional>

namespace ohmweave {
namespace {

struct ExactDigits {
    int exponent;
    std::string digits;  // exactly kExactDigits
};

// The first kExactDigits significant digits of a positive x, rounded to
// nearest with ties to even. x is sig * 2^e exactly, so for e < 0 it is
// sig * 5^-e / 10^-e: either way the digits of one big integer, every one exact.
ExactDigits first_digits(Extended x)
{
    using boost::multiprecision::cpp_int;
    const Extended::Parts p = x.parts();
    const int e = std::max(p.biased_exponent, 1) - 16383 - 63;
    cpp_int n = p.significand;
    int scale = 0;  // x = n * 10^scale
    if (e >= 0) {
        n <<= e;
    } else {
        n *= boost::multiprecision::pow(cpp_int(5), unsigned(-e));
        scale = e;
    }
    std::string all = n.str();

    ExactDigits r{int(all.size()) + scale, all.substr(0, std::size_t(kExactDigits))};
    r.digits.resize(std::size_t(kExactDigits), '0');
    if (all.size() > std::size_t(kExactDigits)) {
        const char next = all[std::size_t(kExactDigits)];
        const bool rest = all.find_first_not_of('0', std::size_t(kExactDigits) + 1) != std::string::npos;
        const bool odd = (r.digits.back() - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (rest || odd))) {
            int i = kExactDigits - 1;
            while (i >= 0 && r.digits[std::size_t(i)] == '9') r.digits[std::size_t(i--)] = '0';
            if (i < 0) {
                r.digits[0] = '1';
                ++r.exponent;
            } else {
                ++r.digits[std::size_t(i)];
            }
        }
    }
    return r;
}

DigitRecord generate(Extended x, int precision, std::optional<int> decimals)
{
    if (x.is_zero()) return {};
    ExactDigits exact = first_digits(abs(x));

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
