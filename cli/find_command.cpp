#include "cli/find_command.hpp"

#include <cstdio>
#include <ostream>

#include "cli/finder_command.hpp"
#include "cli/finder_options.hpp"
#include "cli/finder_text.hpp"
#include "finder/finder_json.hpp"
#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"

namespace ohmweave::cli {
namespace {

using finder::Exact;
using finder::Json;
using finder::UsageError;

constexpr const char* kUsage =
    "Usage: ohmweave-cli find TARGET [options]\n"
    "       ohmweave-cli find --batch [options]\n"
    "\n"
    "Finds the networks of up to four standard resistors (single, series, parallel and\n"
    "their mixes) whose total comes nearest TARGET, exactly, and shows each part's letter\n"
    "code and colour bands. TARGET and every resistance take 4700, 4.7k, 4.7 k\xce\xa9, 4K7, R47, 2M2.\n"
    "\n"
    "Options:\n"
    "  --series E3|E6|E12|E24|E48|E96|E192  candidate series (default E24)\n"
    "  --stock FILE             candidate values from FILE, one per line (# comments)\n"
    "  --min VALUE              smallest candidate value (default 1)\n"
    "  --max VALUE              largest candidate value (default 10M)\n"
    "  --exclude VALUE          leave VALUE out (repeatable)\n"
    "  --parts 1|2|3|4          most resistors in a network (default 3)\n"
    "  --top N                  how many networks to list, 1 to 1000 (default 10)\n"
    "  --tolerance PCT          20, 10, 5, 2, 1, 0.5, 0.25, 0.1 or 0.05 (default by series;\n"
    "                           1 for a stock file)\n"
    "  --color auto|always|never  colour blocks beside the band names (default auto: when\n"
    "                           standard output is a terminal and NO_COLOR is not set)\n"
    "  --json                   print the result as one JSON object\n"
    "  --batch                  read JSON objects from standard input, one per line (keys:\n"
    "                           target, series, stock, min, max, exclude, parts, top,\n"
    "                           tolerance), and write one result line for each\n"
    "  --help                   show this text\n"
    "\n"
    "Exit status: 0 results shown, 1 no candidate values (batch: a line was bad), 2 usage error,\n"
    "3 standard input could not be read or standard output not written.\n";

const std::vector<OptionSpec>& specs()
{
    static const std::vector<OptionSpec> s = {
        {"series"}, {"stock"},     {"min"},   {"max"},         {"exclude", true, true}, {"parts"},
        {"top"},    {"tolerance"}, {"color"}, {"json", false}, {"batch", false},        {"help", false},
    };
    return s;
}

struct Request {
    Exact target;
    finder::Candidates candidates;
    int parts = 3;
    int top = 10;
    Exact tolerance;
    std::string description;
};

Request request_of(const OptionTexts& o)
{
    Request r;
    const auto target = last(o, "target");
    if (!target) throw UsageError("missing TARGET");
    r.target = resistance_option(*target);
    r.parts = whole_option(o, "parts", 3, 1, finder::kMaxParts);
    r.top = whole_option(o, "top", 10, 1, finder::kMaxTop);
    r.candidates = candidates_option(o);
    r.tolerance = tolerance_option(o, r.candidates);
    r.description = candidates_text(o);
    if (r.candidates.values.empty()) throw NothingFound{"no candidate values in " + r.description};
    return r;
}

Json result_json(const Request& r, const finder::FindResult& found, const std::vector<Exact>& values)
{
    const finder::Marking marking{r.candidates.series, r.tolerance};
    Json best = Json::array(), results = Json::array();
    for (const auto& b : found.best) best.push_back(finder::network_json(b.network, values, marking, &r.target));
    for (const auto& x : found.results) results.push_back(finder::network_json(x.network, values, marking, &r.target));
    Json j;
    j["target"] = finder::number_json(r.target);
    j["target_exact"] = finder::exact_text(r.target);
    j["series"] = r.candidates.series ? finder::series_name(*r.candidates.series) : "stock";
    j["tolerance"] = finder::number_json(r.tolerance);
    j["best"] = std::move(best);
    j["results"] = std::move(results);
    return j;
}

std::string error_text(const Exact& total, const Exact& target)
{
    if (total == target) return "0 %";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.4g %%", finder::nearest_double(finder::error_percent(total, target)));
    return buffer;
}

std::string values_text(const finder::Network& n, const std::vector<Exact>& values)
{
    std::string s;
    for (int i = 0; i < finder::part_count(n.topology); ++i)
        s += (i ? ", " : "") + finder::value_text(values[n.index[std::size_t(i)]]);
    return s;
}

void print_text(const Request& r, const finder::FindResult& found, const std::vector<Exact>& values, bool colour,
                std::ostream& out)
{
    const finder::Marking marking{r.candidates.series, r.tolerance};
    const std::string tolerance = percent_text(r.tolerance);
    out << "Target " << finder::value_text(r.target) << ", " << r.description << " (" << values.size()
        << (values.size() == 1 ? " value" : " values") << "), tolerance \xc2\xb1" << tolerance << " %\n\n";
    out << "Best for each number of parts:\n";
    for (const auto& b : found.best) {
        const int k = finder::part_count(b.network.topology);
        out << "  " << padded(std::to_string(k) + (k == 1 ? " part" : " parts"), 9)
            << padded(finder::topology_name(b.network.topology), 13) << padded(values_text(b.network, values), 34)
            << padded("= " + total_text(b.total), 18) << error_text(b.total, r.target) << '\n';
    }
    out << '\n'
        << "  #  " << padded("Network", 13) << padded("Total", 18) << padded("Error", 12) << "Worst case (\xc2\xb1"
        << tolerance << " %)\n";
    int rank = 0;
    for (const auto& x : found.results) {
        const auto range = finder::worst_case(x.total, r.tolerance);
        char number[16];
        std::snprintf(number, sizeof number, "%3d", ++rank);
        out << number << "  " << padded(finder::topology_name(x.network.topology), 13)
            << padded(total_text(x.total), 18) << padded(error_text(x.total, r.target), 12)
            << finder::approximate_text(finder::nearest_double(range[0]), 5) << " \xe2\x80\xa6 "
            << finder::approximate_text(finder::nearest_double(range[1]), 5) << '\n';
        for (int i = 0; i < finder::part_count(x.network.topology); ++i)
            out << "       R" << i + 1 << "  " << marking_text(values[x.network.index[std::size_t(i)]], marking, colour)
                << '\n';
    }
}

void take_operands(CommandLine& c)
{
    const bool batch = flag(c.options, "batch");
    if (batch && !c.operands.empty()) throw UsageError("--batch takes no TARGET");
    if (!batch && c.operands.empty()) throw UsageError("missing TARGET");
    if (c.operands.size() > 1) throw UsageError("more than one TARGET");
    if (!batch) c.options["target"] = c.operands;
}

OptionTexts line_options(const std::string& line, const OptionTexts& defaults)
{
    return batch_line_options(line, defaults, specs(), "target");
}

}  // namespace

int run_find(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             bool terminal_wants_colour)
{
    FinderCache<finder::NetworkFinder> cache;
    const auto show = [&cache](const OptionTexts& o, bool json, bool colour, std::ostream& os) {
        const Request r = request_of(o);
        const auto found = cache.search(
            r.candidates.values, [&r](finder::NetworkFinder& finder) { return finder.find(r.target, r.parts, r.top); });
        if (json)
            os << line_of(result_json(r, found, r.candidates.values)) << '\n';
        else
            print_text(r, found, r.candidates.values, colour, os);
    };
    return run_finder_command({"find", kUsage, specs(), take_operands, line_options, show}, args, in, out, err,
                              terminal_wants_colour);
}

}  // namespace ohmweave::cli
