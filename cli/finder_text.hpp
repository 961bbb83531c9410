#pragma once
// Text pieces of the Finder's commands' output for people (find, divide);
// the texts every face shares are finder_view/result_text.hpp.

#include <cstddef>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder_view/result_text.hpp"

namespace ohmweave::cli {

// The text, then blanks up to `width` columns (at least one). Columns count
// characters, not bytes: Ω and … are one column each.
std::string padded(const std::string& s, std::size_t width);

// The width of a column of `texts`: at least `least`, else the widest text and
// two blanks (as padded counts columns).
std::size_t column_width(std::size_t least, const std::vector<std::string>& texts);

// How one part is marked: "4.64 kΩ    4K64    yellow blue yellow brown brown    EIA-96 65B".
// With `colour`, each band name has its colour block before it (the columns stay
// aligned as without).
std::string marking_text(const finder::Exact& ohms, const finder::Marking& marking, bool colour = false);

using finder::ratio_text;

}  // namespace ohmweave::cli
