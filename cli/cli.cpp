/*
 * Turns the program's argument words into an exit status. The words after a leading find, divide
 * or share go to that subcommand; anything else is parsed into Options, whose settings are laid
 * over a fresh MemoryWindow before one calculation is printed or a batch is run. Usage errors
 * travel as thrown Usage values and are caught in run_cli, before the tables are made or input is
 * read. The window's settings are the shared state: a single run uses them once, while a batch
 * rewrites them line by line.
 */
#include "cli/cli.hpp"

#include <cctype>
#include <clocale>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <variant>

#include "cli/batch.hpp"
#include "cli/batch_driver.hpp"
#include "cli/divide_command.hpp"
#include "cli/find_command.hpp"
#include "cli/share_command.hpp"
#include "cli/run.hpp"
#include "cli/separator.hpp"
#include "cli/spellings.hpp"
#include "cli/stream_io.hpp"
#include "cli/terminal_colour.hpp"
#include "finder_view/finder_json.hpp"

namespace ohmweave::cli {
namespace {

// Fixed text, not built from the word tables or from Settings, so a new word or a changed default
// has to be entered here by hand as well.
constexpr const char* kUsage =
    "Usage: ohmweave-cli [options] TARGET\n"
    "       ohmweave-cli --batch [--decimal-separator C]\n"
    "       ohmweave-cli find TARGET [options]   networks of up to four parts from E3 to E192\n"
    "                                            (see 'ohmweave-cli find --help')\n"
    "       ohmweave-cli divide --ratio X | --vin V --vout V | --vref V --vout V [options]\n"
    "                                            voltage dividers of one or two parts per leg\n"
    "                                            (see 'ohmweave-cli divide --help')\n"
    "       ohmweave-cli share FILE|- [options]  one set of values for a whole design, the\n"
    "                                            fewest (see 'ohmweave-cli share --help')\n"
    "\n"
    "Finds two standard resistor values whose parallel and whose series connection come\n"
    "nearest TARGET, and prints them with their combined values, errors and colour bands.\n"
    "\n"
    "Options:\n"
    "  --unit ohms|kilohms|megohms        unit of TARGET (default ohms)\n"
    "  --mode accuracy|nearest|fixed      highest accuracy (default); the two values nearest\n"
    "                                     each other within --error; one value fixed at --fixed\n"
    "  --series e12|e24                   preferred-value series (default e12)\n"
    "  --error TEXT                       allowed error in percent for --mode nearest (default 5)\n"
    "  --fixed TEXT                       the fixed value for --mode fixed (default 100)\n"
    "  --fixed-unit ohms|kilohms|megohms  unit of the fixed value (default ohms)\n"
    "  --bands 4|5                        colour code with 4 or 5 bands (default 4)\n"
    "  --decimal-separator C              decimal separator (default: the locale's)\n"
    "  --color auto|always|never          colour blocks beside the band names: auto (default)\n"
    "                                     when standard output is a terminal and NO_COLOR is\n"
    "                                     not set\n"
    "  --json                             print the result as one JSON object\n"
    "  --batch                            read JSON objects from standard input, one per line,\n"
    "                                     and write one result line for each\n"
    "  --help                             show this text\n"
    "\n"
    "Exit status: 0 results shown, 1 a message or failure ended the run (batch: a line was\n"
    "bad), 2 usage error, 3 standard input could not be read or standard output not written.\n";

using finder::line_of;  // one JSON line writer for every batch

constexpr const char* kProgram = "ohmweave-cli";
constexpr const char* kHint = "Try 'ohmweave-cli --help'.";

// Thrown for a bad command line. run_cli puts the program's name before the message and a full
// stop and kHint after it, so the message carries neither.
struct Usage {
    std::string message;
};

struct Options {
    Settings settings;  // its target is unused: see target
    // Empty when the option was not given; run_cli then takes the locale's separator.
    std::optional<std::string> separator;
    ColourChoice colour = ColourChoice::automatic;
    bool json = false;
    bool batch = false;
    bool help = false;
    // Absent and empty differ: an empty argument word counts as a given TARGET and does not lead
    // to "missing TARGET".
    std::optional<std::string> target;
};

// Looks the word up in one of the spelling tables and returns its number there; what the number
// means depends on the table. An unknown word throws, so callers get a listed value.
int choice(const std::string& option, const std::string& value, std::span<const Spelling> spellings)
{
    const auto chosen = value_of_word(spellings, value);
    if (!chosen) throw Usage{"invalid value '" + value + "' for " + option};
    return *chosen;
}

// A leading "-" followed by a digit, "." or "," is a negative number, not an option.
bool looks_like_number(const std::string& arg)
{
    // "-5", "-.5" and "-,5" pass, "-x" does not. The cast is needed because isdigit is undefined
    // for a negative char.
    return arg.size() > 1 && arg[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' || arg[1] == ',');
}

// Reads the words from left to right. A repeated option overwrites the earlier value, but a second
// TARGET is refused. Whether --batch and TARGET go together is left to run_cli, since that can be
// judged only after the last word.
Options parse(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // From here on each word is a TARGET, even one such as "--json". The inner loop uses up
        // the remaining words, so the outer one has to stop.
        if (arg == "--") {
            for (++i; i < args.size(); ++i) {
                if (o.target) throw Usage{"more than one TARGET"};
                o.target = args[i];
            }
            break;
        }
        if (arg.rfind("--", 0) != 0) {
            // A lone "-" passes as a TARGET because of the size test.
            if (arg.size() > 1 && arg[0] == '-' && !looks_like_number(arg)) throw Usage{"unknown option '" + arg + "'"};
            if (o.target) throw Usage{"more than one TARGET"};
            o.target = arg;
            continue;
        }
        std::optional<std::string> inline_value;
        // Splits at the first "=", so a value may itself contain one. "--fixed=" gives an empty
        // value, which still counts as given and does not take the next word.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            inline_value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (arg == "--json" || arg == "--batch" || arg == "--help") {
            if (inline_value) throw Usage{arg + " takes no value"};
            (arg == "--json" ? o.json : arg == "--batch" ? o.batch : o.help) = true;
            continue;
        }
        // Takes the text after "=" or else the next word, whatever that looks like: "--error
        // --json" makes "--json" the value. It moves i past the word it takes, so it must be
        // called once per option.
        const auto value = [&]() -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size()) throw Usage{"option " + arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--unit")
            o.settings.unit = choice(arg, value(), kUnitWords);
        else if (arg == "--fixed-unit")
            o.settings.fixed_unit = choice(arg, value(), kUnitWords);
        else if (arg == "--mode")
            o.settings.mode = std::uint8_t(choice(arg, value(), kModeWords));
        else if (arg == "--series")
            o.settings.e12 = choice(arg, value(), kSeriesWords) == 1;
        else if (arg == "--bands")
            o.settings.bands = choice(arg, value(), kBandWords);
        else if (arg == "--error")
            o.settings.allowed_error = value();
        else if (arg == "--fixed")
            o.settings.fixed = value();
        else if (arg == "--color") {
            // Kept in a variable because the message needs it too; a second call of value() could
            // take another word.
            const std::string text = value();
            const auto colour = parse_colour_choice(text);
            if (!colour) throw Usage{"invalid value '" + text + "' for --color"};
            o.colour = *colour;
        } else if (arg == "--decimal-separator") {
            o.separator = value();
            if (const auto problem = separator_problem(*o.separator)) throw Usage{arg + " " + *problem};
        } else
            throw Usage{"unknown option '" + arg + "'"};
    }
    return o;
}

// The window's state goes on from line to line: a line sets only the inputs
// it names, over what the lines before it set.
int run_batch(Calculation& c, MemoryWindow& window, std::istream& in, std::ostream& out, std::ostream& err)
{
    // The new settings are stored when apply_line accepts the line; a refused line returns before
    // that. They are stored ahead of run_once, so a line whose calculation throws still leaves its
    // inputs set for the next one.
    const auto answer = [&c, &window](const std::string& line) -> LineAnswer {
        auto applied = apply_line(line, window.settings);
        if (auto* bad = std::get_if<std::string>(&applied)) return BadLine{std::move(*bad)};
        window.settings = std::get<Settings>(std::move(applied));
        return json_text(run_once(c, window));
    };
    return drive_batch(answer, in, out, err);
}

// Prints the result to out and then the messages and the failure to err. With --json the object is
// written even when the run ended early, while the text form is left out then. An output that
// cannot be flushed outranks the other statuses, and the messages are not printed in that case.
int run_single(Calculation& c, MemoryWindow& window, bool json, bool colour, std::ostream& out, std::ostream& err)
{
    const RunResult r = run_once(c, window);
    const bool ended_early = r.failure || !r.messages.empty();
    if (json)
        out << json_text(r) << '\n';
    else if (!ended_early)
        out << to_text(r, colour);
    if (!flushed(out, err, kProgram)) return kExitInputOutput;
    for (const auto& m : r.messages) err << m << '\n';
    if (r.failure) err << *r.failure << '\n';
    return ended_early ? 1 : 0;
}

}  // namespace

// Switches LC_NUMERIC to the user's locale, reads the decimal point and switches back. setlocale
// acts on the whole process, so this belongs before any other thread that depends on the locale.
std::string locale_decimal_separator()
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the string it points to.
    const std::string saved = previous ? previous : "C";
    std::string separator = ".";
    // When the environment names a locale that is not installed, setlocale returns null and
    // changes nothing, and the separator stays ".".
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        if (point && *point) separator = point;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return separator;
}

int run_cli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            const std::string& locale_separator, bool terminal_wants_colour)
{
    // A subcommand counts only as the first word: in "--json find" the word "find" is a TARGET.
    if (!args.empty() && args[0] == "find")
        return run_find({args.begin() + 1, args.end()}, in, out, err, terminal_wants_colour);
    if (!args.empty() && args[0] == "divide")
        return run_divide({args.begin() + 1, args.end()}, in, out, err, terminal_wants_colour);
    if (!args.empty() && args[0] == "share")
        return run_share({args.begin() + 1, args.end()}, in, out, err, terminal_wants_colour);
    Options o;
    try {
        o = parse(args);
        // Tested before the TARGET checks, so --help works alone. The whole line has been parsed
        // by then, so an unknown option beside it is still a usage error.
        if (o.help) {
            out << kUsage;
            return flushed(out, err, kProgram) ? 0 : kExitInputOutput;
        }
        if (o.batch && o.target) throw Usage{"--batch takes no TARGET"};
        if (!o.batch && !o.target) throw Usage{"missing TARGET"};
    } catch (const Usage& u) {
        err << "ohmweave-cli: " << u.message << ". " << kHint << '\n';
        return 2;
    }
    // The window right after its first activation, with the options applied.
    Calculation c;
    make_tables(c.tables);
    MemoryWindow window(o.separator.value_or(locale_separator));
    // Saved because the next line replaces the settings as a whole. With --batch there is no
    // TARGET, so the window's starting target is put back and holds until a line names another.
    const std::string start_target = window.settings.target;
    window.settings = o.settings;
    window.settings.target = o.target.value_or(start_target);
    if (o.batch) return run_batch(c, window, in, out, err);
    return run_single(c, window, o.json, colour_on(o.colour, terminal_wants_colour), out, err);
}

}  // namespace ohmweave::cli
