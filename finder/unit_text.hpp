#pragma once
// Currents, powers and percentages, read and written exactly.
//
//   read_current: "50nA", "0.1uA", "0.1µA", "0.1 μA", "2mA", "1A", "0.002"
//   read_power:   "0.25W", "250mW", "1/4W", "1/4 W", "0.25"
//   read_percent: "1", "0.5%", "0,5 %"
//
// A decimal number (as for resistances: "." or ",", an optional exponent)
// or, for a power, a fraction of two such numbers; then an optional SI
// prefix (p n u µ μ m k) and the unit (A or W, either case), optional when
// there is no prefix: a prefix alone ("50n") is refused.
//
//   current_text(5e-8) → "50 nA"     power_text(1/4) → "250 mW"
//   power_text(1/12)   → "83.3333 mW" (six significant digits when the value
//                                      has no finite decimal form)
//
// For measured figures in a table, si_text (voltage_text.hpp) rounds to four
// digits: si_text(nearest_double(watts), "W") → "83.33 mW".

#include <optional>
#include <string>
#include <string_view>

#include "finder/exact.hpp"

namespace ohmweave::finder {

// A current of 0 or more in amps, or nothing if the text is not one.
std::optional<Exact> read_current(std::string_view text);
// A power of 0 or more in watts, or nothing if the text is not one.
std::optional<Exact> read_power(std::string_view text);
// A percentage of 0 or more ("5" is 5 %), or nothing if the text is not one.
std::optional<Exact> read_percent(std::string_view text);

// The value with a prefix from p to T and the unit: "50 nA", "-12 mV".
std::string prefixed_text(const Exact& value, std::string_view unit);
std::string current_text(const Exact& amps);
std::string power_text(const Exact& watts);

}  // namespace ohmweave::finder
