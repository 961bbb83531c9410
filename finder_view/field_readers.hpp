#pragma once
// Reading one field's text into a value, or throwing the FieldError that
// refuses it: the checks every request reader shares. A sign in front of an
// otherwise good text reads as a negative value, not as nonsense.
//
//   resistance_field   "4x7" → `"4x7" is not a resistance: …`
//   voltage_field      above 0 V: `Vin must be above 0 V, not "-12"`
//   current_field      `"x" is not a current`; `feedback current must be 0 A or more, not "-5nA"`
//   power_field        above 0 W: `max power must be above 0 W, not "0"`
//   percent_field      from `low` (0 or above it) to below 100 %, or up to 100 % included
//   flag_field         a flag given as text: true, 1 or yes; false, 0 or no (any case)
//   ranking_field      Rank: "error" (the default), "yield" or "margin", any case

#include <optional>
#include <string>
#include <string_view>

#include "finder/exact.hpp"
#include "finder_view/field.hpp"

namespace ohmweave::finder {

std::string quoted(const std::string& text);
// The text without blanks around it, in lower case.
std::string lowered(std::string_view text);

// Whether the text is a sign in front of a good text: a negative value.
using TextReader = std::optional<Exact> (*)(std::string_view);
bool negative(const std::string& text, TextReader read);

Exact resistance_field(const std::string& text, Field field);
Exact voltage_field(const std::string& text, Field field, FieldNames names);
Exact current_field(const std::string& text, Field field, FieldNames names, bool zero_allowed);
Exact power_field(const std::string& text, Field field, FieldNames names);

// A tolerance (0 ≤ p < 100) or a share (0 < p ≤ 100).
enum class PercentKind { Tolerance, Share };
Exact percent_field(const std::string& text, Field field, FieldNames names, PercentKind kind);

// A flag's field (MustFit, Matched): false when not given; otherwise its
// text, "true", "1" or "yes", or "false", "0" or "no" (any case), or
// `must fit must be true or false, not "maybe"`. The command line's flags
// give "true"; a batch line may give either.
bool flag_field(const FieldTexts& texts, Field field, FieldNames names);

// How rows are ranked: by the ranking itself (Rank not given, or "error"), by
// the yield of their samples, or by their margin in the Vout window (a
// divider's only: refused where `margin_allowed` is false).
enum class Ranking { Error, Yield, Margin };
Ranking ranking_field(const FieldTexts& texts, FieldNames names, bool margin_allowed);

}  // namespace ohmweave::finder
