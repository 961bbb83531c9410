#pragma once
// One input line of batch mode: a JSON object whose keys each set one input
// of the window before the run.

#include <string>
#include <string_view>
#include <variant>

#include "cli/memory_window.hpp"

namespace ohmweave::cli {

// The settings with the line applied, or a message naming what is wrong
// (the key, and the value it was given). The settings passed in are never
// changed.
std::variant<Settings, std::string> apply_line(std::string_view line, const Settings& settings);

}  // namespace ohmweave::cli
