#pragma once
// text_to_number: the conversion of an input field's text to a number.
//
// Accepted, left to right: spaces; an optional "+" or "-"; digits; optionally
// the decimal separator and digits (at least one digit or the separator must
// be there: "." is 0, "5." is 5, ".5" is 0.5); optionally "E" or "e", an
// optional sign and digits, possibly none ("5E" is 5); spaces; the end.
// Only the space character is skipped, never a tab. No thousands separator.
//
// The value is the decimal number written, rounded once to the nearest
// extended number (ties to even), however many digits it has; a magnitude
// below the smallest denormal rounds to zero.
//
// Failure("'<text>' is not a valid floating point value") for anything else
// and for a value beyond the extended range.

#include <string_view>

#include "extended.hpp"

namespace ohmweave {

// decimal_separator is one character, UTF-8 encoded ("." or "," mostly).
Extended text_to_number(std::string_view text, std::string_view decimal_separator);

}  // namespace ohmweave
