#pragma once
// The loop of every --batch (the classic one, find's and divide's): one
// input line, one answer line, in order, whatever a line does.
//
// A line ends at a line feed or at the end of the input; a CR before the
// line feed is dropped. A line of more than kMaxJsonLineBytes bytes (its CR
// not counted) is answered {"error": "line longer than 1048576 bytes"}
// without being held in memory. Any exception out of a line's answer is
// caught and the line answered {"error": ...} ("out of memory" for
// std::bad_alloc, "line not handled: <what>" for any other), and the batch
// goes on. Every answer is flushed before the next line is read.
//
// Returns 0 when every line was answered, 1 when some line was bad (refused
// or failed), kExitInputOutput when the output could not be written (the
// batch stops there) or the input not read; either is said on err.

#include <functional>
#include <iosfwd>
#include <string>
#include <variant>

namespace ohmweave::cli {

// Why a line is refused: the message of its {"error": ...} answer.
struct BadLine {
    std::string message;
};

// A line's answer: one line of JSON text (no line feed), or a refusal.
using LineAnswer = std::variant<std::string, BadLine>;

// Answers one line: the line as read, its CR dropped, within the bound.
using AnswerLine = std::function<LineAnswer(const std::string& line)>;

int drive_batch(const AnswerLine& answer, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace ohmweave::cli
