/*
 * Reads the texts of single fields into exact values, flags and rankings, and throws a FieldError
 * for a text it refuses. A refusal is one of two kinds: the text is no such quantity at all, or it
 * is one but out of range. To tell them apart, a text that fails to read is tried again without
 * its minus sign. Callers pass in the face's own naming function, so that range messages call the
 * field what the user sees.
 */
#include "finder_view/field_readers.hpp"

#include <cctype>
#include <optional>
#include <string_view>

#include "finder/candidates.hpp"
#include "finder/unit_text.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {
namespace {

// A quantity of 0 or more in `unit`, or above 0 when zero is not allowed.
Exact quantity(const std::string& text, Field field, FieldNames names, TextReader read, const char* what,
               const std::string& unit, bool zero_allowed)
{
    const std::optional<Exact> value = read(text);
    // "-5" that the reader refuses is still a quantity, so it gets the range message below and not
    // "is not a".
    const bool below = !value && negative(text, read);
    if (!value && !below) throw FieldError{field, quoted(text) + " is not a " + what};
    // The order matters: when below is true, value is empty and must not be dereferenced.
    if (below || (!zero_allowed && sign(*value) == 0))
        throw FieldError{field, names(field) + " must be " +
                                    (zero_allowed ? "0 " + unit + " or more" : "above 0 " + unit) + ", not " +
                                    quoted(text)};
    return *value;
}

}  // namespace

// True when the text is a minus sign followed by something the reader accepts, so a lone "-" or a
// minus before nonsense depends on what the reader says of the rest.
bool negative(const std::string& text, TextReader read)
{
    const std::string_view s = trimmed(text);
    return !s.empty() && s.front() == '-' && read(s.substr(1));
}

std::string quoted(const std::string& text)
{
    return "\"" + printable(text) + "\"";
}

std::string lowered(std::string_view text)
{
    std::string s(trimmed(text));
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Exact resistance_field(const std::string& text, Field field)
{
    const auto value = read_resistance_or_refusal(text);
    if (!value) throw FieldError{field, not_a_resistance(printable(text), value.refusal)};
    return *value;
}

Exact voltage_field(const std::string& text, Field field, FieldNames names)
{
    const auto v = read_voltage(text);
    // Tested before the plain refusal, so that a negative voltage is told about the limit. Zero is
    // refused here as well.
    if ((!v && negative(text, read_voltage)) || (v && sign(*v) <= 0))
        throw FieldError{field, names(field) + " must be above 0 V, not " + quoted(text)};
    if (!v) throw FieldError{field, quoted(text) + " is not a voltage"};
    return *v;
}

Exact current_field(const std::string& text, Field field, FieldNames names, bool zero_allowed)
{
    return quantity(text, field, names, read_current, "current", "A", zero_allowed);
}

Exact power_field(const std::string& text, Field field, FieldNames names)
{
    return quantity(text, field, names, read_power, "power", "W", false);
}

// The two kinds differ at their ends: a Tolerance may be 0 but not 100, a Share may be 100 but not
// 0.
Exact percent_field(const std::string& text, Field field, FieldNames names, PercentKind kind)
{
    const auto p = read_percent(text);
    const bool below = !p && negative(text, read_percent);
    if (!p && !below) throw FieldError{field, quoted(text) + " is not a percentage"};
    // As in quantity(), below comes first because p is empty then.
    if (kind == PercentKind::Tolerance && (below || *p >= 100))
        throw FieldError{field, names(field) + " must be 0 % or more and below 100 %, not " + quoted(text)};
    if (kind == PercentKind::Share && (below || sign(*p) == 0 || *p > 100))
        throw FieldError{field, names(field) + " must be above 0 % and at most 100 %, not " + quoted(text)};
    return *p;
}

// A flag that is not given is false, but one given as an empty text is refused. Case and outer
// spaces do not matter: " YES " is true.
bool flag_field(const FieldTexts& texts, Field field, FieldNames names)
{
    const auto text = given(texts, field);
    if (!text) return false;
    const std::string s = lowered(*text);
    if (s == "true" || s == "1" || s == "yes") return true;
    if (s == "false" || s == "0" || s == "no") return false;
    throw FieldError{field, names(field) + " must be true or false, not " + quoted(*text)};
}

// Where margin is not allowed, the word falls through to the final error, whose list of choices
// leaves it out too.
Ranking ranking_field(const FieldTexts& texts, FieldNames names, bool margin_allowed)
{
    const auto text = given(texts, Field::Rank);
    if (!text) return Ranking::Error;
    // A form may give two (yield from one group, margin from another).
    if (texts.at(Field::Rank).size() > 1)
        throw FieldError{Field::Rank, names(Field::Rank) + " takes one ranking, not both yield and margin"};
    const std::string s = lowered(*text);
    if (s == "error") return Ranking::Error;
    if (s == "yield") return Ranking::Yield;
    if (s == "margin" && margin_allowed) return Ranking::Margin;
    throw FieldError{Field::Rank, names(Field::Rank) + " must be error" +
                                      (margin_allowed ? ", yield or margin" : " or yield") + ", not " + quoted(*text)};
}

}  // namespace ohmweave::finder
