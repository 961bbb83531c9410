#pragma once
// The strict reading of one batch line: the whole line must be one JSON
// object, within bounds of length and nesting, with no key twice in any
// object. Every batch of the command-line program reads its lines here.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "finder_view/batch_line.hpp"

namespace ohmweave::cli {

// One line may hold this many bytes (its line feed not counted), as every
// batch line of every face; a longer one is answered with
// finder::line_too_long(), and a reader needs to keep only one byte more.
inline constexpr std::size_t kMaxJsonLineBytes = finder::kMaxBatchLineBytes;
// Arrays and objects may be nested this deep, the line's own object counting.
inline constexpr int kMaxJsonDepth = 32;
// One object may hold this many keys: finding a repeated key, and the
// object's own insertion, cost time in the square of the count.
inline constexpr std::size_t kMaxJsonKeys = 256;

// The object, its keys in the order of the line, or a message naming what is
// wrong (and where, as a 1-based byte position).
std::variant<nlohmann::ordered_json, std::string> read_json_line(std::string_view line);

// A key as an error message shows it: quoted and escaped, as in JSON.
std::string shown_key(const std::string& key);

// A value as an error message shows it: its JSON text, cut short after about
// forty bytes.
std::string shown_value(const nlohmann::ordered_json& value);

}  // namespace ohmweave::cli
