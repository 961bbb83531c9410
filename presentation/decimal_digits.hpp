#pragma once
// Digit generation for the number texts, kept apart from their layout.
//
// A value is rounded twice on its way to text: first exactly to 18
// significant decimal digits, halfway cases to even, then from those 18
// digits to the k digits the text keeps, halfway cases away from zero:
//   0.25 kept to 1 digit                   -> "3",  exponent 0
//   12499999999999999995 kept to 2 digits  -> "13", exponent 20
//     (its 18 digits already read 125000000000000000)

#include <cstdint>
#include <string>

#include "engine/extended.hpp"

namespace ohmweave {

// The number of significant digits of the first rounding.
inline constexpr int kExactDigits = 18;

struct DigitRecord {
    bool negative = false;
    // The value is 0.d1 d2 d3 ... x 10^exponent with d1 not zero: 1 for
    // values from 1 up to 10, 0 from 0.1 up to 1, -2 from 0.001 up to 0.01.
    int exponent = 0;
    // At most kExactDigits digits, no trailing zeros; empty for zero.
    std::string digits;

    friend bool operator==(const DigitRecord&, const DigitRecord&) = default;
};

// The digits of the fixed form: k = exponent + decimals, at most precision.
// A value whose k is negative becomes zero and loses its sign; one that
// rounds away to nothing at k = 0 becomes "1" one place up, or keeps an
// empty string and its sign ("-0.0").
DigitRecord fixed_digits(Extended x, int precision, int decimals);

// The digits of the general form: k = precision (at least 1).
DigitRecord general_digits(Extended x, int precision);

// The decimal digits of the integer significand * 2^e when e >= 0, and of
// significand * 5^-e (the value significand * 2^e times 10^-e) when e < 0:
// enough of them to round any binary value exactly.
struct IntegerDigits {
    int count = 0;        // how many digits the integer has
    std::string leading;  // its first digits, no leading zero: all of them, or at least 20
    bool more = false;    // whether any digit after `leading` is not zero
};
IntegerDigits scaled_integer_digits(std::uint64_t significand, int e);

}  // namespace ohmweave
