/*
 * Runs one calculation against an in-memory window and turns the outcome into JSON or text for
 * people. run_once gathers messages, fields, pictures, the found flag and any failure into a
 * RunResult; json_text and to_text then work from that result alone. Both writers depend on the
 * order of the fields array, one through kFieldNames and the other through fixed indices. to_text
 * prints neither the messages nor the failure, so a caller that uses it has to show those itself.
 */
#include "cli/run.hpp"

#include <algorithm>
#include <exception>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/terminal_colour.hpp"
#include "engine/failure.hpp"
#include "presentation/calculate.hpp"
#include "presentation/failure_report.hpp"

namespace ohmweave::cli {
namespace {

// The position ties each name to fields[i]: 0 to 3 belong to the parallel pair, 4 to 7 to the
// series pair. to_text picks the same fields by number, so the two must agree.
constexpr const char* kFieldNames[kResultFields] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                                                    "BestSR1", "BestSR2", "BestStotal", "BestSerr"};

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    // A text of blanks alone has to stop here, since substr throws when it is given npos as its
    // start. Otherwise "  47 " gives first 2 and last 3, so two characters are taken from position
    // 2.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string band_names(const DrawnBands& bands, bool colour)
{
    std::string out;
    for (const auto& b : bands) out += (out.empty() ? "" : " ") + painted_band(b.value_or("(none)"), colour);
    return out;
}

}  // namespace

RunResult run_once(Calculation& c, MemoryWindow& window)
{
    window.begin_run();
    RunResult r;
    try {
        calculate(c, window);
    } catch (const Failure& f) {
        r.failure = failure_report_text(f.message());
    } catch (const std::exception& e) {
        r.failure = failure_report_text(e.what());
    }
    // Reached after a failure too, so what the window holds by then is reported beside the failure
    // text.
    r.messages = window.messages();
    r.found = c.state.found;
    r.fields = window.fields();
    r.pictures = window.pictures();
    return r;
}

namespace {

// Printable ASCII other than the quote and the backslash is copied as it
// stands; any other text takes the JSON library's own escaping, invalid UTF-8
// replaced, so every byte is what the library writes.
void append_string(std::string& out, const std::string& s)
{
    const bool plain = std::all_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

}  // namespace

// Written directly rather than built as a JSON tree: a batch answers every
// line with one of these, and the tree cost more than the calculation.
std::string json_text(const RunResult& r)
{
    std::string out;
    out.reserve(512);
    out += "{\"messages\":[";
    for (std::size_t k = 0; k < r.messages.size(); ++k) {
        if (k > 0) out += ',';
        append_string(out, r.messages[k]);
    }
    out += "],\"failure\":";
    if (r.failure)
        append_string(out, *r.failure);
    else
        out += "null";
    out += r.found ? ",\"found\":true,\"fields\":{" : ",\"found\":false,\"fields\":{";
    for (int i = 0; i < kResultFields; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += kFieldNames[i];
        out += "\":";
        append_string(out, r.fields[std::size_t(i)]);
    }
    out += "},\"pictures\":[";
    for (std::size_t k = 0; k < r.pictures.size(); ++k) {
        if (k > 0) out += ',';
        const auto& p = r.pictures[k];
        // A missing picture is null as a whole, while a missing band is null inside its picture's
        // array, as in "brown",null.
        if (!p) {
            out += "null";
            continue;
        }
        out += '[';
        for (std::size_t b = 0; b < p->size(); ++b) {
            if (b > 0) out += ',';
            if ((*p)[b])
                append_string(out, *(*p)[b]);
            else
                out += "null";
        }
        out += ']';
    }
    out += "]}";
    return out;
}

std::string to_text(const RunResult& r, bool colour)
{
    const auto& f = r.fields;
    std::ostringstream out;
    out << "Parallel: " << trimmed(f[0]) << " // " << trimmed(f[1]) << " = " << trimmed(f[2]) << ", error "
        << trimmed(f[3]) << " %\n";
    out << "Series:   " << trimmed(f[4]) << " + " << trimmed(f[5]) << " = " << trimmed(f[6]) << ", error "
        << trimmed(f[7]) << " %\n";
    const char* const labels[kResistors] = {"parallel 1", "parallel 2", "series 1", "series 2"};
    // Maps a picture to the field with its resistor's value. Picture 2, series 1, takes field 4,
    // because fields 2 and 3 hold the parallel total and error.
    const std::size_t value_field[kResistors] = {0, 1, 4, 5};
    for (int k = 0; k < kResistors; ++k) {
        const auto& p = r.pictures[std::size_t(k)];
        if (!p) continue;
        out << "  " << labels[k] << " (" << trimmed(f[value_field[k]]) << "): " << band_names(*p, colour) << "\n";
    }
    return out.str();
}

}  // namespace ohmweave::cli
