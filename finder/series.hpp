#pragma once
// The IEC 60063 preferred-number series E3 … E192.
//
// E3–E24 are the historic two-digit lists; E48, E96 and E192 are
// round(100 · 10^(k/n)) with three digits, except E192's 920 where the
// formula gives 919. E96 is every second E192 value, E48 every fourth;
// E12, E6 and E3 every second, fourth and eighth E24 value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ohmweave::finder {

enum class Series { E3, E6, E12, E24, E48, E96, E192 };

// "E24" for Series::E24.
std::string series_name(Series s);

// The series a name stands for, in any case ("e96", "E96").
std::optional<Series> series_from_name(std::string_view name);

// The significant digits of each value in one decade, ascending:
// E24 → 10 11 12 … 91, E96 → 100 102 105 … 976.
const std::vector<int>& series_digits(Series s);

// 2 for E3–E24, 3 for E48–E192.
int significant_digits(Series s);

}  // namespace ohmweave::finder
