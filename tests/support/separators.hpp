#pragma once
// The decimal separators the text tests run with: the two usual ones and a
// two-byte one, so that nothing takes the separator for a single byte.

#include <string>
#include <string_view>

namespace ohmweave::testing {

inline constexpr const char* kSeparators[] = {".", ",", "\u066B"};  // U+066B ARABIC DECIMAL SEPARATOR

// An expected text written with "." as the separator, for another separator.
inline std::string with_separator(std::string_view text, std::string_view separator)
{
    std::string out;
    for (char c : text) {
        if (c == '.')
            out += separator;
        else
            out += c;
    }
    return out;
}

}  // namespace ohmweave::testing
