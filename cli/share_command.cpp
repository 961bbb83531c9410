#include "cli/share_command.hpp"

#include <cstdio>
#include <fstream>
#include <ostream>

#include "cli/finder_command.hpp"
#include "cli/finder_options.hpp"
#include "cli/finder_text.hpp"
#include "finder/marking.hpp"
#include "finder/share.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/share_json.hpp"

namespace ohmweave::cli {
namespace {

using finder::Exact;

constexpr const char* kUsage =
    "Usage: ohmweave-cli share FILE|- [options]\n"
    "\n"
    "Finds a network or divider for every target of a design that together use the\n"
    "fewest distinct values, and proves it: least total fee of the values used, then\n"
    "fewest distinct values, then fewest resistors, then least error.\n"
    "\n"
    "FILE (- for standard input) has one target a line, # comments and blank lines\n"
    "ignored; each NAME once:\n"
    "  NAME VALUE [±PCT]              a resistance: a network of up to --parts parts\n"
    "  NAME ratio R [±PCT]            a divider by ratio R2 / (R1 + R2)\n"
    "  NAME vin V vout V [±PCT]       a divider, ratio Vout / Vin\n"
    "  NAME vref V vout V [±PCT]      a divider, ratio Vref / Vout\n"
    "  A target is met within ±PCT % of what it wants (default --max-error).\n"
    "\n"
    "Options:\n"
    "  --series E3|E6|E12|E24|E48|E96|E192  candidate series (default E24)\n"
    "  --stock FILE             candidate values from FILE, one per line (# comments); a\n"
    "                           line may add a quantity x2, a fee $3 and a label\n"
    "  --min VALUE              smallest candidate value (default 1)\n"
    "  --max VALUE              largest candidate value (default 10M)\n"
    "  --exclude VALUE          leave VALUE out (repeatable)\n"
    "  --parts 1|2|3            resistors in a resistance's network (default 2)\n"
    "  --parts-per-leg 1|2      resistors in each divider leg (default 1)\n"
    "  --min-total VALUE        smallest divider total R1 + R2 (default 1k)\n"
    "  --max-total VALUE        largest divider total R1 + R2 (default 1M)\n"
    "  --max-error PCT          limit of a line without its own (default 1)\n"
    "  --time-limit S           seconds the solver may take (default 60); when they run\n"
    "                           out, the best choice found is shown, not proven optimal\n"
    "  --tolerance PCT          20, 10, 5, 2, 1, 0.5, 0.25, 0.1 or 0.05, for the marking\n"
    "                           (default by series; 1 for a stock file)\n"
    "  --color auto|always|never  colour blocks beside the band names (default auto: when\n"
    "                           standard output is a terminal and NO_COLOR is not set)\n"
    "  --json                   print the result as one JSON object\n"
    "  --help                   show this text\n"
    "\n"
    "Exit status: 0 every target met, 1 a target cannot be met (it is named, the others\n"
    "are still shown) or no candidate value, 2 usage error, 3 standard output not written.\n";

const std::vector<OptionSpec>& specs()
{
    static const std::vector<OptionSpec> s = {
        {"series"},    {"stock"},      {"min"},       {"max"},         {"exclude", true, true},
        {"parts"},     {"tolerance"},  {"min-total"}, {"max-total"},   {"parts-per-leg"},
        {"max-error"}, {"time-limit"}, {"color"},     {"json", false}, {"help", false},
    };
    return s;
}

std::string number_text(const Exact& value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6g", finder::nearest_double(value));
    return buffer;
}

// "1 kΩ + (2.2 kΩ || 4.7 kΩ)": the topology with its values in place.
std::string network_text(const finder::Network& n, const std::vector<Exact>& values)
{
    std::string text;
    for (const char* c = finder::topology_name(n.topology); *c; ++c) {
        if (*c == 'R') {
            text += finder::value_text(values[n.index[std::size_t(*++c - '1')]]);
        } else if (*c == '+') {
            text += " + ";
        } else if (*c == '|') {
            text += " || ";
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string wanted_text(const finder::ShareTarget& t, const finder::ShareOptions& o)
{
    std::string wanted = finder::value_text(t.wanted);
    if (t.vin)
        wanted = "Vin " + finder::voltage_text(*t.vin) + ", Vout " + finder::voltage_text(*t.vout);
    else if (t.vref)
        wanted = "Vref " + finder::voltage_text(*t.vref) + ", Vout " + finder::voltage_text(*t.vout);
    else if (t.divider)
        wanted = "ratio " + ratio_text(t.wanted);
    return wanted + " \xc2\xb1" + number_text(t.limit_percent.value_or(o.max_error_percent)) + " %";
}

// What a run that ran out of time has proven.
std::string unproven_text(const finder::ShareResult& result, const finder::ShareOptions& o)
{
    const std::string seconds = number_text(Exact(std::to_string(std::lround(o.time_limit_seconds * 1000))) / 1000);
    const std::string proven = result.proven_keys >= 3   ? "the fees, values and resistors are proven least, "
                               : result.proven_keys >= 1 ? "the fees are proven least, "
                                                         : "";
    return "the time limit of " + seconds + " s ran out: " + proven + "the best found, not proven optimal\n";
}

void print_text(const finder::ShareRequest& r, const std::vector<finder::ShareTarget>& targets,
                const finder::ShareResult& result, bool colour, std::ostream& out)
{
    const finder::Marking marking = r.candidates.marking();
    const auto& values = r.candidates.candidates.values;
    const auto& o = r.options;
    out << targets.size() << (targets.size() == 1 ? " target: " : " targets: ") << result.distinct
        << (result.distinct == 1 ? " distinct value, " : " distinct values, ") << "fees $" << number_text(result.fees)
        << ", " << result.resistors << (result.resistors == 1 ? " resistor" : " resistors")
        << (result.optimal ? ", proven optimal\n" : "; " + unproven_text(result, o));
    out << finder::values_summary(r.candidates) << ", up to " << o.parts << (o.parts == 1 ? " part" : " parts")
        << " a network, " << o.parts_per_leg << (o.parts_per_leg == 1 ? " part" : " parts") << " a divider leg\n\n";
    out << "Values\n";
    for (auto v : result.values)
        out << "  " << padded("$" + number_text(r.candidates.items[v].fee), 8)
            << marking_text(r.candidates.items[v].value, marking, colour) << '\n';
    std::size_t width = 4;
    for (const auto& t : targets) width = std::max(width, t.name.size() + 2);
    out << "\nTargets\n";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& t = targets[i];
        out << "  " << padded(t.name, width) << padded(wanted_text(t, o), 32);
        const auto& c = result.choices[i];
        if (!c) {
            out << (t.divider ? "no divider meets it\n" : "no network meets it\n");
        } else if (c->network) {
            out << padded(finder::total_text(c->network->total), 16)
                << padded(finder::error_text(c->network->total, t.wanted, 3), 12)
                << network_text(c->network->network, values) << '\n';
        } else {
            const auto& d = *c->divider;
            out << padded(ratio_text(d.ratio), 16) << padded(finder::error_text(d.ratio, t.wanted, 3), 12)
                << "R1 = " << network_text(d.r1, values) << ", R2 = " << network_text(d.r2, values) << '\n';
        }
    }
}

std::vector<finder::ShareTarget> read_targets(const std::string& file, std::istream& in)
{
    try {
        if (file == "-") return finder::read_share_targets(in, "standard input");
        std::ifstream f(file, std::ios::binary);
        if (!f) throw UsageError(finder::printable(file) + ": cannot open the target file");
        return finder::read_share_targets(f, finder::printable(file));
    } catch (const finder::InputError& e) {
        throw UsageError(e.what());
    }
}

void take_operands(CommandLine& c)
{
    if (c.operands.empty()) throw UsageError("missing FILE (the targets, or - for standard input)");
    if (c.operands.size() > 1)
        throw UsageError("unexpected \"" + finder::printable(c.operands[1]) + "\" (give one target file)");
    c.options["file"] = {c.operands.front()};
}

}  // namespace

int run_share(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              bool terminal_wants_colour)
{
    const auto show = [&in](const OptionTexts& o, bool json, bool colour, std::ostream& os) {
        const auto r = checked(finder::read_share_request(field_texts(o), option_name));
        const auto targets = read_targets(*last(o, "file"), in);
        finder::ShareResult result;
        try {
            result = finder::share(targets, r.candidates.items, r.options);
        } catch (const finder::InputError& e) {
            throw UsageError(e.what());
        }
        if (json)
            os << finder::line_of(finder::share_json(r, targets, result)) << '\n';
        else
            print_text(r, targets, result, colour, os);
        std::string unmet;
        for (std::size_t t = 0; t < targets.size(); ++t)
            if (!result.choices[t]) unmet += (unmet.empty() ? "" : ", ") + targets[t].name;
        if (!unmet.empty()) throw NothingFound{"nothing meets " + unmet};
    };
    const auto no_batch = [](const std::string&, const OptionTexts& o) { return o; };
    return run_finder_command({"share", kUsage, specs(), take_operands, no_batch, show}, args, in, out, err,
                              terminal_wants_colour);
}

}  // namespace ohmweave::cli
