#include "presentation/ohms_text.hpp"

#include "presentation/number_text.hpp"

namespace ohmweave {
namespace {

// The extended numbers nearest 0.001 (about 4.15E-23 below it) and 0.000001
// (about 3.6E-26 above it): a division rounds its exact quotient once.
const Extended kMilli = Extended(1) / Extended(1000);
const Extended kMicro = Extended(1) / Extended(1000000);

constexpr int kPrecision = 7;
constexpr int kDecimals = 1;

}  // namespace

std::string ohms_text(bool fixed_form, Real6 value, std::string_view separator)
{
    Extended v = to_extended(value);
    const char* unit = " Ohms";
    if (v < Extended(1000000) && v > Extended(1000)) {
        v = to_extended(to_real6(v * kMilli));
        unit = " KOhms";
    }
    if (v > Extended(999999)) {
        v = to_extended(to_real6(v * kMicro));
        unit = " MOhms";
    }
    std::string text =
        fixed_form ? fixed_text(v, kPrecision, kDecimals, separator) : general_text(v, kPrecision, separator);
    return text + unit;
}

}  // namespace ohmweave
