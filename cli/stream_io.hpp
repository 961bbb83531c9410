#pragma once
// Reading lines without trusting their length, and writing with every error
// noticed: a full disk or a closed output must not pass for success.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ohmweave::cli {

// Exit status when reading standard input or writing standard output failed.
inline constexpr int kExitInputOutput = 3;

enum class LineRead {
    line,  // a line, complete or cut after keep_bytes
    end,   // no more lines, or reading failed: see in.bad()
};

// Reads one line (up to a line feed, which is dropped) into line, keeping at
// most keep_bytes of it and skipping the rest, so a line of any length costs
// no more memory than that. A read error sets badbit on in.
LineRead read_line(std::istream& in, std::string& line, std::size_t keep_bytes);

// Flushes out. When out has failed, says so on err as
// "<program>: cannot write standard output[: reason]" and returns false.
bool flushed(std::ostream& out, std::ostream& err, std::string_view program);

// When in could not be read (not merely ended), says so on err as
// "<program>: cannot read standard input" and returns true.
bool read_failed(const std::istream& in, std::ostream& err, std::string_view program);

}  // namespace ohmweave::cli
