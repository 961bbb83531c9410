/*
 * Turns command-line words into option texts by long name plus a list of operands, and answers the
 * simple questions asked of them. Values stay unread text here, except for --color, which
 * take_colour_option interprets and removes. Whatever doesn't fit the given specs is thrown as
 * UsageError.
 */
#include "cli/finder_options.hpp"

#include <algorithm>
#include <cctype>

#include "cli/terminal_colour.hpp"
#include "finder/candidates.hpp"

namespace ohmweave::cli {
namespace {

// Lets "-5", "-.5" and "-,5" through as operands, where "-x" is refused as an unknown option.
bool looks_like_number(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' || arg[1] == ',');
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs)
{
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--") {
            c.operands.insert(c.operands.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-' || looks_like_number(arg)) {
            c.operands.push_back(arg);
            continue;
        }
        if (arg.rfind("--", 0) != 0) throw UsageError("unknown option '" + finder::printable(arg) + "'");
        std::optional<std::string> inline_value;
        // Splits at the first '=', so "--a=b=c" has the value "b=c", and "--a=" has an empty value
        // rather than none.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            inline_value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const OptionSpec* spec = finder::find_spec(specs, arg.substr(2));
        if (!spec) throw UsageError("unknown option '" + finder::printable(arg) + "'");
        std::string value = "true";
        if (!spec->takes_value) {
            if (inline_value) throw UsageError(arg + " takes no value");
        } else if (inline_value) {
            value = *inline_value;
        } else {
            if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
            // The next word is taken whatever it looks like, so a value may itself start with a
            // dash.
            value = args[++i];
        }
        // A repeatable option collects its texts in order; for the others the last one given
        // replaces those before it.
        auto& texts = c.options[spec->name];
        if (!spec->repeatable) texts.clear();
        texts.push_back(value);
    }
    return c;
}

std::optional<std::string> last(const OptionTexts& o, const std::string& name)
{
    const auto it = o.find(name);
    if (it == o.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

bool take_colour_option(OptionTexts& o, bool terminal_wants_colour)
{
    // Relies on an entry never being empty when present, as parse_command_line leaves it, because
    // back() needs an element.
    const auto it = o.find("color");
    if (it == o.end()) return terminal_wants_colour;
    const auto choice = parse_colour_choice(it->second.back());
    if (!choice) throw UsageError("invalid value '" + finder::printable(it->second.back()) + "' for --color");
    o.erase(it);
    return colour_on(*choice, terminal_wants_colour);
}

bool flag(const OptionTexts& o, const std::string& name)
{
    return last(o, name).has_value();
}

}  // namespace ohmweave::cli
