/*
 * Reads a stream one character at a time, counting the bytes of the whole file and capping what it
 * keeps of a line, and hands out just the lines with content.
 */
#include "finder/line_file.hpp"

#include "finder/input_error.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {

LineFile::LineFile(std::istream& in, std::string name, std::string kind, std::size_t max_bytes,
                   std::size_t max_line_bytes)
    : in_(in), name_(std::move(name)), kind_(std::move(kind)), max_bytes_(max_bytes), max_line_bytes_(max_line_bytes)
{
}

bool LineFile::next(std::string& text)
{
    std::string line;
    for (;;) {
        line.clear();
        // Skipped lines are counted too, so the number matches the line's place in the file.
        ++number_;
        bool any = false;
        for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (++total_ > max_bytes_)
                throw InputError(name_ + ": " + kind_ + " larger than " + std::to_string(max_bytes_) + " bytes");
            if (c == '\n') break;
            // One byte past the bound shows an over-long line as one.
            if (line.size() <= max_line_bytes_) line += char(c);
        }
        if (!any) {
            if (in_.bad()) throw InputError(name_ + ": cannot read the " + kind_);
            return false;
        }
        // The CR goes before the length is tested, so it does not count against the limit; a
        // comment does, because the test uses the uncut line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text = line.substr(0, line.find('#'));
        if (trimmed(text).empty()) continue;
        too_long_ = line.size() > max_line_bytes_;
        return true;
    }
}

std::string LineFile::where() const
{
    return name_ + ":" + std::to_string(number_) + ": ";
}

}  // namespace ohmweave::finder
