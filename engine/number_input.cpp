/*
 * Parses the text by hand in one pass, gathering integer and fraction digits into a single string.
 * The number of fraction digits is taken off the written exponent, which leaves nearest with a
 * whole number and a power of ten. It turns them into an exact fraction of big integers, so the
 * only rounding is the one in round_pack.
 */
#include "number_input.hpp"

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <limits>
#include <string>

#include "failure.hpp"

namespace ohmweave {
namespace {

// Exponent digits are read only while the exponent so far is below this.
constexpr int kExponentLimit = 500;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// digits x 10^exponent, rounded once to the nearest extended number: the
// exact quotient of two big integers, scaled to 127 or 128 bits, and whether
// anything remains. Throws Failure on overflow; underflow gives zero.
Extended nearest(const std::string& digits, int exponent, bool negative)
{
    using boost::multiprecision::cpp_int;
    // Leading zeros must go, since cpp_int reads a string starting with 0 as octal. When nothing
    // is left, as for "." or "0.00", the result is a zero that keeps its sign.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        const Extended zero;
        return negative ? -zero : zero;
    }
    cpp_int numerator(digits.c_str() + first);
    cpp_int denominator = 1;
    if (exponent >= 0)
        numerator *= boost::multiprecision::pow(cpp_int(10), unsigned(exponent));
    else
        denominator = boost::multiprecision::pow(cpp_int(10), unsigned(-exponent));

    // Gives the quotient 127 or 128 bits: 0.5 arrives as 5/10 with top bits 2 and 3, so shift is
    // 128 and the quotient 2^127.
    const long shift = 127 - (long(msb(numerator)) - long(msb(denominator)));
    if (shift > 0)
        numerator <<= shift;
    else
        denominator <<= -shift;
    cpp_int quotient, remainder;
    divide_qr(numerator, denominator, quotient, remainder);

    const auto high = static_cast<std::uint64_t>(quotient >> 64);
    // A remainder sets the lowest bit, so a value just above a tie is not rounded as a tie.
    const auto low = static_cast<std::uint64_t>(quotient & std::numeric_limits<std::uint64_t>::max()) |
                     std::uint64_t(remainder != 0);
    const f80::Result r = f80::round_pack(negative, std::int32_t(f80::kBias + 127 - shift), high, low);
    if (r.fault != f80::Fault::none) throw Failure(kOverflow);
    return Extended::from_parts({r.bits.significand, r.bits.sign_exponent & 0x7FFF, f80::is_negative(r.bits)});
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
    // For "5.25E1" this reaches 2 and digits is 525, so nearest gets exponent 1 - 2 = -1.
    int fraction_digits = 0;
    std::string digits;
    while (i < n && is_digit(text[i])) {
        digits += text[i++];
        taken = true;
    }
    // An empty separator would match anywhere and set taken without a digit.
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
    // Also catches exponent digits left unread by the limit: "1E5000" stops at 500 and its last 0
    // fails here.
    if (i != n) throw fail();

    try {
        return nearest(digits, exponent - fraction_digits, negative);
    } catch (const Failure&) {
        // Replaces the overflow message with the one quoting the input.
        throw fail();
    }
}

}  // namespace ohmweave
