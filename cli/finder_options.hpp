#pragma once
// Options of the Finder's commands (find, divide), shared by their command
// lines and their batch lines.
//
// Options are kept as texts under their long names ("series", "min",
// "exclude", …) and read into exact values only when a run needs them, so
// a batch line can override any of them and the same checks apply to both.

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "finder_view/batch_line.hpp"

namespace ohmweave::cli {

// A usage error of the Finder's commands: the message says which option or
// operand was wrong and why.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using finder::apply_batch_line;
using finder::field_texts;
using finder::option_name;
using finder::OptionSpec;
using finder::OptionTexts;

struct CommandLine {
    OptionTexts options;
    std::vector<std::string> operands;
};

// Reads "--name value", "--name=value" and operands (a "-" followed by a digit
// is an operand, "--" ends the options). Throws UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// The last text given for an option, if any.
std::optional<std::string> last(const OptionTexts& o, const std::string& name);
bool flag(const OptionTexts& o, const std::string& name);

// Takes --color out of the options: whether the text output is coloured, given
// what "auto" means for standard output. Throws UsageError for a bad value.
bool take_colour_option(OptionTexts& o, bool terminal_wants_colour);

}  // namespace ohmweave::cli
