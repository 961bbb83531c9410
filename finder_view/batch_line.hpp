#pragma once
// The options of the Finder's commands (find, divide) and the reading of one
// line of their batches: a JSON object whose keys are the options' names.
// Every face that answers batch lines (the command line, the web page) reads
// them here, so that a line means the same everywhere.
//
// Options are kept as texts under their long names ("series", "min",
// "exclude", …) and read into exact values only when a run needs them, so
// a batch line can override any of them and the same checks apply to both.

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "finder_view/field.hpp"

namespace ohmweave::finder {

struct OptionSpec {
    std::string name;         // without dashes; the batch key has "_" for "-"
    bool takes_value = true;  // false: a flag such as --json
    bool repeatable = false;  // --exclude: every value kept
    // A flag a batch line may give, as "true" or "false" ("1", "0", "yes",
    // "no"), read by the field's own reader: --must-fit, --matched.
    bool batch_flag = false;
};

// Every option's texts, by name; a flag holds "true".
using OptionTexts = std::map<std::string, std::vector<std::string>>;

// The option of that name, or nothing.
const OptionSpec* find_spec(const std::vector<OptionSpec>& specs, const std::string& name);

// Every option of find and of divide, those of yield and drift and --plot
// among them.
const std::vector<OptionSpec>& find_options();
const std::vector<OptionSpec>& divide_options();

// A batch line may hold this many bytes (its line feed not counted); a longer
// one is refused with line_too_long(), and a reader needs to keep only one
// byte more.
inline constexpr std::size_t kMaxBatchLineBytes = std::size_t{1} << 20;
// "line longer than 1048576 bytes"
std::string line_too_long();

// One batch line: a JSON object whose keys are option names ("_" for "-") or
// `operand_key`, whose values are strings or numbers (a list for a repeatable
// option), applied over `defaults`. Returns the message for a bad line.
std::variant<OptionTexts, std::string> apply_batch_line(const std::string& line, const OptionTexts& defaults,
                                                        const std::vector<OptionSpec>& specs,
                                                        const std::string& operand_key);

// A line of find's batch (operand "target") or divide's (operand "ratio")
// over the command line's options. A divide line that gives the ratio in any
// way (ratio, vin, vout, vref) replaces every way the defaults give. "plot"
// is no key of a line: one picture cannot stand for many lines.
std::variant<OptionTexts, std::string> find_line_options(const std::string& line, const OptionTexts& defaults);
std::variant<OptionTexts, std::string> divide_line_options(const std::string& line, const OptionTexts& defaults);

// The texts of the Finder's fields (finder_view/field.hpp), from the options
// that give them: each option gives the field of its name.
FieldTexts field_texts(const OptionTexts& o);

// A field as the command line calls it in messages: "--min", "--max-total", "TARGET".
std::string option_name(Field field);

// The key a batch line gives a field under: "min", "max_total", "target".
std::string batch_key(Field field);

}  // namespace ohmweave::finder
