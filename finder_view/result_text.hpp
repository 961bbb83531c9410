#pragma once
// The texts of the Finder's results, the same on every face.
//
//   total_text(4700)                 "4.7 kΩ"       (an exact total of at most 7 digits)
//   total_text(14100/3)              "≈ 4.7 kΩ"     (else 7 significant digits, marked approximate)
//   percent_text(5)                  "5"
//   error_text(4750, 4700, 4)        "+1.064 %"     (0 % only when exact)
//   values_text(R1+R2 of 4.3k, 390)  "4.3 kΩ, 390 Ω"
//   ohms_range_text(range)           "4.465 kΩ … 4.935 kΩ"
//   ratio_range_text(range)          "0.22452 … 0.26128"
//   volts_text, amps_text            "3.3 V", "882.4 µA"  (four significant digits)
//   volts_range_text(range)          "3.252 V … 3.348 V"
//   ratio_text(1/4), ratio_text(8/33) "0.25", "≈ 0.2424242"
//   money_text(7/2)                  "$3.5"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

// How the parts are marked: the series' digits (or a stock value's own) and the tolerance band.
struct Marking {
    std::optional<Series> series;
    Exact tolerance_percent;
};

// (got − wanted) / wanted × 100, exactly.
Exact error_percent(const Exact& got, const Exact& wanted);

std::string total_text(const Exact& total);

// A percentage as the digits of its value text, without a unit. Below 1 the
// digits are those of the milli value (0.5 → "500"): that is what the command
// line has always printed for E192's and 0.1 % tolerances, and its output is
// kept byte for byte.
std::string percent_text(const Exact& percent);

// The signed error of `got` against `wanted` with `significant` digits; "0 %" when they are equal.
std::string error_text(const Exact& got, const Exact& wanted, int significant);

// The values of a network's parts, in its order.
std::string values_text(const Network& network, const std::vector<Exact>& values);

std::string ohms_range_text(const std::array<Exact, 2>& range);
std::string ratio_range_text(const std::array<Exact, 2>& range);

std::string volts_text(const Exact& volts);
std::string amps_text(const Exact& amps);
std::string volts_range_text(const std::array<Exact, 2>& range);

// A ratio for people: all its digits when it is a decimal of at most 8,
// else "≈ " and 7 significant digits.
std::string ratio_text(const Exact& ratio);

// A fee as money is written: a plain decimal of up to 10 digits, no exponent.
std::string money_text(const Exact& fee);

// A figure to read, to six significant digits: "0.5", "2", "1.23457e+06".
std::string number_text(const Exact& value);

// "1 value", "3 values".
std::string counted(long n, const char* one, const char* many);

}  // namespace ohmweave::finder
