#include "cli/finder_options.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/terminal_colour.hpp"
#include "finder/marking.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::cli {
namespace {

using finder::Exact;
using finder::UsageError;

// Batch lines longer than this are refused before parsing.
constexpr std::size_t kMaxLineBytes = 1 << 16;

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
        for (const auto& e : entries)
            if (e.key == k) return fail("duplicate key \"" + finder::printable(k) + "\"");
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
    if (line.size() > kMaxLineBytes) return std::string("line longer than 65536 bytes");
    // The JSON reader takes a NUL byte for the end of the input, and would
    // never read what follows it.
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        return "not a JSON object: a NUL byte at byte " + std::to_string(nul);
    FlatObject handler;
    const bool ok = nlohmann::json::sax_parse(line, &handler, nlohmann::json::input_format_t::json, true, false);
    if (!ok) return handler.error.empty() ? std::string("not a JSON object") : handler.error;
    return std::move(handler.entries);
}

std::string range_text(const Exact& min, const Exact& max)
{
    return finder::value_text(min) + " \u2026 " + finder::value_text(max);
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
        const bool known = e.key == operand_key || (spec && spec->takes_value && name.find('_') == std::string::npos &&
                                                    e.key.find('-') == std::string::npos);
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

Exact resistance_option(const std::string& text)
{
    const auto value = finder::read_resistance_or_refusal(text);
    if (!value) throw UsageError(finder::not_a_resistance(finder::printable(text), value.refusal));
    return *value;
}

int whole_option(const OptionTexts& o, const std::string& name, int fallback, int low, int high)
{
    const auto text = last(o, name);
    if (!text) return fallback;
    const std::string_view s = finder::trimmed(*text);
    int value = 0;
    bool ok = !s.empty() && s.size() <= 9;
    for (char c : s) {
        ok = ok && c >= '0' && c <= '9';
        if (ok) value = value * 10 + (c - '0');
    }
    if (!ok || value < low || value > high)
        throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + finder::printable(*text) + "\"");
    return value;
}

finder::Candidates candidates_option(const OptionTexts& o)
{
    const auto series_text = last(o, "series");
    const auto stock = last(o, "stock");
    if (series_text && stock) throw UsageError("--stock and --series cannot be used together");
    const Exact min = resistance_option(last(o, "min").value_or("1"));
    const Exact max = resistance_option(last(o, "max").value_or("10M"));
    if (min > max) throw UsageError("--min " + finder::value_text(min) + " is above --max " + finder::value_text(max));
    std::vector<Exact> excluded;
    if (const auto it = o.find("exclude"); it != o.end())
        for (const auto& t : it->second) excluded.push_back(resistance_option(t));
    finder::Candidates c;
    std::vector<Exact> values;
    if (stock) {
        values = finder::read_stock_file(*stock);
    } else {
        c.series = finder::series_from_name(series_text.value_or("E24"));
        if (!c.series)
            throw UsageError("unknown series \"" + finder::printable(*series_text) +
                             "\" (E3, E6, E12, E24, E48, E96 or E192)");
        values = finder::series_values(*c.series, min, max);
    }
    c.values = finder::select(std::move(values), min, max, excluded);
    return c;
}

std::string candidates_text(const OptionTexts& o)
{
    const auto min = finder::read_resistance(last(o, "min").value_or("1"));
    const auto max = finder::read_resistance(last(o, "max").value_or("10M"));
    const std::string range = min && max ? range_text(*min, *max) : "";
    if (const auto stock = last(o, "stock")) return "stock " + finder::printable(*stock) + ", " + range;
    const auto series = finder::series_from_name(last(o, "series").value_or("E24"));
    return (series ? finder::series_name(*series) : "?") + ", " + range;
}

Exact tolerance_option(const OptionTexts& o, const finder::Candidates& c)
{
    const auto text = last(o, "tolerance");
    if (!text) return finder::default_tolerance(c.series);
    const auto t = finder::read_tolerance(*text);
    if (!t)
        throw UsageError("--tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not \"" +
                         finder::printable(*text) + "\"");
    return *t;
}

}  // namespace ohmweave::cli
