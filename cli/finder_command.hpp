#pragma once
// What the Finder's commands (find, divide) share around their own search:
// reading the command line, --help, --color, the single run and its exit
// status, and the answer to each --batch line (the loop: batch_driver.hpp).
//
// Exit status: 0 results, 1 nothing found (batch: some line was bad),
// 2 usage error, 3 standard input could not be read or standard output not written.

#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/finder_options.hpp"
#include "finder_view/field.hpp"

namespace ohmweave::cli {

// Nothing to list: not a usage error, the run says so and exits 1.
struct NothingFound {
    std::string message;
};

struct FinderCommand {
    const char* name;   // "find": for the hint after a usage error
    const char* usage;  // the --help text
    const std::vector<OptionSpec>& specs;
    // Checks the operands against the options (--batch among them) and puts
    // them among the options. Throws UsageError.
    std::function<void(CommandLine&)> take_operands;
    // A batch line's options over the command line's. Throws UsageError.
    std::function<OptionTexts(const std::string& line, const OptionTexts& defaults)> line_options;
    // Searches and writes the result: one JSON line, or the text for people.
    // Throws UsageError or NothingFound before writing anything, or
    // NothingFound after a result that leaves something out (share).
    std::function<void(const OptionTexts& options, bool json, bool colour, std::ostream& out)> show;
};

// Writes a stock file's notes (jumpers skipped) to standard error, each
// note once in a run: a batch's lines mostly read the same file.
class StockNotes {
public:
    explicit StockNotes(std::ostream& err) : err_(err) {}
    void show(const std::vector<std::string>& notes);

private:
    std::ostream& err_;
    std::set<std::string> shown_;
};

// `args` are the words after the command's name.
// `terminal_wants_colour`: what --color=auto means for standard output.
int run_finder_command(const FinderCommand& command, const std::vector<std::string>& args, std::istream& in,
                       std::ostream& out, std::ostream& err, bool terminal_wants_colour);

// A batch line's options, or its refusal thrown as UsageError.
OptionTexts batch_line_options(std::variant<OptionTexts, std::string> applied);

// The floor's answer, or the refusal it gives as a usage error (or, when
// nothing was found, as NothingFound).
template <class T>
T checked(std::variant<T, finder::FieldError> answer)
{
    if (auto* e = std::get_if<finder::FieldError>(&answer)) {
        if (e->nothing_found) throw NothingFound{std::move(e->message)};
        throw UsageError(e->message);
    }
    return std::get<T>(std::move(answer));
}

}  // namespace ohmweave::cli
