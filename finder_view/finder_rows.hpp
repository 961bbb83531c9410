#pragma once
// What the Finder window shows, computed without a toolkit: the texts of each
// row, each part's marking with its band colours, and the drawing of how the
// parts are wired, as shapes. The window only paints these.
//
// The forms hold what a form's widgets hold; they are read as the texts of
// their fields (finder_view/field.hpp), by the readers every face uses, and
// give either the rows or the first bad field with its message
// ("\"4x7\" is not a resistance"), fields named as the form labels them.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "finder/bands.hpp"
#include "finder/divider.hpp"
#include "finder/exact.hpp"
#include "finder/network.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder_view/colour_code.hpp"
#include "finder_view/field.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/wiring.hpp"
#include "finder_view/yield_rows.hpp"
#include "finder_view/yield_table.hpp"

namespace ohmweave::finder {

// One cell of a table: its text (what is copied), and what is drawn for it.
struct Cell {
    std::string text;
    std::vector<PartMark> parts;     // drawn as bands and letter codes
    std::optional<Drawing> drawing;  // drawn as the wiring
    bool alert = false;              // in a row whose parts do not fit: drawn as a warning
};

struct Table {
    std::vector<std::string> headers;
    std::vector<std::vector<Cell>> rows;
};

// A cell of text alone.
Cell text_cell(std::string text);
// A cell of parts, drawn with their markings; its text "4K7 (yellow violet red gold), 2K2 (…)".
Cell marking_cell(const std::vector<Exact>& ohms, const Marking& marking);

// The rows as text: one line per row, cells apart by tabs; with the headers first when asked.
std::string table_text(const Table& table, const std::vector<int>& rows, bool headers);
// The table as CSV (RFC 4180 quoting), headers first.
std::string table_csv(const Table& table);

// The candidate values. A form always shows a series; a stock file path,
// when not empty, chooses the stock file instead, and the series is not
// read. (The command line, which can give both, is refused for it.)
struct CandidateForm {
    std::string series = "E24";
    std::string stock;  // empty: the series
    std::string min = "1", max = "10M";
    // Values to leave out, apart by semicolons ("4k7; 10k"): a comma is a
    // decimal point and a blank may stand before the unit, so neither can part
    // two values. Empty items (a trailing ";") are no value.
    std::string exclude;
    std::string tolerance;  // empty: the default of the series or stock
};

// The resistance texts of an exclude list, trimmed, empty items dropped.
std::vector<std::string> exclude_items(std::string_view text);

// Adds the candidate fields' texts: the stock file when one is given, else the series.
void add_candidate_texts(FieldTexts& texts, const CandidateForm& form);

struct NetworkForm {
    std::string target;
    CandidateForm candidates;
    int parts = 3;    // kept within 1 … kMaxParts
    int top = 10;     // kept within 1 … kMaxTop
    FieldTexts more;  // further fields (the ratings); an empty text is not given
    YieldForm yield;
};

FieldTexts field_texts(const NetworkForm& form);

struct NetworkView {
    std::string summary;            // "Target 4.7 kΩ, E24, 1 Ω … 10 MΩ (169 values), tolerance ±5 %"
    std::vector<std::string> best;  // "2 parts:  R1+R2  4.3 kΩ, 390 Ω  = 4.69 kΩ  −0.2128 %"
    Table table;                    // Wiring, Parts, Total, Error, Worst case
    FindResult found;               // the search's own answer
    std::vector<Exact> values;
    // A stock file's lines (finder_view/stock_summary.hpp).
    std::vector<std::string> stock;
    YieldRows yield;  // one for each row of the table when asked for; then Yield and Drift columns too
};

// Keeps the search set up for the last candidate set, so typing costs only the search.
class NetworkViewer {
public:
    std::variant<NetworkView, FieldError> view(const NetworkForm& form);

private:
    NetworkSearch search_;
};

struct DividerForm {
    // Which texts give the wanted ratio; the others are not read.
    enum class Way { Ratio, VinVout, VrefVout, Gain, InvertingGain } way = Way::Ratio;
    std::string ratio, vin, vout, vref, gain;
    CandidateForm candidates;
    int parts_per_leg = 1;  // kept within 1 … kMaxPartsPerLeg
    std::string total = "10k", min_total = "1k", max_total = "1M";
    int top = 10;     // kept within 1 … kMaxTop
    FieldTexts more;  // further fields (the requirements, the ratings); an empty text is not given
    YieldForm yield;
};

FieldTexts field_texts(const DividerForm& form);

struct DividerView {
    std::string summary;  // "Ratio 0.5, E24, 1 Ω … 10 MΩ (169 values), tolerance ±5 %"
    // R1, R2, Ratio, Error, Vout, Current, and the worst case: of Vout when
    // the ratio comes from voltages (finder_view/divider_outputs.hpp), else of
    // the ratio, whose Vout and Current are "—". Then, when asked for, the
    // guaranteed Vout, the margin and whether every part fits ("yes", or
    // "NO" for a row whose parts do not).
    Table table;
    std::vector<Divider> found;
    std::vector<Exact> values;
    // A stock file's lines (finder_view/stock_summary.hpp).
    std::vector<std::string> stock;
    YieldRows yield;  // as NetworkView's
};

class DividerViewer {
public:
    std::variant<DividerView, FieldError> view(const DividerForm& form);

private:
    DividerSearch search_;
};

}  // namespace ohmweave::finder
