#pragma once
// Which texts may serve as the decimal separator.

#include <optional>
#include <string>
#include <string_view>

namespace ohmweave::cli {

// Why separator cannot be the decimal separator ("takes exactly one
// character", "cannot be a digit", ...), or nothing when it can. It must be
// one well-formed UTF-8 character that a number text cannot hold for another
// reason and that shows: no digit, exponent letter (E, e), sign, blank or
// control character.
std::optional<std::string> separator_problem(std::string_view separator);

}  // namespace ohmweave::cli
