/*
 * Runs the find subcommand: the networks of up to four resistors nearest a target. take_operands
 * stores the TARGET word among the options under "target", the name a batch line uses as its key,
 * so both kinds of request reach show in the same form. show reads the request, searches, samples
 * the yields, writes the plot and then prints JSON or text. The option table from specs() serves
 * the command line and the batch lines alike, which keeps their options in step.
 */
#include "cli/find_command.hpp"

#include <cstdio>
#include <ostream>

#include "cli/finder_command.hpp"
#include "cli/finder_options.hpp"
#include "cli/finder_text.hpp"
#include "cli/yield_output.hpp"
#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/tolerance.hpp"
#include "finder/unit_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/spec_outputs.hpp"
#include "finder_view/yield_json.hpp"

namespace ohmweave::cli {
namespace {

using finder::Exact;

// Written by hand and not derived from specs(), so a new option or default has to be added here
// too, and in the list of batch keys if a line may carry it.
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
    "\n"
    "Ratings of each part (each part then shows its worst-case watts and volts, each row\n"
    "whether every part fits):\n"
    "  --across V               the voltage across the whole network\n"
    "  --through I              the current through it: 50nA, 0.1uA, 2mA, 1A\n"
    "  --package 0402|0603|0805|1206|2010|2512  the package's power and voltage limit\n"
    "  --max-power W            the power limit: 0.25W, 250mW, 1/4W\n"
    "  --max-volts V            the voltage limit\n"
    "  --derate PCT             use PCT % of the power limit (default 100)\n"
    "  --must-fit               list only networks whose every part fits: a part too small\n"
    "                           for the job is split into two, three or four\n"
    "\n"
    "  --color auto|always|never  colour blocks beside the band names (default auto: when\n"
    "                           standard output is a terminal and NO_COLOR is not set)\n"
    "  --yield N                sample each listed row N times (1 to 10000000) and give its\n"
    "                           yield against --spec with its 95 % interval\n"
    "  --spec PCT               |total - target| within PCT % of the target (default: the tolerance)\n"
    "  --distribution uniform|normal  each part's spread within its tolerance (default\n"
    "                           uniform; normal: sigma = tolerance / 3, cut at the tolerance)\n"
    "  --seed S                 the sampler's seed (default 1): same seed, same output\n"
    "  --rank yield             list the --top of the first 100 with the largest yield\n"
    "  --tcr PPM                each part's temperature coefficient, 0 to 2000 ppm/K; with\n"
    "                           --temp gives each row's worst-case drift on top of tolerance\n"
    "  --temp LO..HI            the temperature span in deg C (reference 25), e.g. -40..85\n"
    "  --matched                the parts of a row share one coefficient (one array)\n"
    "  --plot FILE.svg          write the histogram of the first listed row as an SVG picture\n"
    "  --json                   print the result as one JSON object\n"
    "  --batch                  read JSON objects from standard input, one per line (keys:\n"
    "                           target, series, stock, min, max, exclude, parts, top,\n"
    "                           tolerance, across, through, package, max_power, max_volts,\n"
    "                           derate, must_fit (true or false), yield, spec, distribution,\n"
    "                           seed, rank, tcr, temp, matched (true or false)), and write\n"
    "                           one result line for each\n"
    "  --help                   show this text\n"
    "\n"
    "Exit status: 0 results shown, 1 no candidate values (batch: a line was bad), 2 usage error,\n"
    "3 standard input could not be read or standard output not written.\n";

// Find's own options with the yield options added. The list is built at the first call and kept
// for the rest of the program, so the returned reference stays valid.
const std::vector<OptionSpec>& specs()
{
    static const std::vector<OptionSpec> s = with_yield_options(finder::find_options());
    return s;
}

struct ColumnWidths {
    // name is used by both tables of the text output, values only by the first, since the ranked
    // rows list their parts on lines of their own.
    std::size_t name, values;
};

// The least widths fit every name of up to three parts and the values of
// three parts of a series; a longer name (four parts) or list of values widens
// its column, so that the columns stay in line.
ColumnWidths column_widths(const finder::FindResult& found, const std::vector<Exact>& values)
{
    // The names come from both lists because both tables share that width; the value texts come
    // from found.best alone. With nothing found the least widths stand.
    std::vector<std::string> names, texts;
    for (const auto& b : found.best) {
        names.push_back(finder::topology_name(b.network.topology));
        texts.push_back(finder::values_text(b.network, values));
    }
    for (const auto& x : found.results) names.push_back(finder::topology_name(x.network.topology));
    return {column_width(13, names), column_width(34, texts)};
}

// Prints two tables: the best network for each number of parts, then the ranked results with a
// line for each resistor. y must be in the order of found.results.
void print_text(const finder::NetworkRequest& r, const finder::FindResult& found, const finder::YieldRows& y,
                bool colour, std::ostream& out)
{
    const finder::Marking marking = r.candidates.marking();
    const auto& values = r.candidates.candidates.values;
    const std::string tolerance = finder::percent_text(r.candidates.tolerance);
    out << "Target " << finder::value_text(r.target) << ", " << finder::values_summary(r.candidates)
        << ", tolerance \xc2\xb1" << tolerance << " %\n";
    // Ratings can be present without limits. With --across alone each part shows its watts and
    // volts, but there is nothing to fit within and so no Fits column; a limit on either power or
    // voltage brings it in.
    const bool fits = r.ratings && (r.ratings->ratings.limits.watts || r.ratings->ratings.limits.volts);
    // A drive that is not Across is printed as a current through the network.
    if (r.ratings)
        out << (r.ratings->drive.kind == finder::DriveKind::Across
                    ? "across " + finder::voltage_text(r.ratings->drive.amount)
                    : "through " + finder::current_text(r.ratings->drive.amount))
            << (fits ? ", " + finder::ratings_summary(r.ratings->ratings) : "") << '\n';
    out << '\n';
    // Measured over all rows before the first is printed, as the heading and both tables depend on
    // it.
    const auto widths = column_widths(found, values);
    out << "Best for each number of parts:\n";
    for (const auto& b : found.best) {
        const int k = finder::part_count(b.network.topology);
        out << "  " << padded(std::to_string(k) + (k == 1 ? " part" : " parts"), 9)
            << padded(finder::topology_name(b.network.topology), widths.name)
            << padded(finder::values_text(b.network, values), widths.values)
            << padded("= " + finder::total_text(b.total), 18) << finder::error_text(b.total, r.target, 4) << '\n';
    }
    // Fits, when limits were given, comes before the yield's columns.
    const auto then_fits = [fits](const std::string& cell, const std::string& rest) {
        // Shared by the heading and the rows so that both gain or lose the column together. The
        // cell is padded to 6 only when yield text follows; otherwise it ends the line and padding
        // would leave trailing spaces.
        if (!fits) return rest;
        return rest.empty() ? cell : padded(cell, 6) + rest;
    };
    out << '\n'
        << "  #  " << padded("Network", widths.name) << padded("Total", 18) << padded("Error", 12)
        << then_columns("Worst case (\xc2\xb1" + tolerance + " %)", then_fits("Fits", yield_headers(y))) << '\n';
    // Shown from 1; the yield rows count from 0, hence rank - 1 below.
    int rank = 0;
    for (const auto& x : found.results) {
        char number[16];
        std::snprintf(number, sizeof number, "%3d", ++rank);
        // May be empty. The row then passes "no" to then_fits, but that word is not printed,
        // because fits is false without ratings.
        const auto ratings = finder::network_row_ratings(r, x.network);
        out << number << "  " << padded(finder::topology_name(x.network.topology), widths.name)
            << padded(finder::total_text(x.total), 18) << padded(finder::error_text(x.total, r.target, 4), 12)
            << then_columns(finder::ohms_range_text(finder::worst_case(x.total, r.candidates.tolerance)),
                            then_fits(ratings && ratings->fits ? "yes" : "no", yield_cells(y, std::size_t(rank - 1))))
            << '\n';
        // Part i of the network picks its resistance through index and its rating from the same
        // place i. A network has a single list of parts, so no offset is needed as for the legs of
        // a divider.
        for (int i = 0; i < finder::part_count(x.network.topology); ++i)
            out << "       R" << i + 1 << "  " << marking_text(values[x.network.index[std::size_t(i)]], marking, colour)
                << (ratings ? "  (" + finder::part_rating_text(ratings->parts[std::size_t(i)]) + ")" : "") << '\n';
    }
}

// Settles how many operands are allowed: none with --batch, exactly one without. The batch test
// comes first, so a stray word there gets its own message and not one about TARGET.
void take_operands(CommandLine& c)
{
    const bool batch = flag(c.options, "batch");
    if (batch && !c.operands.empty()) throw UsageError("--batch takes no TARGET");
    if (!batch && c.operands.empty()) throw UsageError("missing TARGET");
    if (c.operands.size() > 1) throw UsageError("more than one TARGET");
    // Option values are lists of texts, so the operand list can be stored whole; the checks above
    // leave exactly one entry in it.
    if (!batch) c.options["target"] = c.operands;
    if (batch) check_plot_not_in_batch(c.options, true);
}

OptionTexts line_options(const std::string& line, const OptionTexts& defaults)
{
    // The line is read against the same table as the command line, with the command line's options
    // as defaults and "target" as the key for what is otherwise the operand.
    OptionTexts o = batch_line_options(line, defaults, specs(), "target");
    // Repeated for each line, on the options that result from it; the check in take_operands saw
    // only those of the command line.
    check_plot_not_in_batch(o, false);
    return o;
}

}  // namespace

int run_find(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             bool terminal_wants_colour)
{
    // Lives for the whole run, so the lines of a batch share one search object.
    finder::NetworkSearch search;
    StockNotes notes(err);
    // Takes one request from option texts to output. Notes are shown before the search starts, and
    // the plot is written before the result.
    const auto show = [&search, &notes](const OptionTexts& o, bool json, bool colour, std::ostream& os) {
        const auto r = checked(finder::read_network_request(field_texts(o), option_name));
        notes.show(r.candidates.notes);
        // Not const, because its results pass through network_yields before printing. From then on
        // y and found.results are matched by index and must not be reordered.
        auto found = checked(search.find(r));
        const auto y = finder::network_yields(r, found.results);
        write_plot(o, y);
        if (json) {
            // find_json knows nothing of the yields, unlike divide_json, which is given them. They
            // are therefore added to the finished "results" array, and this has to happen before
            // line_of turns the object into text.
            auto j = finder::find_json(r, found);
            finder::add_yield_keys(j["results"], y, false);
            os << finder::line_of(j) << '\n';
        } else {
            print_text(r, found, y, colour, os);
        }
    };
    return run_finder_command({"find", kUsage, specs(), take_operands, line_options, show}, args, in, out, err,
                              terminal_wants_colour);
}

}  // namespace ohmweave::cli
