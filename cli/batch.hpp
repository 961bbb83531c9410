#pragma once
// One input line of batch mode: a JSON object whose keys each set one input
// of the window before the run.

#include <string>
#include <variant>

#include "cli/memory_window.hpp"

namespace ohmweave::cli {

// The settings with the line applied, or a message naming what is wrong.
// The settings passed in are never changed.
std::variant<Settings, std::string> apply_line(const std::string& line, const Settings& settings);

}  // namespace ohmweave::cli
