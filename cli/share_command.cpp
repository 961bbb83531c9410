/*
 * Implements the share command: it reads a file of targets, has the finder choose values for all
 * of them together, and prints the choice as text or JSON. run_share hands run_finder_command the
 * usage text, the option table and three callbacks. take_operands turns the single operand into a
 * "file" option, which the show callback later reads back to load the targets. Bad input found on
 * the way becomes a UsageError, while targets that cannot be met are reported by a NothingFound
 * thrown after the result is printed.
 */
#include "cli/share_command.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>

#include "cli/finder_command.hpp"
#include "cli/finder_options.hpp"
#include "cli/finder_text.hpp"
#include "finder/marking.hpp"
#include "finder/share.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/share_json.hpp"
#include "finder_view/share_rows.hpp"

namespace ohmweave::cli {
namespace {

// The option names, defaults and exit statuses here are plain text, tied to nothing in the code. A
// new option needs an entry in specs() as well as a line here, and a changed default has to be
// changed here by hand.
constexpr const char* kUsage =
    "Usage: ohmweave-cli share FILE|- [options]\n"
    "\n"
    "Finds a network or divider for every target of a design that together use the\n"
    "fewest distinct values, and proves it: least total fee of the values used, then\n"
    "fewest distinct values, then fewest resistors, then least error.\n"
    "\n"
    "FILE (- for standard input) has one target a line, # comments and blank lines\n"
    "ignored; each NAME once:\n"
    "  NAME VALUE [±PCT]              a resistance: a network of up to --parts parts\n"
    "  NAME ratio R [±PCT]            a divider by ratio R2 / (R1 + R2)\n"
    "  NAME vin V vout V [±PCT]       a divider, ratio Vout / Vin\n"
    "  NAME vref V vout V [±PCT]      a divider, ratio Vref / Vout\n"
    "  A target is met within ±PCT % of what it wants (default --max-error).\n"
    "\n"
    "Options:\n"
    "  --series E3|E6|E12|E24|E48|E96|E192  candidate series (default E24)\n"
    "  --stock FILE             candidate values from FILE, one per line (# comments); a\n"
    "                           line may add a quantity x2, a fee $3 and a label\n"
    "  --min VALUE              smallest candidate value (default 1)\n"
    "  --max VALUE              largest candidate value (default 10M)\n"
    "  --exclude VALUE          leave VALUE out (repeatable)\n"
    "  --parts 1|2|3            resistors in a resistance's network (default 2)\n"
    "  --parts-per-leg 1|2      resistors in each divider leg (default 1)\n"
    "  --min-total VALUE        smallest divider total R1 + R2 (default 1k)\n"
    "  --max-total VALUE        largest divider total R1 + R2 (default 1M)\n"
    "  --max-error PCT          limit of a line without its own (default 1)\n"
    "  --time-limit S           seconds the solver may take (default 60); when they run\n"
    "                           out, the best choice found is shown, not proven optimal\n"
    "  --tolerance PCT          20, 10, 5, 2, 1, 0.5, 0.25, 0.1 or 0.05, for the marking\n"
    "                           (default by series; 1 for a stock file)\n"
    "  --color auto|always|never  colour blocks beside the band names (default auto: when\n"
    "                           standard output is a terminal and NO_COLOR is not set)\n"
    "  --json                   print the result as one JSON object\n"
    "  --help                   show this text\n"
    "\n"
    "Exit status: 0 every target met, 1 a target cannot be met (it is named, the others\n"
    "are still shown) or no candidate value, 2 usage error, 3 standard output not written.\n";

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The first flag is false for json and help, which take no value; the second is true
// for exclude, which may be repeated.
const std::vector<OptionSpec>& specs()
{
    static const std::vector<OptionSpec> s = {
        {"series"},    {"stock"},      {"min"},       {"max"},         {"exclude", true, true},
        {"parts"},     {"tolerance"},  {"min-total"}, {"max-total"},   {"parts-per-leg"},
        {"max-error"}, {"time-limit"}, {"color"},     {"json", false}, {"help", false},
    };
    return s;
}

void print_text(const finder::ShareRequest& r, const std::vector<finder::ShareTarget>& targets,
                const finder::ShareResult& result, bool colour, std::ostream& out)
{
    const finder::Marking marking = r.candidates.marking();
    const auto& values = r.candidates.candidates.values;
    out << finder::share_summary(targets, result, r.options) << '\n' << finder::share_reach(r) << "\n\n";
    out << "Values\n";
    // The result holds indices into r.candidates.items, not resistances, so fee and value are both
    // looked up through v.
    for (auto v : result.values)
        out << "  " << padded(finder::money_text(r.candidates.items[v].fee), 8)
            << marking_text(r.candidates.items[v].value, marking, colour) << '\n';
    // The name column is as wide as the longest name plus two spaces, and at least 4: with names
    // of 2 and 8 characters it is max(4, 4, 10), so 10.
    std::size_t width = 4;
    for (const auto& t : targets) width = std::max(width, t.name.size() + 2);
    out << "\nTargets\n";
    // choices runs parallel to targets: entry i answers target i and is empty when that target has
    // no choice.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& t = targets[i];
        const auto c = finder::choice_text(t, result.choices[i], values);
        out << "  " << padded(t.name, width) << padded(finder::wanted_text(t, r.options), 32);
        // Without a choice the value and error columns are left out altogether, so the wiring text
        // follows the wanted text directly.
        if (result.choices[i]) out << padded(c.value, 16) << padded(c.error, 12);
        out << c.wiring << '\n';
    }
}

std::vector<finder::ShareTarget> read_targets(const std::string& file, std::istream& in)
{
    try {
        // Standard input is the stream passed in by the caller, not std::cin, so the command can
        // be run on any stream.
        if (file == "-") return finder::read_share_targets(in, "standard input");
        std::ifstream f(file, std::ios::binary);
        if (!f) throw UsageError(finder::printable(file) + ": cannot open the target file");
        return finder::read_share_targets(f, finder::printable(file));
    } catch (const finder::InputError& e) {
        // The reader reports a bad line as InputError; it is rethrown as UsageError so that it
        // counts as a mistake in the command's input.
        throw UsageError(e.what());
    }
}

void take_operands(CommandLine& c)
{
    if (c.operands.empty()) throw UsageError("missing FILE (the targets, or - for standard input)");
    if (c.operands.size() > 1)
        throw UsageError("unexpected \"" + finder::printable(c.operands[1]) + "\" (give one target file)");
    // Stored under the key "file", which is not in specs(). The show callback dereferences last(o,
    // "file") without a test and depends on this entry being there.
    c.options["file"] = {c.operands.front()};
}

}  // namespace

int run_share(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              bool terminal_wants_colour)
{
    const auto show = [&in](const OptionTexts& o, bool json, bool colour, std::ostream& os) {
        // The options are read before the targets, so an error thrown for an option comes before
        // the file is opened or standard input is consumed.
        const auto r = checked(finder::read_share_request(field_texts(o), option_name));
        const auto targets = read_targets(*last(o, "file"), in);
        finder::ShareResult result;
        try {
            result = finder::share(targets, r.candidates.items, r.options);
        } catch (const finder::InputError& e) {
            throw UsageError(e.what());
        }
        if (json)
            os << finder::line_of(finder::share_json(r, targets, result)) << '\n';
        else
            print_text(r, targets, result, colour, os);
        // Thrown last on purpose: by now the whole result has gone to os, so the targets that were
        // met are shown even though the command reports the others as unmet.
        if (auto unmet = finder::unmet_text(targets, result); !unmet.empty()) throw NothingFound{std::move(unmet)};
    };
    // share has no batch option, so this callback hands the options back unchanged.
    const auto no_batch = [](const std::string&, const OptionTexts& o) { return o; };
    return run_finder_command({"share", kUsage, specs(), take_operands, no_batch, show}, args, in, out, err,
                              terminal_wants_colour);
}

}  // namespace ohmweave::cli
