#pragma once
// The text of the failure report for a failure's message: a full stop is
// appended when the last character sorts after "." by character code (a
// letter or a digit), so "Floating point overflow" reads
// "Floating point overflow." while "Ready!" and "Done." stay as they are.

#include <string>
#include <string_view>

namespace ohmweave {

inline std::string failure_report_text(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

}  // namespace ohmweave
