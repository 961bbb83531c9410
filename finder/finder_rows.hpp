#pragma once
// What the Finder window shows, computed without a toolkit: the texts of each
// row, each part's marking with its band colours, and the drawing of how the
// parts are wired, as shapes. The window only paints these.
//
// The forms hold the texts the user typed; reading them gives either the
// rows or the first bad field with the finder's message for it
// ("\"4x7\" is not a resistance").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "finder/divider.hpp"
#include "finder/exact.hpp"
#include "finder/network.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"

namespace ohmweave::finder {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a band of that name is painted in ("red" → 200, 0, 0); grey for an unknown name.
Rgb band_rgb(std::string_view colour);

// How one part is marked.
struct PartMark {
    std::string text;                  // "4.7 kΩ"
    std::string rkm;                   // "4K7"
    std::vector<std::string> bands;    // empty when the value has no colour code
    std::optional<std::string> eia96;  // "65B"
};

// A drawing on a grid of `width` × `height` units: wires, and resistors drawn
// as boxes from (x1, y1) to (x2, y2) on their axis, `part` naming R1 … R3 (0-based).
struct Shape {
    enum class Kind { Wire, Resistor } kind = Kind::Wire;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int part = -1;
};
struct Drawing {
    double width = 0, height = 0;
    std::vector<Shape> shapes;
};

// How the parts of a topology are wired, R1 … R3 left to right and top to bottom.
Drawing wiring(Topology t);

// One cell of a table: its text (what is copied), and what is drawn for it.
struct Cell {
    std::string text;
    std::vector<PartMark> parts;     // drawn as bands and letter codes
    std::optional<Drawing> drawing;  // drawn as the wiring
};

struct Table {
    std::vector<std::string> headers;
    std::vector<std::vector<Cell>> rows;
};

// The rows as text: one line per row, cells apart by tabs; with the headers first when asked.
std::string table_text(const Table& table, const std::vector<int>& rows, bool headers);
// The table as CSV (RFC 4180 quoting), headers first.
std::string table_csv(const Table& table);

enum class Field { Target, Series, Stock, Min, Max, Exclude, Ratio, Vin, Vout, Vref, Total, MinTotal, MaxTotal, Value };

struct FieldError {
    Field field;
    std::string message;
};

// The candidate values: a series name or a stock file path (the stock wins when given).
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

struct NetworkForm {
    std::string target;
    CandidateForm candidates;
    int parts = 3;
    int top = 10;
};

struct NetworkView {
    std::string summary;            // "E24, 1 Ω … 10 MΩ (169 values), tolerance ±5 %"
    std::vector<std::string> best;  // "2 parts  R1+R2  4.3 kΩ, 390 Ω = 4.69 kΩ  −0.2128 %"
    Table table;                    // Wiring, Parts, Total, Error, Worst case
    FindResult found;               // the search's own answer
    std::vector<Exact> values;
};

// Keeps the search set up for the last candidate set, so typing costs only the search.
class NetworkViewer {
public:
    std::variant<NetworkView, FieldError> view(const NetworkForm& form);

private:
    std::optional<NetworkFinder> finder_;
};

struct DividerForm {
    enum class Way { Ratio, VinVout, VrefVout } way = Way::Ratio;
    std::string ratio, vin, vout, vref;
    CandidateForm candidates;
    int parts_per_leg = 1;
    std::string total = "10k", min_total = "1k", max_total = "1M";
    int top = 10;
};

struct DividerView {
    std::string summary;
    Table table;  // R1, R2, Ratio, Error, Vout, Current, Worst-case Vout (or ratio without a voltage)
    std::vector<Divider> found;
    std::vector<Exact> values;
};

class DividerViewer {
public:
    std::variant<DividerView, FieldError> view(const DividerForm& form);

private:
    std::optional<DividerFinder> finder_;
};

// The colour code of one value: typed value → marking.
struct ValueMarking {
    PartMark mark;         // bands for the series' digits and tolerance
    std::string standard;  // "E24, E48 …" or the nearest values
};
std::variant<ValueMarking, FieldError> value_marking(const std::string& text, Series series,
                                                     const std::string& tolerance);

// Bands → value: 3 or 4 … colour names (digits, multiplier, tolerance); 4 bands
// have two digits, 5 bands three. Nothing when a colour cannot stand where it is.
struct BandReading {
    Exact ohms;
    Exact tolerance_percent;
    std::string text;      // "4.7 kΩ ±5 %"
    std::string standard;  // "in E24" or "not standard; nearest E24 4.7 kΩ, E96 4.64 kΩ, E192 4.7 kΩ"
};
std::optional<BandReading> read_bands(const std::vector<std::string>& bands);

// The colours a band position may take, in the order a picker lists them.
const std::vector<std::string>& digit_colours();
const std::vector<std::string>& multiplier_colours();
const std::vector<std::string>& tolerance_colour_names();

}  // namespace ohmweave::finder
