#pragma once
// The candidate values of a search: a series over a range, or a stock list,
// less the excluded values. Always ascending and without repeats.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "finder/exact.hpp"
#include "finder/input_error.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

// Stock files are read up to these bounds; beyond them the file is refused.
inline constexpr std::size_t kMaxStockBytes = 1 << 20;
inline constexpr std::size_t kMaxStockLineBytes = 200;

struct Candidates {
    std::optional<Series> series;  // nothing: a stock list
    std::vector<Exact> values;     // ascending, unique
};

// Every value of the series, in every decade, from min to max inclusive.
std::vector<Exact> series_values(Series series, const Exact& min, const Exact& max);

// One value of a stock file, with what its lines say about it.
struct StockItem {
    Exact value;
    Quantity quantity = kUnlimited;  // at most this many in one network or divider
    Exact fee{0};                    // what using this value at all costs
    std::string label;               // one word, shown and never interpreted; empty if none

    friend bool operator==(const StockItem&, const StockItem&) = default;
};

// A stock file: its values, ascending and each once, and notes for the user
// about lines that were skipped (`parts.txt:4: "0R" is a jumper (zero ohms), skipped`).
struct Stock {
    std::vector<StockItem> items;
    std::vector<std::string> notes;
};

// A stock file has one resistance text per line; blank lines and # comments
// are ignored. After the value a line may carry, separated by blanks and in
// any order, a quantity `x4` (a whole number ≥ 1), a fee `$3` or `$0.5`
// (≥ 0), and one label word: `10k basic`, `24.9k extended $3`, `4k7 x2`.
// A value's text may hold blanks itself (`4.7 kΩ`): the value is the longest
// run of leading words that reads as one. A value listed twice is one value:
// its quantities add up (a line without one makes it unlimited), the larger
// fee counts and the first label stays. A zero value (`0`, `0R`) is a jumper:
// skipped with a note. `name` is used in messages and notes.
// Throws InputError naming the file and line for a bad line (a value that is
// not a resistance; a token that starts like a quantity or a fee but is not
// one: `x`, `x0`, `x-2`, `x1.5`, `$`, `$-1`; a second quantity, fee or label),
// and for a file beyond the bounds above.
Stock read_stock_items(std::istream& in, const std::string& name);

// Opens and reads a stock file; a file that cannot be read is a InputError.
Stock read_stock_items_file(const std::string& path);

// The values alone of read_stock_items and read_stock_items_file.
std::vector<Exact> read_stock(std::istream& in, const std::string& name);
std::vector<Exact> read_stock_file(const std::string& path);

// The items within [min, max] whose values are not excluded, in order.
std::vector<StockItem> select_items(std::vector<StockItem> items, const Exact& min, const Exact& max,
                                    const std::vector<Exact>& excluded);

// The items' values; their quantities, empty when none is limited (as the
// searches take them).
std::vector<Exact> values_of(const std::vector<StockItem>& items);
std::vector<Quantity> quantities_of(const std::vector<StockItem>& items);

// The values within [min, max] that are not excluded, ascending and unique.
std::vector<Exact> select(std::vector<Exact> values, const Exact& min, const Exact& max,
                          const std::vector<Exact>& excluded);

// A text safe to quote in a message: control and non-UTF-8 bytes as \xNN, at most 60 bytes.
std::string printable(const std::string& text);

}  // namespace ohmweave::finder
