/*
 * Turns one JSON line into a changed copy of the settings, or into a message saying what is wrong
 * with it. Each key is matched by name and its value checked by a helper; a helper that finds a
 * wrong value throws, and the throw is caught at the end of the same call and becomes the returned
 * message. Keys the line leaves out keep the values of the settings passed in.
 */
#include "cli/batch.hpp"

#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/json_line.hpp"
#include "cli/spellings.hpp"

namespace ohmweave::cli {
namespace {

using nlohmann::ordered_json;

// Not derived from std::exception, so a handler for that type would not catch it; apply_line does
// so by name.
struct Bad {
    std::string message;
};

[[noreturn]] void refuse(const std::string& key, const std::string& allowed, const ordered_json& value)
{
    throw Bad{shown_key(key) + " must be " + allowed + ", not " + shown_value(value)};
}

std::string string_of(const ordered_json& v, const std::string& key)
{
    // There is no conversion: a target of 125 without quotes is refused, "125" is taken.
    if (!v.is_string()) refuse(key, "a string", v);
    return v.get<std::string>();
}

// "a", "b" or "c"
std::string alternatives(const std::vector<std::string>& texts)
{
    // A single text stands alone, and two are joined by "or" without a comma.
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == texts.size() ? " or " : ", ") + texts[i];
    return out;
}

// One of the spellings: the option's word, the window's label, or (when
// numbers) the value itself as a JSON integer.
int choice_of(const ordered_json& v, const std::string& key, std::span<const Spelling> spellings, bool numbers)
{
    for (const Spelling& s : spellings) {
        // The type is tested first because get_ref throws on a value that is not a string. An
        // empty label means the spelling has none, so it must not match an empty string.
        if (v.is_string() && (v.get_ref<const std::string&>() == s.word ||
                              (!s.label.empty() && v.get_ref<const std::string&>() == s.label)))
            return s.value;
        // Integers only: 2 can match, 2.0 is a floating-point number in JSON and cannot.
        if (numbers && v.is_number_integer() && v.get<long long>() == s.value) return s.value;
    }
    // Reached only when nothing matched. Labels are accepted above but not listed in the message.
    std::vector<std::string> allowed;
    for (const Spelling& s : spellings) allowed.push_back(shown_key(std::string(s.word)));
    if (numbers)
        for (const Spelling& s : spellings) allowed.push_back(std::to_string(s.value));
    refuse(key, alternatives(allowed), v);
}

}  // namespace

std::variant<Settings, std::string> apply_line(std::string_view line, const Settings& settings)
{
    auto read = read_json_line(line);
    if (auto* bad = std::get_if<std::string>(&read)) return std::move(*bad);
    const auto& object = std::get<ordered_json>(read);
    // Keys are applied to a copy, so those read before a bad one are dropped with it.
    Settings s = settings;
    try {
        for (const auto& [key, value] : object.items()) {
            if (key == "target")
                s.target = string_of(value, key);
            else if (key == "unit")
                s.unit = choice_of(value, key, kUnitWords, false);
            else if (key == "mode")
                s.mode = std::uint8_t(choice_of(value, key, kModeWords, true));
            else if (key == "series")
                s.e12 = choice_of(value, key, kSeriesWords, false) == 1;
            else if (key == "error")
                s.allowed_error = string_of(value, key);
            else if (key == "fixed")
                s.fixed = string_of(value, key);
            else if (key == "fixed_unit")
                s.fixed_unit = choice_of(value, key, kUnitWords, false);
            else if (key == "bands")
                s.bands = choice_of(value, key, kBandWords, true);
            else
                throw Bad{"unknown key " + shown_key(key)};
        }
    } catch (const Bad& bad) {
        return bad.message;
    }
    return s;
}

}  // namespace ohmweave::cli
