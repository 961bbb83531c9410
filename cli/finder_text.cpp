/*
 * Lays out the aligned text pieces of the output for people. Widths are counted in UTF-8
 * characters, and painted text is padded by the width of its plain form.
 */
#include "cli/finder_text.hpp"

#include <algorithm>

#include "cli/terminal_colour.hpp"
#include "finder_view/colour_code.hpp"

namespace ohmweave::cli {

using finder::Exact;

namespace {

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so the two bytes of Ω count as one column.
std::size_t columns_of(const std::string& s)
{
    std::size_t columns = 0;
    for (char c : s) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

}  // namespace

std::string padded(const std::string& s, std::size_t width)
{
    const std::size_t columns = columns_of(s);
    return columns >= width ? s + " " : s + std::string(width - columns, ' ');
}

std::size_t column_width(std::size_t least, const std::vector<std::string>& texts)
{
    std::size_t width = least;
    for (const auto& t : texts) width = std::max(width, columns_of(t) + 2);
    return width;
}

std::string marking_text(const Exact& ohms, const finder::Marking& marking, bool colour)
{
    const finder::PartMark m = finder::part_mark(ohms, marking.series, marking.tolerance_percent);
    std::string colours;  // plain names: they decide the padding
    std::string shown;
    for (const auto& b : m.bands) {
        colours += (colours.empty() ? "" : " ") + b;
        shown += (shown.empty() ? "" : " ") + painted_band(b, colour);
    }
    if (m.bands.empty()) colours = shown = "(no colour code)";
    // Just the blanks that padding adds to the plain names: "yellow blue yellow brown brown" fills
    // 30 of 42 columns, so 12 follow. Measuring the painted text would count its colour codes too.
    const std::string blanks = m.eia96 ? padded(colours, 42).substr(colours.size()) : "";
    return padded(m.text, 11) + padded(m.rkm, 8) + shown + (m.eia96 ? blanks + "EIA-96 " + *m.eia96 : "");
}

}  // namespace ohmweave::cli
