#include "cli/batch_driver.hpp"

#include <exception>
#include <istream>
#include <new>
#include <ostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/json_line.hpp"
#include "cli/stream_io.hpp"

namespace ohmweave::cli {
namespace {

constexpr const char* kProgram = "ohmweave-cli";
// Written as it stands: building a message may itself run out of memory.
constexpr const char* kOutOfMemory = R"({"error":"out of memory"})";

std::string error_line(const std::string& message)
{
    return nlohmann::ordered_json{{"error", message}}.dump(-1, ' ', false,
                                                           nlohmann::ordered_json::error_handler_t::replace);
}

struct Answered {
    std::string text;
    bool bad;
};

// The line's answer line. Throws std::bad_alloc and nothing else.
Answered answered(const AnswerLine& answer, const std::string& line)
{
    if (line.size() > kMaxJsonLineBytes) return {error_line(finder::line_too_long()), true};
    LineAnswer a;
    try {
        a = answer(line);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        a = BadLine{std::string("line not handled: ") + e.what()};
    } catch (...) {
        a = BadLine{"line not handled"};
    }
    if (auto* text = std::get_if<std::string>(&a)) return {std::move(*text), false};
    return {error_line(std::get<BadLine>(a).message), true};
}

}  // namespace

int drive_batch(const AnswerLine& answer, std::istream& in, std::ostream& out, std::ostream& err)
{
    bool any_bad = false;
    std::string line;
    // Kept: one byte past the bound, so that an over-long line shows as one,
    // and one for the CR of a CR LF line ending. A line cut at a CR is still
    // too long once the CR is gone.
    while (read_line(in, line, kMaxJsonLineBytes + 2) == LineRead::line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            Answered a = answered(answer, line);
            any_bad = any_bad || a.bad;
            out << a.text << '\n';
        } catch (const std::bad_alloc&) {
            any_bad = true;
            out << kOutOfMemory << '\n';
        }
        if (!flushed(out, err, kProgram)) return kExitInputOutput;
    }
    if (read_failed(in, err, kProgram)) return kExitInputOutput;
    return any_bad ? 1 : 0;
}

}  // namespace ohmweave::cli
