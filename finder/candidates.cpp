/*
 * Builds lists of resistances, either by generating a series over a range or by reading stock
 * lines, and narrows them to bounds and exclusions. Stock text comes line by line from LineFile;
 * read_line splits each line into a value and its extras, and merged turns the collected lines
 * into one ascending item per value. A refused line throws out of the whole read, so a caller gets
 * a complete Stock or none. The readers that return bare values take the same path and drop the
 * rest.
 */
#include "finder/candidates.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <utility>

#include "finder/line_file.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {

std::vector<Exact> series_values(Series series, const Exact& min, const Exact& max)
{
    std::vector<Exact> values;
    // Decades far enough out to cover 1 mΩ … 1 TΩ with two- and three-digit bases.
    for (int exponent = -6; exponent <= 12; ++exponent) {
        // Digits 47 at exponent 2 give 4700. Nothing is sorted here: the result ascends only if
        // series_digits ascends and its bases span less than a decade.
        const Exact scale = power_of_ten(exponent);
        for (int digits : series_digits(series)) {
            Exact v = Exact(digits) * scale;
            if (v >= min && v <= max) values.push_back(std::move(v));
        }
    }
    return values;
}

std::string printable(const std::string& text)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < 60; ++i) {
        // Unsigned, because a negative char would break the range tests and the shifts, and would
        // index hex out of bounds.
        const auto c = static_cast<unsigned char>(text[i]);
        // Keep well-formed multi-byte UTF-8 sequences, escape everything else.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text fails here, before its continuation bytes are
        // looked at. The double quote is escaped because quoted_text puts the result between
        // quotes.
        bool ok = length > 0 && i + length <= text.size() && !(length == 1 && (c < 0x20 || c == 0x7F || c == '"'));
        for (std::size_t j = 1; ok && j < length; ++j) ok = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
        if (ok) {
            out.append(text, i, length);
            // The loop's own ++i steps over the last byte of the sequence.
            i += length - 1;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() >= 60) out += "...";
    return out;
}

namespace {

// The one place that turns a stock file away.
[[noreturn]] void refuse(const std::string& what)
{
    throw InputError(what);
}

std::string quoted_text(std::string_view text)
{
    return "\"" + printable(std::string(text)) + "\"";
}

// A line's words, split at blanks: where each starts and ends in the line.
std::vector<std::pair<std::size_t, std::size_t>> words(std::string_view line)
{
    // Offsets rather than copies, so that read_line can cut a run of several words out of the line
    // with its blanks intact. The end is one past the last character.
    std::vector<std::pair<std::size_t, std::size_t>> w;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        w.emplace_back(start, i);
    }
    return w;
}

// What one line says, and where it said it.
struct Line {
    StockItem item;
    bool limited = false;  // the line gave a quantity
    std::string jumper;    // the text of a zero value
};

// `x` and a whole number ≥ 1; a larger number than a Quantity holds is kept as the largest limit.
std::optional<Quantity> quantity_text(std::string_view word)
{
    if (word.size() < 2) return std::nullopt;
    std::uint64_t q = 0;
    for (const char c : word.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capped at each digit, so a long number stays at the limit while its remaining characters
        // are still checked. The cap is one below kUnlimited, so a written quantity never reads as
        // no limit.
        q = std::min<std::uint64_t>(q * 10 + std::uint64_t(c - '0'), kUnlimited - 1);
    }
    if (q == 0) return std::nullopt;
    return Quantity(q);
}

// `$` and a number ≥ 0.
std::optional<Exact> fee_text(std::string_view word)
{
    std::size_t pos = 1;
    auto fee = read_number(word, pos);
    // The number must use up the whole word; anything left after it makes the fee invalid.
    if (!fee || pos != word.size()) return std::nullopt;
    return fee;
}

bool starts_like_quantity(std::string_view word)
{
    // Reads word[0] unchecked, so the word must not be empty. `x-2` counts as a quantity and is
    // then refused, while `xtra` is left to be a label.
    return word[0] == 'x' &&
           (word.size() == 1 || std::string_view("0123456789+-.,").find(word[1]) != std::string_view::npos);
}

Line read_line(std::string_view text, const std::string& where)
{
    const auto w = words(text);
    const auto span = [&](std::size_t first, std::size_t last) {
        return text.substr(w[first].first, w[last].second - w[first].first);
    };
    Line line;
    // Counts the leading words tried as the value, longest run first, and ends as the index of the
    // first extra. In `4.7 kΩ x2` three words fail and two read as a value, so extras is 2. Trying
    // the shortest first could stop at `4.7` and take the unit for a label.
    std::size_t extras = w.size();
    for (; extras > 0; --extras) {
        const auto value_text = span(0, extras - 1);
        if (const auto v = read_resistance(value_text)) {
            line.item.value = *v;
            break;
        }
        if (is_zero_resistance(value_text)) {
            line.jumper = value_text;
            break;
        }
    }
    if (extras == 0)
        refuse(where +
               not_a_resistance(printable(std::string(trimmed(text))), read_resistance_or_refusal(text).refusal));
    // The extras of a jumper are checked too, so a bad quantity after a zero value still refuses
    // the file.
    bool fee = false;
    for (std::size_t i = extras; i < w.size(); ++i) {
        const auto word = span(i, i);
        if (starts_like_quantity(word)) {
            const auto q = quantity_text(word);
            if (!q)
                refuse(where + quoted_text(word) + " is not a quantity: write x and a whole number from 1, as in x4");
            if (line.limited) refuse(where + "more than one quantity");
            line.item.quantity = *q;
            line.limited = true;
        } else if (word[0] == '$') {
            const auto f = fee_text(word);
            if (!f) refuse(where + quoted_text(word) + " is not a fee: write $ and a number from 0, as in $3 or $0.5");
            if (fee) refuse(where + "more than one fee");
            line.item.fee = *f;
            fee = true;
        } else {
            if (!line.item.label.empty())
                refuse(where + "more than one label (" + quoted_text(line.item.label) + " and " + quoted_text(word) +
                       ")");
            line.item.label = std::string(word);
        }
    }
    return line;
}

// One item for each value, in ascending order, from lines in file order.
std::vector<StockItem> merged(std::vector<Line> lines)
{
    // Stable, so lines of equal value stay in file order and the first label given is the one
    // kept.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.item.value < b.item.value; });
    std::vector<StockItem> items;
    bool limited = false;
    for (auto& line : lines) {
        if (items.empty() || items.back().value != line.item.value) {
            items.push_back(std::move(line.item));
            limited = line.limited;
            continue;
        }
        StockItem& item = items.back();
        // One line without a quantity makes the value unlimited for good, whatever follows: x4 and
        // x2 give 6, but x4, no quantity, then x2 gives kUnlimited.
        limited = limited && line.limited;
        item.quantity = limited
                            ? std::min<std::uint64_t>(std::uint64_t(item.quantity) + line.item.quantity, kUnlimited - 1)
                            : kUnlimited;
        if (line.item.fee > item.fee) item.fee = line.item.fee;
        if (item.label.empty()) item.label = std::move(line.item.label);
    }
    return items;
}

}  // namespace

Stock read_stock_items(std::istream& in, const std::string& name)
{
    Stock stock;
    std::vector<Line> lines;
    LineFile file(in, name, "stock file", kMaxStockBytes, kMaxStockLineBytes);
    for (std::string text; file.next(text);) {
        const std::string where = file.where();
        // Tested before read_line, so an overlong line is refused for its length and never parsed.
        if (file.too_long()) refuse(where + not_a_resistance(printable(std::string(trimmed(text))), Refusal::TooLong));
        Line read = read_line(text, where);
        // The jumper text doubles as the flag: it covers at least one word when set. Such a line
        // must not reach merged, since its item holds no value read from the file.
        if (!read.jumper.empty())
            stock.notes.push_back(where + quoted_text(read.jumper) + " is a jumper (zero ohms), skipped");
        else
            lines.push_back(std::move(read));
    }
    stock.items = merged(std::move(lines));
    return stock;
}

Stock read_stock_items_file(const std::string& path)
{
    // Binary mode passes the bytes on without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse(printable(path) + ": cannot open the stock file");
    return read_stock_items(in, printable(path));
}

std::vector<Exact> read_stock(std::istream& in, const std::string& name)
{
    return values_of(read_stock_items(in, name).items);
}

std::vector<Exact> read_stock_file(const std::string& path)
{
    return values_of(read_stock_items_file(path).items);
}

std::vector<StockItem> select_items(std::vector<StockItem> items, const Exact& min, const Exact& max,
                                    const std::vector<Exact>& excluded)
{
    // Order is kept and nothing is sorted, so the result ascends only if the items did.
    std::erase_if(items, [&](const StockItem& item) {
        return item.value < min || item.value > max ||
               std::find(excluded.begin(), excluded.end(), item.value) != excluded.end();
    });
    return items;
}

std::vector<Exact> values_of(const std::vector<StockItem>& items)
{
    std::vector<Exact> values;
    values.reserve(items.size());
    for (const auto& item : items) values.push_back(item.value);
    return values;
}

std::vector<Quantity> quantities_of(const std::vector<StockItem>& items)
{
    std::vector<Quantity> quantities;
    quantities.reserve(items.size());
    for (const auto& item : items) quantities.push_back(item.quantity);
    // A non-empty result has one entry per item, in the same order, with kUnlimited for the items
    // that have no limit.
    if (std::all_of(quantities.begin(), quantities.end(), [](Quantity q) { return q == kUnlimited; }))
        quantities.clear();
    return quantities;
}

std::vector<Exact> select(std::vector<Exact> values, const Exact& min, const Exact& max,
                          const std::vector<Exact>& excluded)
{
    // Sorting must come first, because std::unique removes only neighbouring repeats.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<Exact> kept;
    for (auto& v : values)
        if (v >= min && v <= max && std::find(excluded.begin(), excluded.end(), v) == excluded.end())
            kept.push_back(std::move(v));
    return kept;
}

}  // namespace ohmweave::finder
