/*
 * Turns the texts of a form into rows ready to paint: the network and divider views read the
 * fields, build the candidate values, run the search and format each hit into cells. Helpers throw
 * FieldError at the first bad field, and the two view methods catch it and return it as their
 * result. Each viewer keeps its finder between calls and rebuilds it when the candidate values
 * change, so calls on one viewer must not overlap. Marking a typed value and reading colour bands
 * share the text helpers and keep no state.
 */
#include "finder/finder_rows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "finder/candidates.hpp"
#include "finder/finder_json.hpp"
#include "finder/marking.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {
namespace {

// band_rgb compares names by exact text, so a colour in the lists below needs an entry spelled the
// same here, or it is painted in the fallback grey.
struct NamedRgb {
    const char* name;
    Rgb rgb;
};
// Painted colours of the bands, chosen to be told apart on a light background.
constexpr std::array<NamedRgb, 13> kBandRgb = {{
    {"black", {0, 0, 0}},
    {"brown", {139, 69, 19}},
    {"red", {220, 0, 0}},
    {"orange", {255, 140, 0}},
    {"yellow", {255, 215, 0}},
    {"green", {0, 160, 0}},
    {"blue", {0, 70, 220}},
    {"violet", {140, 0, 200}},
    {"grey", {128, 128, 128}},
    {"white", {255, 255, 255}},
    {"gold", {207, 165, 40}},
    {"silver", {192, 192, 192}},
    {"pink", {255, 150, 190}},
}};

// The position is the digit: black is 0, white is 9. read_bands relies on this order.
const std::vector<std::string> kDigitNames = {"black", "brown", "red",    "orange", "yellow",
                                              "green", "blue",  "violet", "grey",   "white"};
// The position less 3 is the power of ten: pink is 10^-3, black (position 3) is 1 and white
// (position 12) is 10^9.
const std::vector<std::string> kMultiplierNames = {"pink",   "silver", "gold", "black",  "brown", "red",  "orange",
                                                   "yellow", "green",  "blue", "violet", "grey",  "white"};
// With their percentages: 20 % has no band.
const std::vector<std::string> kToleranceNames = {"silver", "gold", "red",    "brown",
                                                  "green",  "blue", "violet", "orange"};
// Runs parallel to kToleranceNames: gold stands at position 1 in both, giving 5 %. A change of
// order or length in one must be made in the other.
const std::array<Exact, 8>& tolerance_percents()
{
    static const std::array<Exact, 8> p = {Exact(10),   Exact(5),    Exact(2),     Exact(1),
                                           Exact(1, 2), Exact(1, 4), Exact(1, 10), Exact(1, 20)};
    return p;
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, which
// still ends the string.
std::string printf_text(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Writes the total exactly when its decimal form has at most seven digits; otherwise rounds it to
// seven and puts ≈ in front, so a rounded total can't pass for an exact one.
std::string total_text(const Exact& total)
{
    const auto d = decimal_of(total);
    if (d && d->digits.size() <= 7) return value_text(total);
    return "\xe2\x89\x88 " + approximate_text(nearest_double(total), 7);
}

// Borrows value_text and keeps what stands before the first space, which drops the unit. Without a
// space, find gives npos and substr keeps the whole text.
std::string percent_text(const Exact& p)
{
    const std::string t = value_text(p);
    return t.substr(0, t.find(' '));
}

// The exact comparison comes first, so "0 %" without a sign means a true hit; a tiny miss still
// goes through the format with its sign. Since error_percent divides by wanted, that must not be
// zero.
std::string error_text(const Exact& got, const Exact& wanted, const char* format)
{
    if (got == wanted) return "0 %";
    return printf_text(format, nearest_double(error_percent(got, wanted)));
}

// Reads one typed resistance or throws the refusal tagged with the field it came from. FieldError
// is a plain struct, not a std::exception, so callers have to catch it by its own type.
Exact resistance_field(const std::string& text, Field field)
{
    const auto v = read_resistance_or_refusal(text);
    if (!v) throw FieldError{field, not_a_resistance(printable(text), v.refusal)};
    return *v;
}

// The outcome of reading a CandidateForm: the selected values, the tolerance in percent, and the
// source with its range as text, which serves both the summary and the error messages.
struct ReadCandidates {
    Candidates candidates;
    Exact tolerance;
    std::string description;
};

// Fields are checked in a fixed order (min, max, exclude, stock or series, tolerance), and the
// first fault ends the reading. On return the value list is never empty.
ReadCandidates read_candidates(const CandidateForm& f)
{
    ReadCandidates r;
    const Exact min = resistance_field(f.min, Field::Min);
    const Exact max = resistance_field(f.max, Field::Max);
    // Equal limits are allowed and leave at most that one value to pick from.
    if (min > max) throw FieldError{Field::Max, "min " + value_text(min) + " is above max " + value_text(max)};
    std::vector<Exact> excluded;
    for (const auto& item : exclude_items(f.exclude)) excluded.push_back(resistance_field(item, Field::Exclude));
    std::vector<Exact> values;
    const std::string range = value_text(min) + " \xe2\x80\xa6 " + value_text(max);
    if (!f.stock.empty()) {
        try {
            // A stock file leaves candidates.series unset, and the series text isn't even read;
            // the marking and default tolerance then work without a series.
            values = read_stock_file(f.stock);
        } catch (const UsageError& e) {
            throw FieldError{Field::Stock, e.what()};
        }
        r.description = "stock " + printable(f.stock) + ", " + range;
    } else {
        r.candidates.series = series_from_name(f.series);
        if (!r.candidates.series)
            throw FieldError{Field::Series,
                             "unknown series \"" + printable(f.series) + "\" (E3, E6, E12, E24, E48, E96 or E192)"};
        values = series_values(*r.candidates.series, min, max);
        r.description = series_name(*r.candidates.series) + ", " + range;
    }
    // The stock list hasn't been limited to min and max yet, so the limits are passed here for
    // both sources, together with the exclusions.
    r.candidates.values = select(std::move(values), min, max, excluded);
    if (f.tolerance.empty()) {
        r.tolerance = default_tolerance(r.candidates.series);
    } else {
        const auto t = read_tolerance(f.tolerance);
        // Field has no entry for the tolerance, so its error is shown at the series.
        if (!t) throw FieldError{Field::Series, "tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05"};
        r.tolerance = *t;
    }
    // Checked last because exclusions and limits can empty a list that had values at first.
    if (r.candidates.values.empty()) throw FieldError{Field::Min, "no candidate values in " + r.description};
    return r;
}

std::string summary_of(const ReadCandidates& c)
{
    const auto n = c.candidates.values.size();
    return c.description + " (" + std::to_string(n) + (n == 1 ? " value" : " values") + "), tolerance \xc2\xb1" +
           percent_text(c.tolerance) + " %";
}

// One digit count from marking_digits feeds both the letter code and the bands, so the two agree.
// If colour_bands gives nothing, bands stays empty, which mark_text takes as having no colour
// code.
PartMark mark_of(const Exact& ohms, std::optional<Series> series, const Exact& tolerance)
{
    PartMark m;
    const int digits = marking_digits(ohms, series);
    m.text = value_text(ohms);
    m.rkm = rkm_code(ohms, digits);
    if (auto bands = colour_bands(ohms, digits, tolerance)) m.bands = std::move(*bands);
    m.eia96 = eia96_code(ohms);
    return m;
}

// Gives, for example, "4K7 (yellow violet red gold)", or just the letter code when there are no
// bands.
std::string mark_text(const PartMark& m)
{
    std::string s = m.rkm;
    if (!m.bands.empty()) {
        s += " (";
        for (std::size_t i = 0; i < m.bands.size(); ++i) s += (i ? " " : "") + m.bands[i];
        s += ")";
    }
    return s;
}

// The network holds positions in values, not resistances, so values must be the very list the
// finder searched. The text for copying and the marks for painting are built in the same pass and
// keep the same part order.
Cell parts_cell(const Network& n, const std::vector<Exact>& values, std::optional<Series> series,
                const Exact& tolerance)
{
    Cell c;
    for (int i = 0; i < part_count(n.topology); ++i) {
        c.parts.push_back(mark_of(values[n.index[std::size_t(i)]], series, tolerance));
        c.text += (i ? ", " : "") + mark_text(c.parts.back());
    }
    return c;
}

Cell wiring_cell(Topology t)
{
    return Cell{topology_name(t), {}, wiring(t)};
}

Cell text_cell(std::string text)
{
    return Cell{std::move(text), {}, std::nullopt};
}

// Draws the parts end to end from x0 to x1 at height y, giving each an equal stretch: 20 % lead,
// 60 % box, 20 % lead. Two parts over 0 to 7 get 3.5 each, so the first box runs from 0.7 to 2.8.
// Leads touch, so neighbours need no extra wire.
void chain(Drawing& d, double x0, double x1, double y, std::initializer_list<int> parts)
{
    const double seg = (x1 - x0) / double(parts.size());
    double a = x0;
    for (int p : parts) {
        d.shapes.push_back({Shape::Kind::Wire, a, y, a + 0.2 * seg, y, -1});
        d.shapes.push_back({Shape::Kind::Resistor, a + 0.2 * seg, y, a + 0.8 * seg, y, p});
        d.shapes.push_back({Shape::Kind::Wire, a + 0.8 * seg, y, a + seg, y, -1});
        a += seg;
    }
}

void wire(Drawing& d, double x1, double y1, double x2, double y2)
{
    d.shapes.push_back({Shape::Kind::Wire, x1, y1, x2, y2, -1});
}

// Rows of parts between two bus bars at xl and xr, fed at the middle height.
void bank(Drawing& d, double xl, double xr, const std::vector<double>& ys)
{
    // Only the first and last heights are used, so ys must not be empty and its ends must be the
    // outermost rows.
    wire(d, xl, ys.front(), xl, ys.back());
    wire(d, xr, ys.front(), xr, ys.back());
}

// Quotes a field only if it holds a comma, quote or line break, and doubles inner quotes: a"b
// becomes "a""b".
std::string csv_field(const std::string& s)
{
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

}  // namespace

// Splits at semicolons: "4k7; 10k;" gives "4k7" and "10k", as the blank item after the last
// semicolon is dropped. The items are copies, so they outlive the text.
std::vector<std::string> exclude_items(std::string_view text)
{
    std::vector<std::string> items;
    while (true) {
        const auto end = text.find(';');
        const std::string_view item = trimmed(text.substr(0, end));
        if (!item.empty()) items.emplace_back(item);
        // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return items;
}

Rgb band_rgb(std::string_view colour)
{
    for (const auto& c : kBandRgb)
        if (colour == c.name) return c.rgb;
    // Differs from both the grey and the silver of the table, so an unknown name doesn't look like
    // a real band.
    return {160, 160, 160};
}

// Each case first sets the grid size, which replaces the whole drawing, and only then adds shapes.
// Rows are one unit high with parts at their middle (0.5, 1.5, 2.5), and leads meet the bars at
// half the total height. A topology without a case gives an empty drawing of size 0.
Drawing wiring(Topology t)
{
    Drawing d;
    switch (t) {
    case Topology::Single:
        d = {4, 1, {}};
        chain(d, 0, 4, 0.5, {0});
        break;
    case Topology::Series2:
        d = {7, 1, {}};
        chain(d, 0, 7, 0.5, {0, 1});
        break;
    case Topology::Series3:
        d = {9, 1, {}};
        chain(d, 0, 9, 0.5, {0, 1, 2});
        break;
    case Topology::Parallel2:
        d = {5, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        bank(d, 0.5, 4.5, {0.5, 1.5});
        wire(d, 4.5, 1, 5, 1);
        break;
    case Topology::Parallel3:
        d = {5, 3, {}};
        wire(d, 0, 1.5, 0.5, 1.5);
        chain(d, 0.5, 4.5, 0.5, {0});
        chain(d, 0.5, 4.5, 1.5, {1});
        chain(d, 0.5, 4.5, 2.5, {2});
        bank(d, 0.5, 4.5, {0.5, 2.5});
        wire(d, 4.5, 1.5, 5, 1.5);
        break;
    case Topology::SeriesOfParallel:
        d = {8, 2, {}};
        // The first part ends at 3.5, right on the left bar at its middle height, so no lead is
        // needed between them.
        chain(d, 0, 3.5, 1, {0});
        chain(d, 3.5, 7.5, 0.5, {1});
        chain(d, 3.5, 7.5, 1.5, {2});
        bank(d, 3.5, 7.5, {0.5, 1.5});
        wire(d, 7.5, 1, 8, 1);
        break;
    case Topology::ParallelOfSeries:
        d = {8, 2, {}};
        wire(d, 0, 1, 0.5, 1);
        chain(d, 0.5, 7.5, 0.5, {0});
        // Two parts share the 7 units that the upper row gives to one, so both branches end on the
        // same bars.
        chain(d, 0.5, 7.5, 1.5, {1, 2});
        bank(d, 0.5, 7.5, {0.5, 1.5});
        wire(d, 7.5, 1, 8, 1);
        break;
    }
    return d;
}

// rows holds positions in the table and sets the output order; a position given twice is written
// twice.
std::string table_text(const Table& table, const std::vector<int>& rows, bool headers)
{
    std::string s;
    const auto line = [&s](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
        s += '\n';
    };
    if (headers) line(table.headers);
    for (int r : rows) {
        // The sign is tested before the cast, which would turn a negative number into a huge one.
        // Positions outside the table are skipped, so an outdated selection does no harm.
        if (r < 0 || std::size_t(r) >= table.rows.size()) continue;
        std::vector<std::string> cells;
        for (const auto& c : table.rows[std::size_t(r)]) cells.push_back(c.text);
        line(cells);
    }
    return s;
}

std::string table_csv(const Table& table)
{
    std::string s;
    const auto line = [&s](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "," : "") + csv_field(cells[i]);
        s += "\r\n";
    };
    line(table.headers);
    for (const auto& row : table.rows) {
        std::vector<std::string> cells;
        cells.reserve(row.size());
        for (const auto& c : row) cells.push_back(c.text);
        line(cells);
    }
    return s;
}

// The search runs on each call, but the finder is set up again only for a different value list; a
// new target, tolerance or part count keeps it.
std::variant<NetworkView, FieldError> NetworkViewer::view(const NetworkForm& form)
{
    try {
        const Exact target = resistance_field(form.target, Field::Target);
        const ReadCandidates c = read_candidates(form.candidates);
        if (!finder_ || finder_->values() != c.candidates.values) {
            // If building the new finder throws, finder_ is left empty and the next call builds it
            // again.
            finder_.reset();
            finder_.emplace(c.candidates.values);
        }
        NetworkView v;
        try {
            // Part and row counts out of range are pulled to the nearest limit instead of being
            // reported: 0 parts searches with 1.
            v.found = finder_->find(target, std::clamp(form.parts, 1, kMaxParts), std::clamp(form.top, 1, kMaxTop));
        } catch (const UsageError& e) {
            throw FieldError{Field::Max, e.what()};
        }
        // A copy goes into the view, so the positions in its results stay valid after the finder
        // is replaced.
        v.values = finder_->values();
        v.summary = "Target " + value_text(target) + ", " + summary_of(c);
        const auto series = c.candidates.series;
        // For a target of 4.7 kΩ, a best pair of 4.3 kΩ and 390 Ω totals 4690 Ω, so its error is
        // -10 / 4700, written "-0.2128 %".
        for (const auto& b : v.found.best) {
            const int k = part_count(b.network.topology);
            std::string values_list;
            for (int i = 0; i < k; ++i)
                values_list += (i ? ", " : "") + value_text(v.values[b.network.index[std::size_t(i)]]);
            v.best.push_back(std::to_string(k) + (k == 1 ? " part:  " : " parts:  ") +
                             topology_name(b.network.topology) + "  " + values_list + "  = " + total_text(b.total) +
                             "  " + error_text(b.total, target, "%+.4g %%"));
        }
        v.table.headers = {"Wiring", "Parts", "Total", "Error",
                           "Worst case (\xc2\xb1" + percent_text(c.tolerance) + " %)"};
        for (const auto& x : v.found.results) {
            // The total alone is enough for the limits: all parts share one tolerance, and moving
            // every part by the same share moves the total by that share.
            const auto range = worst_case(x.total, c.tolerance);
            v.table.rows.push_back({wiring_cell(x.network.topology),
                                    parts_cell(x.network, v.values, series, c.tolerance),
                                    text_cell(total_text(x.total)), text_cell(error_text(x.total, target, "%+.4g %%")),
                                    text_cell(approximate_text(nearest_double(range[0]), 5) + " \xe2\x80\xa6 " +
                                              approximate_text(nearest_double(range[1]), 5))});
        }
        return v;
    } catch (const FieldError& e) {
        return e;
    }
}

// Works in stages: the wanted ratio, the limits on R1 + R2, the candidates, then the search. A
// fault in an early stage hides those in later ones.
std::variant<DividerView, FieldError> DividerViewer::view(const DividerForm& form)
{
    try {
        RatioOptions o;
        using Way = DividerForm::Way;
        // Each text alone first, so the field at fault is the one marked.
        Field blamed = Field::Ratio;
        // Only the texts of the chosen way are copied, so leftovers in the other fields have no
        // effect.
        if (form.way == Way::Ratio) {
            o.ratio = form.ratio;
        } else {
            auto& first = form.way == Way::VinVout ? o.vin : o.vref;
            first = form.way == Way::VinVout ? form.vin : form.vref;
            o.vout = form.vout;
            const Field first_field = form.way == Way::VinVout ? Field::Vin : Field::Vref;
            // wanted_ratio doesn't say which text it refused. If the first voltage reads and is
            // above zero, the fault is put on Vout; otherwise on the first voltage.
            blamed = read_voltage(*first) && read_voltage(*first) > 0 ? Field::Vout : first_field;
        }
        WantedRatio wanted;
        try {
            wanted = wanted_ratio(o);
        } catch (const UsageError& e) {
            throw FieldError{blamed, e.what()};
        }
        DividerQuery q;
        q.ratio = wanted.ratio;
        q.parts_per_leg = std::clamp(form.parts_per_leg, 1, kMaxPartsPerLeg);
        q.top = std::clamp(form.top, 1, kMaxTop);
        q.total = resistance_field(form.total, Field::Total);
        q.min_total = resistance_field(form.min_total, Field::MinTotal);
        q.max_total = resistance_field(form.max_total, Field::MaxTotal);
        if (q.min_total > q.max_total)
            throw FieldError{Field::MaxTotal,
                             "min total " + value_text(q.min_total) + " is above max total " + value_text(q.max_total)};
        const ReadCandidates c = read_candidates(form.candidates);
        if (!finder_ || finder_->values() != c.candidates.values) {
            finder_.reset();
            finder_.emplace(c.candidates.values);
        }
        DividerView v;
        try {
            v.found = finder_->find(q);
        } catch (const UsageError& e) {
            throw FieldError{Field::Max, e.what()};
        }
        v.values = finder_->values();
        // An empty result becomes an error at the total limits, so a returned view has at least
        // one row.
        if (v.found.empty())
            throw FieldError{Field::MaxTotal, "no divider of " + c.description + " has a total R1 + R2 within " +
                                                  value_text(q.min_total) + " \xe2\x80\xa6 " + value_text(q.max_total)};
        v.summary = "Ratio " + printf_text("%.8g", nearest_double(wanted.ratio)) + ", " + summary_of(c);
        const bool vref = form.way == Way::VrefVout;
        v.table.headers = {"R1",
                           "R2",
                           "Ratio",
                           "Error",
                           "Vout",
                           "Current",
                           std::string(wanted.vin || vref ? "Worst-case Vout" : "Worst-case ratio") + " (\xc2\xb1" +
                               percent_text(c.tolerance) + " %)"};
        for (const auto& d : v.found) {
            // R1 and R2 carry the same current when nothing is drawn from the tap, so their sum
            // sets it.
            const Exact sum = d.r1_total + d.r2_total;
            const auto range = worst_case_ratio(d.r1_total, d.r2_total, c.tolerance);
            std::vector<Cell> row = {parts_cell(d.r1, v.values, c.candidates.series, c.tolerance),
                                     parts_cell(d.r2, v.values, c.candidates.series, c.tolerance),
                                     text_cell(printf_text("%.6f", nearest_double(d.ratio))),
                                     text_cell(error_text(d.ratio, wanted.ratio, "%+.3g %%"))};
            // Either branch adds three cells to the four above, matching the seven headers.
            if (wanted.vin || vref) {
                // A regulator holds its feedback pin at Vref, so its output follows Vref / ratio.
                const Exact vref_volts = vref ? Exact(wanted.ratio * *wanted.vout) : Exact(0);
                const Exact vout = vref ? Exact(vref_volts / d.ratio) : Exact(*wanted.vin * d.ratio);
                // With a reference the output falls as the ratio rises, so the ends swap: for 1.25
                // V and ratios 0.24 to 0.26, the low end is 1.25 / 0.26 = 4.81 V and the high end
                // 1.25 / 0.24 = 5.21 V.
                const Exact lo = vref ? Exact(vref_volts / range[1]) : Exact(*wanted.vin * range[0]);
                const Exact hi = vref ? Exact(vref_volts / range[0]) : Exact(*wanted.vin * range[1]);
                // The divider spans the regulator's output in the reference case and the input
                // otherwise; 5 V over 10 kΩ gives 500 µA.
                const Exact across = vref ? vout : *wanted.vin;
                row.push_back(text_cell(si_text(nearest_double(vout), "V")));
                row.push_back(text_cell(si_text(nearest_double(across / sum), "A")));
                row.push_back(
                    text_cell(si_text(nearest_double(lo), "V") + " \xe2\x80\xa6 " + si_text(nearest_double(hi), "V")));
            } else {
                row.push_back(text_cell("\xe2\x80\x94"));
                row.push_back(text_cell("\xe2\x80\x94"));
                row.push_back(text_cell(printf_text("%.5f", nearest_double(range[0])) + " \xe2\x80\xa6 " +
                                        printf_text("%.5f", nearest_double(range[1]))));
            }
            v.table.rows.push_back(std::move(row));
        }
        return v;
    } catch (const FieldError& e) {
        return e;
    }
}

namespace {

// Lists the series that hold the value, then the nearest value in those of E24, E96 and E192 that
// don't. 4700 Ω is in E3, E6, E12, E24 and E192; E96 offers 4640 and 4750, with gaps of 60 and 50,
// so 4.75 kΩ is named. ohms must be above zero.
std::string standard_text(const Exact& ohms)
{
    std::string in, near;
    for (Series s : {Series::E3, Series::E6, Series::E12, Series::E24, Series::E48, Series::E96, Series::E192}) {
        // A decade either way leaves neighbours on both sides of the value. The binary search
        // needs the values in ascending order.
        const auto values = series_values(s, ohms / 10, ohms * 10);
        if (std::binary_search(values.begin(), values.end(), ohms)) {
            in += (in.empty() ? "" : ", ") + series_name(s);
            continue;
        }
        if (s != Series::E24 && s != Series::E96 && s != Series::E192) continue;
        const Exact* best = nullptr;
        Exact best_gap;
        for (const auto& v : values) {
            const Exact gap = abs(Exact(v - ohms));
            // The strict comparison keeps the earlier of two equally near values, the lower one in
            // ascending order. best points into values, so it is used before this pass ends.
            if (!best || gap < best_gap) best = &v, best_gap = gap;
        }
        if (best) near += (near.empty() ? "" : ", ") + series_name(s) + " " + value_text(*best);
    }
    if (in.empty()) return "not a standard value; nearest " + near;
    return "standard: " + in + (near.empty() ? "" : "; nearest " + near);
}

}  // namespace

// Returns its errors directly instead of throwing. The series sets the digits and the default
// tolerance even when the value isn't part of it.
std::variant<ValueMarking, FieldError> value_marking(const std::string& text, Series series,
                                                     const std::string& tolerance)
{
    const auto v = read_resistance_or_refusal(text);
    if (!v) return FieldError{Field::Value, not_a_resistance(printable(text), v.refusal)};
    const auto t = tolerance.empty() ? std::optional<Exact>(default_tolerance(series)) : read_tolerance(tolerance);
    if (!t) return FieldError{Field::Series, "tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05"};
    ValueMarking m;
    m.mark = mark_of(*v, series, *t);
    m.standard = standard_text(*v);
    return m;
}

// Yellow, violet, red, gold reads as 47, then × 10^2 (red is at position 5, less 3), then 5 %:
// 4700 Ω. Names must match the lists exactly, and one that can't stand in its place ends the
// reading with nothing.
std::optional<BandReading> read_bands(const std::vector<std::string>& bands)
{
    // 4 bands: two digits; 5 bands: three; the last is the tolerance.
    if (bands.size() != 4 && bands.size() != 5) return std::nullopt;
    const std::size_t digits = bands.size() - 2;
    Exact value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const auto it = std::find(kDigitNames.begin(), kDigitNames.end(), bands[i]);
        if (it == kDigitNames.end()) return std::nullopt;
        value = value * 10 + int(it - kDigitNames.begin());
    }
    const auto m = std::find(kMultiplierNames.begin(), kMultiplierNames.end(), bands[digits]);
    if (m == kMultiplierNames.end()) return std::nullopt;
    value *= power_of_ten(int(m - kMultiplierNames.begin()) - 3);
    const auto t = std::find(kToleranceNames.begin(), kToleranceNames.end(), bands[digits + 1]);
    // Digits that are all black make zero, which is refused here because standard_text needs a
    // value above zero.
    if (t == kToleranceNames.end() || value == 0) return std::nullopt;
    BandReading r;
    r.ohms = value;
    r.tolerance_percent = tolerance_percents()[std::size_t(t - kToleranceNames.begin())];
    r.text = value_text(value) + " \xc2\xb1" + percent_text(r.tolerance_percent) + " %";
    r.standard = standard_text(value);
    return r;
}

// A name's position is the digit it stands for, so a picker can use the index directly. The
// reference stays valid until the program ends.
const std::vector<std::string>& digit_colours()
{
    return kDigitNames;
}
const std::vector<std::string>& multiplier_colours()
{
    return kMultiplierNames;
}
const std::vector<std::string>& tolerance_colour_names()
{
    return kToleranceNames;
}

}  // namespace ohmweave::finder
