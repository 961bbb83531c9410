#pragma once
// The candidate values of a search: a series over a range, or a stock list,
// less the excluded values. Always ascending and without repeats.

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

// A usage error: the message names what was wrong ("4x7" is not a resistance).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stock files are read up to these bounds; beyond them the file is refused.
inline constexpr std::size_t kMaxStockBytes = 1 << 20;
inline constexpr std::size_t kMaxStockLineBytes = 200;

struct Candidates {
    std::optional<Series> series;  // nothing: a stock list
    std::vector<Exact> values;     // ascending, unique
};

// Every value of the series, in every decade, from min to max inclusive.
std::vector<Exact> series_values(Series series, const Exact& min, const Exact& max);

// One resistance text per line; blank lines and # comments ignored, repeats
// counted once. `name` is used in messages:
// `parts.txt:3: "4x7" is not a resistance: an unknown letter between the digits`.
// Throws UsageError for a bad line or a file beyond the bounds above.
std::vector<Exact> read_stock(std::istream& in, const std::string& name);

// Opens and reads a stock file; a file that cannot be read is a UsageError.
std::vector<Exact> read_stock_file(const std::string& path);

// The values within [min, max] that are not excluded, ascending and unique.
std::vector<Exact> select(std::vector<Exact> values, const Exact& min, const Exact& max,
                          const std::vector<Exact>& excluded);

// A text safe to quote in a message: control and non-UTF-8 bytes as \xNN, at most 60 bytes.
std::string printable(const std::string& text);

}  // namespace ohmweave::finder
