#include "cli/finder_options.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/terminal_colour.hpp"
#include "finder/candidates.hpp"

namespace ohmweave::cli {
namespace {

using finder::Field;

// Every option that gives a field of the Finder. A command's own options
// (its OptionSpec list) decide which of them it takes.
struct OptionField {
    const char* option;
    Field field;
};
constexpr std::array<OptionField, 33> kOptionFields = {{
    {"target", Field::Target},
    {"series", Field::Series},
    {"stock", Field::Stock},
    {"min", Field::Min},
    {"max", Field::Max},
    {"exclude", Field::Exclude},
    {"tolerance", Field::Tolerance},
    {"parts", Field::Parts},
    {"top", Field::Top},
    {"ratio", Field::Ratio},
    {"vin", Field::Vin},
    {"vout", Field::Vout},
    {"vref", Field::Vref},
    {"parts-per-leg", Field::PartsPerLeg},
    {"total", Field::Total},
    {"min-total", Field::MinTotal},
    {"max-total", Field::MaxTotal},
    {"gain", Field::Gain},
    {"inverting-gain", Field::InvertingGain},
    {"vref-tol", Field::VrefTolerance},
    {"ifb", Field::FeedbackCurrent},
    {"load", Field::Load},
    {"vin-tol", Field::VinTolerance},
    {"vout-min", Field::VoutMin},
    {"vout-max", Field::VoutMax},
    {"rank", Field::Rank},
    {"package", Field::Package},
    {"max-power", Field::MaxPower},
    {"max-volts", Field::MaxVolts},
    {"derate", Field::Derate},
    {"must-fit", Field::MustFit},
    {"across", Field::Across},
    {"through", Field::Through},
}};

const OptionSpec* find_spec(const std::vector<OptionSpec>& specs, const std::string& name)
{
    for (const auto& s : specs)
        if (s.name == name) return &s;
    return nullptr;
}

bool looks_like_number(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' || arg[1] == ',');
}

// A JSON object of scalars and lists of scalars, numbers kept as written.
// Refuses duplicate keys, nesting, and anything after the object.
struct FlatObject : nlohmann::json_sax<nlohmann::json> {
    struct Entry {
        std::string key;
        std::vector<std::string> texts;
        bool list = false;
    };
    std::vector<Entry> entries;
    std::set<std::string> keys;
    std::string error;
    int depth = 0;

    bool fail(std::string message)
    {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool value(std::string text)
    {
        if (depth == 0) return fail("not a JSON object");
        entries.back().texts.push_back(std::move(text));
        return true;
    }
    bool scalar_only()
    {
        return fail(depth == 0 ? "not a JSON object"
                               : "\"" + finder::printable(entries.back().key) + "\" must be a string or a number");
    }
    bool null() override { return scalar_only(); }
    bool boolean(bool) override { return scalar_only(); }
    bool number_integer(number_integer_t v) override { return value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return value(s); }
    bool string(string_t& s) override { return value(s); }
    bool binary(binary_t&) override { return scalar_only(); }
    bool start_object(std::size_t) override
    {
        if (depth != 0) return scalar_only();
        depth = 1;
        return true;
    }
    bool key(string_t& k) override
    {
        // Looked up, not searched: a line may hold a hundred thousand keys.
        if (!keys.insert(k).second) return fail("duplicate key \"" + finder::printable(k) + "\"");
        entries.push_back({k, {}, false});
        return true;
    }
    bool end_object() override
    {
        depth = 0;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (depth != 1) return scalar_only();
        depth = 2;
        entries.back().list = true;
        return true;
    }
    bool end_array() override
    {
        depth = 1;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return fail("not a JSON object");
    }
};

// The one place a batch line's JSON is read: keys in order, values as texts.
std::variant<std::vector<FlatObject::Entry>, std::string> read_flat_object(const std::string& line)
{
    // The JSON reader takes a NUL byte for the end of the input, and would
    // never read what follows it.
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        return "not a JSON object: a NUL byte at byte " + std::to_string(nul);
    FlatObject handler;
    const bool ok = nlohmann::json::sax_parse(line, &handler, nlohmann::json::input_format_t::json, true, false);
    if (!ok) return handler.error.empty() ? std::string("not a JSON object") : handler.error;
    return std::move(handler.entries);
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
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            inline_value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const OptionSpec* spec = find_spec(specs, arg.substr(2));
        if (!spec) throw UsageError("unknown option '" + finder::printable(arg) + "'");
        std::string value = "true";
        if (!spec->takes_value) {
            if (inline_value) throw UsageError(arg + " takes no value");
        } else if (inline_value) {
            value = *inline_value;
        } else {
            if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
            value = args[++i];
        }
        auto& texts = c.options[spec->name];
        if (!spec->repeatable) texts.clear();
        texts.push_back(value);
    }
    return c;
}

std::variant<OptionTexts, std::string> apply_batch_line(const std::string& line, const OptionTexts& defaults,
                                                        const std::vector<OptionSpec>& specs,
                                                        const std::string& operand_key)
{
    auto read = read_flat_object(line);
    if (auto* bad = std::get_if<std::string>(&read)) return *bad;
    OptionTexts o = defaults;
    for (auto& e : std::get<0>(read)) {
        std::string name = e.key;
        std::replace(name.begin(), name.end(), '_', '-');
        const OptionSpec* spec = e.key == operand_key ? nullptr : find_spec(specs, name);
        const bool known =
            e.key == operand_key || (spec && (spec->takes_value || spec->batch_flag) &&
                                     name.find('_') == std::string::npos && e.key.find('-') == std::string::npos);
        if (!known) return "unknown key \"" + finder::printable(e.key) + "\"";
        const bool repeatable = spec && spec->repeatable;
        if (e.list && !repeatable) return "\"" + e.key + "\" must be a string or a number";
        o[e.key == operand_key ? operand_key : spec->name] = std::move(e.texts);
    }
    return o;
}

std::optional<std::string> last(const OptionTexts& o, const std::string& name)
{
    const auto it = o.find(name);
    if (it == o.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

bool take_colour_option(OptionTexts& o, bool terminal_wants_colour)
{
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

finder::FieldTexts field_texts(const OptionTexts& o)
{
    finder::FieldTexts texts;
    for (const auto& f : kOptionFields)
        if (const auto it = o.find(f.option); it != o.end()) texts[f.field] = it->second;
    return texts;
}

std::string option_name(Field field)
{
    // TARGET is find's operand, the only field not given by an option of its name.
    if (field == Field::Target) return "TARGET";
    for (const auto& f : kOptionFields)
        if (f.field == field) return std::string("--") + f.option;
    return "?";
}

}  // namespace ohmweave::cli
