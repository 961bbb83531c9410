#pragma once
// Options of the Finder's commands (find, divide), shared by their command
// lines and their batch lines.
//
// Options are kept as texts under their long names ("series", "min",
// "exclude", …) and read into exact values only when a run needs them, so
// a batch line can override any of them and the same checks apply to both.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "finder/candidates.hpp"
#include "finder/exact.hpp"

namespace ohmweave::cli {

struct OptionSpec {
    std::string name;         // without dashes; the batch key has "_" for "-"
    bool takes_value = true;  // false: a flag such as --json
    bool repeatable = false;  // --exclude: every value kept
};

// Every option's texts, by name; a flag holds "true".
using OptionTexts = std::map<std::string, std::vector<std::string>>;

struct CommandLine {
    OptionTexts options;
    std::vector<std::string> operands;
};

// Reads "--name value", "--name=value" and operands (a "-" followed by a digit
// is an operand, "--" ends the options). Throws finder::UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// One batch line: a JSON object whose keys are option names ("_" for "-") or
// `operand_key`, whose values are strings or numbers (a list for a repeatable
// option), applied over `defaults`. Returns the message for a bad line.
std::variant<OptionTexts, std::string> apply_batch_line(const std::string& line, const OptionTexts& defaults,
                                                        const std::vector<OptionSpec>& specs,
                                                        const std::string& operand_key);

// The last text given for an option, if any.
std::optional<std::string> last(const OptionTexts& o, const std::string& name);
bool flag(const OptionTexts& o, const std::string& name);

// Takes --color out of the options: whether the text output is coloured, given
// what "auto" means for standard output. Throws finder::UsageError for a bad value.
bool take_colour_option(OptionTexts& o, bool terminal_wants_colour);

// The readers below throw finder::UsageError with the message to show.
finder::Exact resistance_option(const std::string& text);
// A whole number from low to high: "--top must be a whole number from 1 to 1000".
int whole_option(const OptionTexts& o, const std::string& name, int fallback, int low, int high);

// The candidate values: --series (default E24) or --stock, --min, --max, --exclude.
finder::Candidates candidates_option(const OptionTexts& o);
// A description of the candidate set for messages and the text layout: "E24, 1 Ω … 10 MΩ".
std::string candidates_text(const OptionTexts& o);
// --tolerance, or the default of the series or stock list.
finder::Exact tolerance_option(const OptionTexts& o, const finder::Candidates& c);

}  // namespace ohmweave::cli
