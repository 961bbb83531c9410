#pragma once
// A resistance as text with the unit that suits its size.
//
// Up to and including 1000 ohms (also zero and negative values): " Ohms";
// above 1000 and below 1000000: " KOhms"; from 1000000 up: " MOhms". The
// scaling is an extended multiplication by the extended number nearest
// 0.001 (or 0.000001), rounded to a Real6, so the scaled value is not always
// the exact quotient; a value between 999999 and 1000000 stays in kilohms.
//
//   ohms_text(false, 1470)    -> "1.47 KOhms"    (general form, 7 digits)
//   ohms_text(true, 1470)     -> "1.5 KOhms"     (fixed form, 7 digits, 1 decimal)
//   ohms_text(true, 999999)   -> "1000.0 KOhms"

#include <string>
#include <string_view>

#include "engine/real6.hpp"

namespace ohmweave {

// fixed_form false: single resistors; true: combined values.
std::string ohms_text(bool fixed_form, Real6 value, std::string_view separator);

}  // namespace ohmweave
