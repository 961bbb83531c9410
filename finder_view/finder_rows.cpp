/*
 * Turns a filled-in form into the texts and cells of a result table. A viewer's view writes the
 * form as field texts, has the request reader check them, runs its search and builds the rows from
 * the answer; a FieldError from the reading or the search ends it there. Found networks refer to
 * parts by index into the candidate values, so the view carries a copy of those values beside the
 * results. Headers and cells are appended separately, so an optional column must be added to both
 * at the same place. table_text and table_csv use only the text of each cell.
 */
#include "finder_view/finder_rows.hpp"

#include <algorithm>
#include <cstdio>

#include "finder/marking.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/spec_outputs.hpp"
#include "finder_view/stock_summary.hpp"

namespace ohmweave::finder {
namespace {

// UTF-8 bytes of an em dash, shown where a ratio has no voltage or current to go with it.
constexpr const char* kDash = "\xe2\x80\x94";

std::string printf_text(const char* format, double value)
{
    // snprintf cuts a longer text to 63 characters and still ends it with a zero; the format must
    // take exactly one double.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string tolerance_text(const Exact& percent)
{
    return "tolerance \xc2\xb1" + percent_text(percent) + " %";
}

std::string mark_text(const PartMark& m)
{
    std::string s = m.rkm;
    // A part without bands gets no empty brackets, only its letter code.
    if (!m.bands.empty()) {
        s += " (";
        for (std::size_t i = 0; i < m.bands.size(); ++i) s += (i ? " " : "") + m.bands[i];
        s += ")";
    }
    return s;
}

Cell parts_cell(const Network& n, const std::vector<Exact>& values, const Marking& marking)
{
    const int parts = part_count(n.topology);
    std::vector<Exact> ohms;
    ohms.reserve(std::size_t(parts));
    for (int i = 0; i < parts; ++i) ohms.push_back(values[n.index[std::size_t(i)]]);
    return marking_cell(ohms, marking);
}

Cell wiring_cell(Topology t)
{
    return Cell{topology_name(t), {}, wiring(t)};
}

std::string csv_field(const std::string& s)
{
    // A text with no comma, quote or line break goes out as it is. Otherwise it is wrapped in
    // quotes and each inner quote is doubled: 4"7 becomes "4""7".
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string number_text(int n, int low, int high)
{
    // Bringing the number into range here, 0 becoming 1 for instance, keeps whole_number from
    // refusing the form over it.
    return std::to_string(std::clamp(n, low, high));
}

}  // namespace

Cell text_cell(std::string text)
{
    return Cell{std::move(text), {}, std::nullopt};
}

Cell marking_cell(const std::vector<Exact>& ohms, const Marking& marking)
{
    Cell c;
    for (const auto& value : ohms) {
        c.parts.push_back(part_mark(value, marking.series, marking.tolerance_percent));
        c.text += (c.text.empty() ? "" : ", ") + mark_text(c.parts.back());
    }
    return c;
}

void add_candidate_texts(FieldTexts& texts, const CandidateForm& f)
{
    // Only one of the two fields is entered, because candidates refuses a request that gives both.
    if (f.stock.empty())
        texts[Field::Series] = {f.series};
    else
        texts[Field::Stock] = {f.stock};
    texts[Field::Min] = {f.min};
    texts[Field::Max] = {f.max};
    texts[Field::Exclude] = exclude_items(f.exclude);
    // Left out when empty, so that read_tolerance_field can fall back on the default for the
    // series or stock.
    if (!f.tolerance.empty()) texts[Field::Tolerance] = {f.tolerance};
}

std::vector<std::string> exclude_items(std::string_view text)
{
    std::vector<std::string> items;
    while (true) {
        const auto end = text.find(';');
        // Traced on "4k7; 10k;": the first pass gives "4k7", the second "10k" after trimming, and
        // the third sees an empty rest, adds nothing and stops. With no semicolon left, end is
        // npos and substr takes the whole rest.
        const std::string_view item = trimmed(text.substr(0, end));
        if (!item.empty()) items.emplace_back(item);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return items;
}

namespace {

// A form's further fields; one left empty is not given.
void add_more(FieldTexts& texts, const FieldTexts& more)
{
    // Assignment replaces a text already entered for the same field, so the order of the calls in
    // field_texts matters. Only the last value is tested for being empty, but the whole list is
    // copied.
    for (const auto& [field, values] : more)
        if (!values.empty() && !values.back().empty()) texts[field] = values;
}

}  // namespace

FieldTexts field_texts(const NetworkForm& form)
{
    FieldTexts texts = {{Field::Target, {form.target}},
                        {Field::Parts, {number_text(form.parts, 1, kMaxParts)}},
                        {Field::Top, {number_text(form.top, 1, kMaxTop)}}};
    add_candidate_texts(texts, form.candidates);
    add_more(texts, form.more);
    add_yield_texts(texts, form.yield);
    return texts;
}

FieldTexts field_texts(const DividerForm& form)
{
    FieldTexts texts = {{Field::PartsPerLeg, {number_text(form.parts_per_leg, 1, kMaxPartsPerLeg)}},
                        {Field::Top, {number_text(form.top, 1, kMaxTop)}},
                        {Field::Total, {form.total}},
                        {Field::MinTotal, {form.min_total}},
                        {Field::MaxTotal, {form.max_total}}};
    // Only the texts of the chosen way are entered. Leftovers from another way, such as a ratio
    // beside a Vin, would make wanted_ratio refuse the request as giving the ratio twice. Both
    // gain ways read the same text and differ only in the field it is filed under.
    switch (form.way) {
    case DividerForm::Way::Ratio: texts[Field::Ratio] = {form.ratio}; break;
    case DividerForm::Way::VinVout: texts[Field::Vin] = {form.vin}, texts[Field::Vout] = {form.vout}; break;
    case DividerForm::Way::VrefVout: texts[Field::Vref] = {form.vref}, texts[Field::Vout] = {form.vout}; break;
    case DividerForm::Way::Gain: texts[Field::Gain] = {form.gain}; break;
    case DividerForm::Way::InvertingGain: texts[Field::InvertingGain] = {form.gain}; break;
    }
    add_candidate_texts(texts, form.candidates);
    add_more(texts, form.more);
    add_yield_texts(texts, form.yield);
    return texts;
}

std::string table_text(const Table& table, const std::vector<int>& rows, bool headers)
{
    std::string s;
    const auto line = [&s](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
        s += '\n';
    };
    if (headers) line(table.headers);
    for (int r : rows) {
        // Row numbers outside the table are skipped without a line, and rows come out in the order
        // asked for, not the table's.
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

namespace {

// Each part's watts and volts, apart by semicolons, and whether all fit; a
// row that does not fit is marked in every cell.
void add_ratings(std::vector<Cell>& row, const Ratings& ratings)
{
    std::string parts;
    for (const auto& p : ratings.parts) parts += "; " + part_rating_text(p);
    // Each part was added with a leading "; ", and substr(2) drops the first one; this needs at
    // least one part in ratings.
    row.push_back(text_cell(parts.substr(2)));
    row.push_back(text_cell(ratings.fits ? "yes" : "NO"));
    // Marks the cells present at this moment, so the row's other cells must be pushed before.
    for (Cell& c : row) c.alert = !ratings.fits;
}

}  // namespace

std::variant<NetworkView, FieldError> NetworkViewer::view(const NetworkForm& form)
{
    auto read = read_network_request(field_texts(form));
    if (auto* e = std::get_if<FieldError>(&read)) return std::move(*e);
    const auto& r = std::get<NetworkRequest>(read);
    auto searched = search_.find(r);
    if (auto* e = std::get_if<FieldError>(&searched)) return std::move(*e);
    NetworkView v;
    v.found = std::get<FindResult>(std::move(searched));
    v.values = r.candidates.candidates.values;
    v.yield = network_yields(r, v.found.results);
    const Marking marking = r.candidates.marking();
    v.summary = "Target " + value_text(r.target) + ", " + values_summary(r.candidates) + ", " +
                tolerance_text(r.candidates.tolerance);
    v.stock = stock_summary(r.candidates);
    for (const auto& b : v.found.best) {
        const int k = part_count(b.network.topology);
        v.best.push_back(std::to_string(k) + (k == 1 ? " part:  " : " parts:  ") + topology_name(b.network.topology) +
                         "  " + values_text(b.network, v.values) + "  = " + total_text(b.total) + "  " +
                         error_text(b.total, r.target, 4));
    }
    v.table.headers = {"Wiring", "Parts", "Total", "Error",
                       "Worst case (\xc2\xb1" + percent_text(r.candidates.tolerance) + " %)"};
    if (r.ratings) v.table.headers.insert(v.table.headers.end(), {"Each part (W, V)", "Fits"});
    for (const auto& x : v.found.results) {
        v.table.rows.push_back({wiring_cell(x.network.topology), parts_cell(x.network, v.values, marking),
                                text_cell(total_text(x.total)), text_cell(error_text(x.total, r.target, 4)),
                                text_cell(ohms_range_text(worst_case(x.total, r.candidates.tolerance)))});
        if (const auto ratings = network_row_ratings(r, x.network)) add_ratings(v.table.rows.back(), *ratings);
    }
    add_yield_columns(v.table, v.yield);
    return v;
}

std::variant<DividerView, FieldError> DividerViewer::view(const DividerForm& form)
{
    auto read = read_divider_request(field_texts(form));
    if (auto* e = std::get_if<FieldError>(&read)) return std::move(*e);
    const auto& r = std::get<DividerRequest>(read);
    auto searched = search_.find(r);
    if (auto* e = std::get_if<FieldError>(&searched)) return std::move(*e);
    DividerView v;
    v.found = std::get<std::vector<Divider>>(std::move(searched));
    v.values = r.candidates.candidates.values;
    v.yield = divider_yields(r, v.found);
    const Marking marking = r.candidates.marking();
    const Exact& tolerance = r.candidates.tolerance;
    // %.8g drops trailing zeros, so a half shows as 0.5 here, while the table's %.6f gives
    // 0.500000 with a fixed number of decimals.
    v.summary = "Ratio " + printf_text("%.8g", nearest_double(r.wanted.ratio)) + ", " + values_summary(r.candidates) +
                ", " + tolerance_text(tolerance);
    v.stock = stock_summary(r.candidates);
    // False when the ratio came from a ratio or gain text, as wanted_ratio then sets neither
    // voltage; the worst case is then one of the ratio.
    const bool voltages = r.wanted.vin || r.wanted.vref;
    v.table.headers = {"R1",
                       "R2",
                       "Ratio",
                       "Error",
                       "Vout",
                       "Current",
                       std::string(voltages ? "Worst-case Vout" : "Worst-case ratio") + " (\xc2\xb1" +
                           percent_text(tolerance) + " %)"};
    // A guaranteed Vout needs voltages; without them the column is left out even if spec.shown is
    // set.
    const bool guaranteed = r.spec.shown && voltages;
    if (guaranteed) v.table.headers.push_back("Guaranteed Vout");
    if (r.spec.window()) v.table.headers.push_back("Margin");
    if (r.spec.ratings) v.table.headers.insert(v.table.headers.end(), {"Each part (W, V)", "Fits"});
    if (const std::string more = spec_summary(r.spec); !more.empty()) v.summary += "; " + more;
    for (const auto& d : v.found) {
        std::vector<Cell> row = {parts_cell(d.r1, v.values, marking), parts_cell(d.r2, v.values, marking),
                                 text_cell(printf_text("%.6f", nearest_double(d.ratio))),
                                 text_cell(error_text(d.ratio, r.wanted.ratio, 3))};
        // Both branches push three cells, so Vout, Current and the worst case stay under their
        // headers even when there is no voltage to compute them from.
        if (const auto out = divider_outputs(r.wanted, d, tolerance, r.spec.spec.load)) {
            row.push_back(text_cell(volts_text(out->vout)));
            row.push_back(text_cell(amps_text(out->current)));
            row.push_back(text_cell(volts_range_text(out->worst_case_vout)));
        } else {
            row.push_back(text_cell(kDash));
            row.push_back(text_cell(kDash));
            row.push_back(text_cell(ratio_range_text(divider_ratio_range(d, tolerance, r.spec.spec.load))));
        }
        if (guaranteed || r.spec.ratings) {
            // One spec row serves the optional cells, which follow the header order: guaranteed
            // Vout, margin, ratings. Ratings come last because add_ratings marks the whole row
            // built so far.
            const auto s = divider_spec_row(r, d);
            if (guaranteed) row.push_back(text_cell(volts_range_text(*s.evaluation.guaranteed_vout)));
            if (r.spec.window()) row.push_back(text_cell(volts_text(*s.evaluation.margin)));
            if (s.ratings) add_ratings(row, *s.ratings);
        }
        v.table.rows.push_back(std::move(row));
    }
    add_yield_columns(v.table, v.yield);
    return v;
}

}  // namespace ohmweave::finder
