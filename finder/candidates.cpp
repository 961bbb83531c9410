#include "finder/candidates.hpp"

#include <algorithm>
#include <fstream>

#include "finder/value_text.hpp"

namespace ohmweave::finder {

std::vector<Exact> series_values(Series series, const Exact& min, const Exact& max)
{
    std::vector<Exact> values;
    // Decades far enough out to cover 1 mΩ … 1 TΩ with two- and three-digit bases.
    for (int exponent = -6; exponent <= 12; ++exponent) {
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
        const auto c = static_cast<unsigned char>(text[i]);
        // Keep well-formed multi-byte UTF-8 sequences, escape everything else.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = length > 0 && i + length <= text.size() && !(length == 1 && (c < 0x20 || c == 0x7F || c == '"'));
        for (std::size_t j = 1; ok && j < length; ++j) ok = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
        if (ok) {
            out.append(text, i, length);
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

std::vector<Exact> read_stock(std::istream& in, const std::string& name)
{
    std::vector<Exact> values;
    std::string line;
    std::size_t total = 0;
    for (std::size_t number = 1;; ++number) {
        line.clear();
        // Read by hand so that one endless line cannot grow without bound.
        bool any = false;
        for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (++total > kMaxStockBytes)
                throw UsageError(name + ": stock file larger than " + std::to_string(kMaxStockBytes) + " bytes");
            if (c == '\n') break;
            if (line.size() <= kMaxStockLineBytes) line += char(c);
        }
        if (!any) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string text = line.substr(0, line.find('#'));
        if (trimmed(text).empty()) continue;
        const auto value = line.size() > kMaxStockLineBytes ? ResistanceReading{std::nullopt, Refusal::TooLong}
                                                            : read_resistance_or_refusal(text);
        if (!value)
            throw UsageError(name + ":" + std::to_string(number) + ": " +
                             not_a_resistance(printable(std::string(trimmed(text))), value.refusal));
        values.push_back(*value);
    }
    if (in.bad()) throw UsageError(name + ": cannot read the stock file");
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<Exact> read_stock_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(printable(path) + ": cannot open the stock file");
    return read_stock(in, printable(path));
}

std::vector<Exact> select(std::vector<Exact> values, const Exact& min, const Exact& max,
                          const std::vector<Exact>& excluded)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<Exact> kept;
    for (auto& v : values)
        if (v >= min && v <= max && std::find(excluded.begin(), excluded.end(), v) == excluded.end())
            kept.push_back(std::move(v));
    return kept;
}

}  // namespace ohmweave::finder
