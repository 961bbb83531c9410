/*
 * Reads one batch line into a JSON object or a message saying why it was refused. read_json_line
 * checks length and NUL bytes, then tries read_plain_object, a quick reader that gives up on
 * anything unusual without explaining itself. The general parser then starts again from the
 * beginning, with a callback that enforces depth, key count and unique keys. The remaining
 * functions word keys, values and types for messages.
 */
#include "cli/json_line.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace ohmweave::cli {
namespace {

using nlohmann::ordered_json;

constexpr std::size_t kShownValueBytes = 40;

struct Refused {
    std::string message;
};

// Compact, with non-ASCII characters left as they are. The replace handler matters for messages
// about bad input: by default dump throws on invalid UTF-8.
std::string dumped(const ordered_json& value)
{
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string with_article(std::string_view type)
{
    if (type == "null") return std::string(type);
    return (type == "array" || type == "object" ? "an " : "a ") + std::string(type);
}

// Exactly the four blanks JSON allows; std::isspace would also accept form feed and vertical tab.
bool is_json_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The common line, a flat object of plain strings and small integers, read
// without the general reader: what it gives is what the general reader
// gives for the same line. Anything else (escapes, bytes outside printable
// ASCII, other values, a repeated key, too many keys) is left to the
// general reader and its messages.
std::optional<ordered_json> read_plain_object(std::string_view line)
{
    std::size_t at = 0;
    const auto blanks = [&] {
        while (at < line.size() && is_json_blank(line[at])) ++at;
    };
    // Returns a view into the line and leaves `at` just past the closing quote. If it fails on the
    // first character `at` has not moved, so the caller can still try a number there; if it fails
    // later, `at` is on a byte that is no digit or minus, or at the end, and the caller gives up.
    const auto plain_string = [&]() -> std::optional<std::string_view> {
        if (at >= line.size() || line[at] != '"') return std::nullopt;
        const std::size_t begin = ++at;
        while (at < line.size() && line[at] != '"') {
            const auto c = static_cast<unsigned char>(line[at]);
            if (c < 0x20 || c > 0x7E || c == '\\') return std::nullopt;
            ++at;
        }
        if (at == line.size()) return std::nullopt;
        return line.substr(begin, at++ - begin);
    };
    blanks();
    if (at == line.size() || line[at++] != '{') return std::nullopt;
    ordered_json object = ordered_json::object();
    blanks();
    if (at < line.size() && line[at] == '}') {
        ++at;
    } else {
        for (;;) {
            blanks();
            const auto key = plain_string();
            // Giving up on a repeated or 257th key, rather than refusing it here, lets the general
            // reader word the message.
            if (!key || object.size() == kMaxJsonKeys || object.contains(*key)) return std::nullopt;
            blanks();
            if (at == line.size() || line[at++] != ':') return std::nullopt;
            blanks();
            if (const auto text = plain_string()) {
                object[std::string(*key)] = std::string(*text);
            } else if (at < line.size() && (line[at] == '-' || (line[at] >= '0' && line[at] <= '9'))) {
                // An integer of at most nine digits, no leading zero.
                const bool negative = line[at] == '-';
                const std::size_t digits = negative ? ++at : at;
                while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
                const std::size_t count = at - digits;
                // Nine digits cannot overflow the sum below. For "12.5" the count is 2 and the
                // scan stops at the '.', which then fails the test for '}' or ','.
                if (count == 0 || count > 9 || (line[digits] == '0' && count > 1)) return std::nullopt;
                long long value = 0;
                for (std::size_t k = digits; k < at; ++k) value = value * 10 + (line[k] - '0');
                // Negative numbers are stored signed and the rest unsigned, the types the general
                // parser also gives, so later type checks see no difference between the two
                // readers.
                if (negative)
                    object[std::string(*key)] = -value;
                else
                    object[std::string(*key)] = static_cast<unsigned long long>(value);
            } else {
                return std::nullopt;
            }
            blanks();
            if (at == line.size()) return std::nullopt;
            const char next = line[at++];
            if (next == '}') break;
            if (next != ',') return std::nullopt;
        }
    }
    blanks();
    if (at != line.size()) return std::nullopt;
    return object;
}

}  // namespace

std::string shown_key(const std::string& key)
{
    return dumped(ordered_json(key));
}

std::string shown_value(const ordered_json& value)
{
    std::string text = dumped(value);
    if (text.size() <= kShownValueBytes) return text;
    // text[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's first byte: a two-byte character at bytes 39 and 40 gives a cut of 39.
    std::size_t cut = kShownValueBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    text.resize(cut);
    return text + "...";
}

std::variant<ordered_json, std::string> read_json_line(std::string_view line)
{
    if (line.size() > kMaxJsonLineBytes) return finder::line_too_long();
    // The JSON reader takes a NUL byte for the end of its input and would not
    // look at the bytes after it.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        return "not a JSON object: NUL byte at byte " + std::to_string(nul + 1);

    if (auto plain = read_plain_object(line)) return std::move(*plain);

    // The keys seen so far in each open object; arrays hold an empty entry.
    std::vector<std::vector<std::string>> open;
    // Called by the parser at each event. Returning true keeps the element, while throwing Refused
    // abandons the parse at once, so an oversized or too deeply nested line is not read to its
    // end.
    const auto check = [&open](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
        using Event = ordered_json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // The parser counts the outermost value as depth 0, hence the + 1: level 32 is
            // accepted and level 33 refused.
            if (depth + 1 > kMaxJsonDepth)
                throw Refused{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
            open.emplace_back();
            break;
        case Event::object_end:
        case Event::array_end:
            if (!open.empty()) open.pop_back();
            break;
        case Event::key: {
            // A key arrives only inside an object whose start has pushed an entry, so back() is
            // that object's own list; the same key in a nested object is no repeat.
            auto& keys = open.back();
            const auto& key = parsed.get_ref<const std::string&>();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) throw Refused{"repeated key " + shown_key(key)};
            if (keys.size() == kMaxJsonKeys)
                throw Refused{"more than " + std::to_string(kMaxJsonKeys) + " keys in one object"};
            keys.push_back(key);
            break;
        }
        case Event::value: break;
        }
        return true;
    };
    ordered_json object;
    try {
        object = ordered_json::parse(line.begin(), line.end(), check);
    } catch (const Refused& refused) {
        return refused.message;
    } catch (const ordered_json::parse_error& e) {
        return "not a JSON object: syntax error at byte " + std::to_string(e.byte);
    } catch (const ordered_json::out_of_range&) {
        // Reached by a number such as 1e999, which is valid JSON syntax but has no finite double.
        return std::string("not a JSON object: a number beyond the range of a double");
    }
    // Valid JSON of another kind ends here: [1] is reported as "an array", 5 as "a number".
    if (!object.is_object()) return "not a JSON object: the line holds " + with_article(object.type_name());
    return object;
}

}  // namespace ohmweave::cli
