/*
 * Reads one JSON line of a batch into option texts, as if its keys had been given as options of
 * the command. A SAX handler collects keys and values as texts, apply_batch_line checks them
 * against the command's option list and lays them over the defaults, and field_texts hands the
 * result on by field. Failures travel as a message in the string side of a variant. The same table
 * of options and fields serves the way back, from a field to its option name or batch key.
 */
#include "finder_view/batch_line.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "finder/candidates.hpp"

namespace ohmweave::finder {
namespace {

// Every option that gives a field of the Finder. A command's own options
// (its OptionSpec list) decide which of them it takes.
struct OptionField {
    const char* option;
    Field field;
};
// The count must match the rows: too small does not compile, and too large leaves rows with a null
// name that the lookups below would read.
constexpr std::array<OptionField, 42> kOptionFields = {{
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
    {"max-error", Field::MaxError},
    {"time-limit", Field::TimeLimit},
    {"yield", Field::Yield},
    {"spec", Field::Spec},
    {"distribution", Field::Distribution},
    {"seed", Field::Seed},
    {"rank", Field::Rank},
    {"tcr", Field::Tcr},
    {"temp", Field::Temp},
    {"matched", Field::Matched},
    {"gain", Field::Gain},
    {"inverting-gain", Field::InvertingGain},
    {"vref-tol", Field::VrefTolerance},
    {"ifb", Field::FeedbackCurrent},
    {"load", Field::Load},
    {"vin-tol", Field::VinTolerance},
    {"vout-min", Field::VoutMin},
    {"vout-max", Field::VoutMax},
    {"package", Field::Package},
    {"max-power", Field::MaxPower},
    {"max-volts", Field::MaxVolts},
    {"derate", Field::Derate},
    {"must-fit", Field::MustFit},
    {"across", Field::Across},
    {"through", Field::Through},
}};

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
    // 0 outside the object, 1 inside it, 2 inside a list. Lists start only at 1 and objects only
    // at 0, which is what rules out nesting.
    int depth = 0;

    bool fail(std::string message)
    {
        // The first message is kept, and returning false makes the parser stop.
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool value(std::string text)
    {
        // Past this check an entry exists, since in an object a key comes before its value; back()
        // relies on that.
        if (depth == 0) return fail("not a JSON object");
        entries.back().texts.push_back(std::move(text));
        return true;
    }
    bool scalar_only()
    {
        return fail(depth == 0 ? "not a JSON object"
                               : "\"" + printable(entries.back().key) + "\" must be a string or a number");
    }
    bool null() override { return scalar_only(); }
    bool boolean(bool) override { return scalar_only(); }
    bool number_integer(number_integer_t v) override { return value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v)); }
    // Takes the number's source text, not the double, so that 0.1 is not rounded before it is read
    // exactly. Integers too large for 64 bits arrive here too.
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
        if (!keys.insert(k).second) return fail("duplicate key \"" + printable(k) + "\"");
        // Values that follow are added to this last entry. An empty list adds none, but the key
        // still counts as given.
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
    // The argument true makes the parser refuse anything after the object; false means that
    // comments are not accepted.
    const bool ok = nlohmann::json::sax_parse(line, &handler, nlohmann::json::input_format_t::json, true, false);
    if (!ok) return handler.error.empty() ? std::string("not a JSON object") : handler.error;
    return std::move(handler.entries);
}

// A command's own options, then those of the parts' ratings.
std::vector<OptionSpec> with_ratings_options(std::vector<OptionSpec> own)
{
    own.insert(own.end(), {
                              {"package"},
                              {"max-power"},
                              {"max-volts"},
                              {"derate"},
                              {"must-fit", false, false, true},
                          });
    return own;
}

// A command's own options (--rank among them: it also ranks by margin), then
// those of yield and drift, then --plot.
std::vector<OptionSpec> with_yield_options(std::vector<OptionSpec> own)
{
    own.insert(own.end(), {
                              {"yield"},
                              {"spec"},
                              {"distribution"},
                              {"seed"},
                              {"tcr"},
                              {"temp"},
                              {"matched", false, false, true},
                              {"plot"},
                          });
    return own;
}

// Every way a divider's ratio is given.
constexpr std::array<const char*, 6> kRatioKeys = {"ratio", "vin", "vout", "vref", "gain", "inverting-gain"};

// --plot writes one file: no line of a batch may ask for it.
std::variant<OptionTexts, std::string> without_plot(std::variant<OptionTexts, std::string> applied)
{
    // The shared option lists contain plot, so apply_batch_line lets it through and it has to be
    // caught here. The check sees the merged options, so a plot among the defaults is refused as
    // well.
    if (const auto* o = std::get_if<OptionTexts>(&applied); o && o->count("plot"))
        return std::string("unknown key \"plot\"");
    return applied;
}

}  // namespace

// Gives null for an unknown name. The pointer leads into specs and is good only while that vector
// lives unchanged.
const OptionSpec* find_spec(const std::vector<OptionSpec>& specs, const std::string& name)
{
    for (const auto& s : specs)
        if (s.name == name) return &s;
    return nullptr;
}

std::variant<OptionTexts, std::string> apply_batch_line(const std::string& line, const OptionTexts& defaults,
                                                        const std::vector<OptionSpec>& specs,
                                                        const std::string& operand_key)
{
    // Checked before parsing, so that an overlong line costs no more than this comparison.
    if (line.size() > kMaxBatchLineBytes) return line_too_long();
    auto read = read_flat_object(line);
    if (auto* bad = std::get_if<std::string>(&read)) return *bad;
    OptionTexts o = defaults;
    for (auto& e : std::get<0>(read)) {
        std::string name = e.key;
        // Keys are written with underscores, options with dashes: "min_total" is looked up as
        // "min-total".
        std::replace(name.begin(), name.end(), '_', '-');
        const OptionSpec* spec = e.key == operand_key ? nullptr : find_spec(specs, name);
        // A flag without a value is accepted only if marked for batch use, so "json" or "help" in
        // a line is an unknown key. A key written with a dash is refused too: otherwise
        // "min_total" and "min-total" would pass the duplicate check as two keys, and the later
        // would silently replace the earlier.
        const bool known =
            e.key == operand_key || (spec && (spec->takes_value || spec->batch_flag) &&
                                     name.find('_') == std::string::npos && e.key.find('-') == std::string::npos);
        if (!known) return "unknown key \"" + printable(e.key) + "\"";
        // The operand has no spec here and so never takes a list.
        const bool repeatable = spec && spec->repeatable;
        if (e.list && !repeatable) return "\"" + e.key + "\" must be a string or a number";
        // Replaces the default's texts as a whole rather than adding to them, so an empty list for
        // "exclude" clears the default exclusions.
        o[e.key == operand_key ? operand_key : spec->name] = std::move(e.texts);
    }
    return o;
}

// Options without a row in the table, such as json or color, are left out; fields not given get no
// entry.
FieldTexts field_texts(const OptionTexts& o)
{
    FieldTexts texts;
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

// Undoes the change from underscore to dash made in apply_batch_line: Field::MinTotal gives
// "min_total". A field without an option gives an empty text.
std::string batch_key(Field field)
{
    if (field == Field::Target) return "target";
    for (const auto& f : kOptionFields)
        if (f.field == field) {
            std::string key = f.option;
            std::replace(key.begin(), key.end(), '-', '_');
            return key;
        }
    return "";
}

std::string line_too_long()
{
    return "line longer than " + std::to_string(kMaxBatchLineBytes) + " bytes";
}

const std::vector<OptionSpec>& find_options()
{
    // Built once and kept for the whole run, so pointers from find_spec into it stay good. The
    // target is absent because apply_batch_line takes it as the operand key.
    static const std::vector<OptionSpec> s = with_yield_options(with_ratings_options({
        {"series"},
        {"stock"},
        {"min"},
        {"max"},
        {"exclude", true, true},
        {"parts"},
        {"top"},
        {"tolerance"},
        {"color"},
        {"json", false},
        {"batch", false},
        {"help", false},
        {"rank"},
        {"across"},
        {"through"},
    }));
    return s;
}

const std::vector<OptionSpec>& divide_options()
{
    // Here ratio is both an option and the operand key of a batch line; either way its text is
    // stored under "ratio".
    static const std::vector<OptionSpec> s = with_yield_options(with_ratings_options({
        {"ratio"},         {"vin"},         {"vout"},
        {"vref"},          {"series"},      {"stock"},
        {"min"},           {"max"},         {"exclude", true, true},
        {"parts-per-leg"}, {"total"},       {"min-total"},
        {"max-total"},     {"top"},         {"tolerance"},
        {"color"},         {"json", false}, {"batch", false},
        {"help", false},   {"gain"},        {"inverting-gain"},
        {"vin-tol"},       {"vref-tol"},    {"ifb"},
        {"load"},          {"vout-min"},    {"vout-max"},
        {"rank"},
    }));
    return s;
}

std::variant<OptionTexts, std::string> find_line_options(const std::string& line, const OptionTexts& defaults)
{
    return without_plot(apply_batch_line(line, defaults, find_options(), "target"));
}

// Reads the line twice. The first pass, without defaults, shows which keys the line itself gives;
// the second applies it to the defaults that remain. A faulty line yields no keys in the first
// pass, and its message comes from the second.
std::variant<OptionTexts, std::string> divide_line_options(const std::string& line, const OptionTexts& defaults)
{
    const auto own = apply_batch_line(line, {}, divide_options(), "ratio");
    const auto* keys = std::get_if<OptionTexts>(&own);
    const bool sets_ratio = keys && std::any_of(kRatioKeys.begin(), kRatioKeys.end(),
                                                [keys](const char* k) { return keys->count(k) != 0; });
    OptionTexts d = defaults;
    // One way of giving the ratio replaces the default way entirely, so that the two never mix.
    // With defaults vin 12 and vout 5, a line giving only "ratio" drops both; a line giving only
    // "vout" loses the default vin as well and must repeat it.
    if (sets_ratio)
        for (const char* k : kRatioKeys) d.erase(k);
    return without_plot(apply_batch_line(line, d, divide_options(), "ratio"));
}

}  // namespace ohmweave::finder
