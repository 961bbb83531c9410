#pragma once
// The words for the settings that take one of a few values, shared by the
// options and the batch so that a script needs one vocabulary. An option
// takes the word; a batch line takes the word, the window's label where there
// is one, and, for mode and bands, the number.

#include <optional>
#include <span>
#include <string_view>

namespace ohmweave::cli {

struct Spelling {
    std::string_view word;   // "kilohms"
    std::string_view label;  // "Kilohms" as the window names it, or empty
    int value;
};

inline constexpr Spelling kUnitWords[] = {{"ohms", "Ohms", 0}, {"kilohms", "Kilohms", 1}, {"megohms", "Megohms", 2}};
inline constexpr Spelling kModeWords[] = {{"accuracy", "", 1}, {"nearest", "", 2}, {"fixed", "", 3}};
inline constexpr Spelling kSeriesWords[] = {{"e12", "E12", 1}, {"e24", "E24", 0}};  // 1: E12
inline constexpr Spelling kBandWords[] = {{"4", "", 4}, {"5", "", 5}};

inline std::optional<int> value_of_word(std::span<const Spelling> spellings, std::string_view word)
{
    for (const Spelling& s : spellings)
        if (s.word == word) return s.value;
    return std::nullopt;
}

}  // namespace ohmweave::cli
