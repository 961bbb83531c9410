#include "cli/run.hpp"

#include <exception>
#include <sstream>

#include "cli/terminal_colour.hpp"
#include "engine/failure.hpp"
#include "presentation/calculate.hpp"
#include "presentation/failure_report.hpp"

namespace ohmweave::cli {
namespace {

constexpr const char* kFieldNames[kResultFields] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                                                    "BestSR1", "BestSR2", "BestStotal", "BestSerr"};

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string band_names(const DrawnBands& bands, bool colour)
{
    std::string out;
    for (const auto& b : bands) out += (out.empty() ? "" : " ") + band_text(b.value_or("(none)"), colour);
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
    r.messages = window.messages();
    r.found = c.state.found;
    r.fields = window.fields();
    r.pictures = window.pictures();
    return r;
}

nlohmann::ordered_json to_json(const RunResult& r)
{
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (int i = 0; i < kResultFields; ++i) fields[kFieldNames[i]] = r.fields[std::size_t(i)];
    nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
    for (const auto& p : r.pictures) {
        if (!p) {
            pictures.push_back(nullptr);
            continue;
        }
        nlohmann::ordered_json bands = nlohmann::ordered_json::array();
        for (const auto& b : *p) bands.push_back(b ? nlohmann::ordered_json(*b) : nlohmann::ordered_json(nullptr));
        pictures.push_back(bands);
    }
    return {{"messages", r.messages},
            {"failure", r.failure ? nlohmann::ordered_json(*r.failure) : nlohmann::ordered_json(nullptr)},
            {"found", r.found},
            {"fields", fields},
            {"pictures", pictures}};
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
    const std::size_t value_field[kResistors] = {0, 1, 4, 5};
    for (int k = 0; k < kResistors; ++k) {
        const auto& p = r.pictures[std::size_t(k)];
        if (!p) continue;
        out << "  " << labels[k] << " (" << trimmed(f[value_field[k]]) << "): " << band_names(*p, colour) << "\n";
    }
    return out.str();
}

}  // namespace ohmweave::cli
