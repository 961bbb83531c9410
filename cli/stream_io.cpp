/*
 * Reads lines with a bound on memory and reports stream failures on the error stream. read_line
 * leaves the cause of an end in the stream's state bits, which read_failed then tells apart.
 */
#include "cli/stream_io.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

namespace ohmweave::cli {

LineRead read_line(std::istream& in, std::string& line, std::size_t keep_bytes)
{
    line.clear();
    // The true keeps leading white space, which the sentry would otherwise skip.
    const std::istream::sentry ready(in, true);
    if (!ready) return LineRead::end;
    std::streambuf* buffer = in.rdbuf();
    using Traits = std::istream::traits_type;
    bool any = false;
    try {
        for (int c = buffer->sbumpc(); c != Traits::eof(); c = buffer->sbumpc()) {
            any = true;
            if (c == '\n') return LineRead::line;
            // Bytes past the limit are still consumed: with keep_bytes 4, "123456" yields "1234"
            // and the next call starts on the next line.
            if (line.size() < keep_bytes) line.push_back(Traits::to_char_type(c));
        }
    } catch (...) {
        // A file buffer throws when the read itself fails (a directory as input).
        in.setstate(std::ios::badbit);
        return LineRead::end;
    }
    // A last line without a line feed still counts as a line; failbit is added only when nothing
    // was read.
    in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
    return any ? LineRead::line : LineRead::end;
}

bool flushed(std::ostream& out, std::ostream& err, std::string_view program)
{
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    out.flush();
    if (out) return true;
    const int reason = errno;
    err << program << ": cannot write standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
    return false;
}

bool read_failed(const std::istream& in, std::ostream& err, std::string_view program)
{
    if (!in.bad()) return false;
    err << program << ": cannot read standard input\n";
    return true;
}

}  // namespace ohmweave::cli
