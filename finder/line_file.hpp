#pragma once
// The lines of a small text file a person wrote (a stock list, a design's
// targets): read by hand so that one endless line cannot grow without bound,
// within a bound on the whole file, with # comments and blank lines left out.

#include <cstddef>
#include <istream>
#include <string>

namespace ohmweave::finder {

class LineFile {
public:
    // `name` and `kind` ("stock file") name the file in messages.
    LineFile(std::istream& in, std::string name, std::string kind, std::size_t max_bytes, std::size_t max_line_bytes);

    // The next line that holds more than blanks once its comment is gone,
    // without the comment and the line end; false at the end of the file.
    // Throws InputError for a file beyond `max_bytes` or one that cannot be read.
    bool next(std::string& text);

    // Of the line `next` gave: its number (from 1), whether it was longer than
    // `max_line_bytes` (its text is then cut short), and "name:N: " for
    // messages about it.
    std::size_t number() const { return number_; }
    bool too_long() const { return too_long_; }
    std::string where() const;

private:
    std::istream& in_;
    std::string name_, kind_;
    std::size_t max_bytes_, max_line_bytes_;
    std::size_t total_ = 0, number_ = 0;
    bool too_long_ = false;
};

}  // namespace ohmweave::finder
