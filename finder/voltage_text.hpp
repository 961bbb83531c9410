#pragma once
// Voltages and ratios: reading them exactly, and showing them.
//
//   read_voltage: "3.3", "3.3V", "3V3", "500mV", "12 V", "1.2kV"   (a decimal
//                 number, an optional prefix m or k, an optional V; or the
//                 letter form where V stands for the decimal point)
//   read_ratio:   a plain decimal number, "0.25", "0,25", "2.5e-1"

#include <optional>
#include <string>
#include <string_view>

#include "finder/exact.hpp"

namespace ohmweave::finder {

// A voltage of 0 or more, or nothing if the text is not one.
std::optional<Exact> read_voltage(std::string_view text);

// A decimal number of 0 or more, or nothing if the text is not one.
std::optional<Exact> read_ratio(std::string_view text);

// The voltage for people: "3.3 V", "500 mV", "1.2 kV".
std::string voltage_text(const Exact& volts);

// A measured quantity for people, four significant digits and a prefix from
// p to M: "3.301 V", "250 µA".
std::string si_text(double value, const char* unit);

}  // namespace ohmweave::finder
