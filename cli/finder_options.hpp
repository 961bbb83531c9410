#pragma once
// Options of the Finder's commands (find, divide), shared by their command
// lines and their batch lines.
//
// Options are kept as texts under their long names ("series", "min",
// "exclude", …) and read into exact values only when a run needs them, so
// a batch line can override any of them and the same checks apply to both.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "finder_view/field.hpp"

namespace ohmweave::cli {

// A usage error of the Finder's commands: the message says which option or
// operand was wrong and why.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;         // without dashes; the batch key has "_" for "-"
    bool takes_value = true;  // false: a flag such as --json
    bool repeatable = false;  // --exclude: every value kept
    bool batch_flag = false;  // a flag a batch line may give: "true" or "false" (--must-fit)
};

// Every option's texts, by name; a flag holds "true".
using OptionTexts = std::map<std::string, std::vector<std::string>>;

struct CommandLine {
    OptionTexts options;
    std::vector<std::string> operands;
};

// Reads "--name value", "--name=value" and operands (a "-" followed by a digit
// is an operand, "--" ends the options). Throws UsageError.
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
// what "auto" means for standard output. Throws UsageError for a bad value.
bool take_colour_option(OptionTexts& o, bool terminal_wants_colour);

// The texts of the Finder's fields (finder_view/field.hpp), from the options
// that give them: each option gives the field of its name.
finder::FieldTexts field_texts(const OptionTexts& o);

// A field as the command line calls it in messages: "--min", "--max-total", "TARGET".
std::string option_name(finder::Field field);

}  // namespace ohmweave::cli
