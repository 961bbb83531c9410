#pragma once
// Text pieces shared by the Finder's commands (find, divide).

#include <cstddef>
#include <string>

#include "finder/exact.hpp"
#include "finder/finder_json.hpp"

namespace ohmweave::cli {

// One JSON object on one line; bytes that are not UTF-8 are replaced.
std::string line_of(const finder::Json& j);

// The text, then blanks up to `width` columns (at least one). Columns count
// characters, not bytes: Ω and … are one column each.
std::string padded(const std::string& s, std::size_t width);

// An exact total as its value text when it has at most 7 digits, else "≈ 4.702128 kΩ".
std::string total_text(const finder::Exact& total);

// A percentage without its sign: "0.5", "20".
std::string percent_text(const finder::Exact& p);

// How one part is marked: "4.64 kΩ    4K64    yellow blue yellow brown brown    EIA-96 65B".
// With `colour`, each band name has its colour block before it (the columns stay
// aligned as without).
std::string marking_text(const finder::Exact& ohms, const finder::Marking& marking, bool colour = false);

}  // namespace ohmweave::cli
