/*
 * Runs the divide subcommand by handing run_finder_command its name, usage text, option table and
 * three functions. The show function in run_divide carries a request from option texts through the
 * search, the yields and the plot to either one JSON line or a printed table. print_text lays out
 * that table and print_leg adds the parts of R1 and R2 under each row. Rows, yields and ratings
 * are matched by position, so their order must stay the same from the search to the printing. The
 * search object and the stock notes are shared by the requests of a run.
 */
#include "cli/divide_command.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/finder_command.hpp"
#include "cli/finder_options.hpp"
#include "cli/finder_text.hpp"
#include "cli/yield_output.hpp"
#include "finder/divider.hpp"
#include "finder/marking.hpp"
#include "finder/tolerance.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/divider_json.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/spec_outputs.hpp"
#include "finder_view/yield_json.hpp"

namespace ohmweave::cli {
namespace {

using finder::Exact;

// The literal is broken after the micro sign's bytes because a hex escape takes in every hex digit
// that follows, and the A of the unit would be read as one. The defaults and batch keys are
// written out by hand, so a change to the options has to be repeated here.
constexpr const char* kUsage =
    "Usage: ohmweave-cli divide --ratio X [options]\n"
    "       ohmweave-cli divide --vin V --vout V [options]\n"
    "       ohmweave-cli divide --vref V --vout V [options]\n"
    "       ohmweave-cli divide --gain G | --inverting-gain G [options]\n"
    "       ohmweave-cli divide --batch [options]\n"
    "\n"
    "Finds the voltage dividers of standard resistors whose ratio R2 / (R1 + R2) comes\n"
    "nearest the wanted one, exactly, with each part's letter code and colour bands and\n"
    "the worst case of the ratio (and of Vout) with every part at its tolerance.\n"
    "R1 is the top leg (input to output), R2 the bottom leg (output to ground).\n"
    "\n"
    "The wanted ratio, exactly one of:\n"
    "  --ratio X                a number strictly between 0 and 1\n"
    "  --vin V --vout V         ratio Vout / Vin (0 < Vout < Vin)\n"
    "  --vref V --vout V        a regulator's feedback: ratio Vref / Vout (0 < Vref < Vout)\n"
    "  --gain G                 a non-inverting amplifier, G = 1 + R1/R2 > 1: ratio 1/G\n"
    "  --inverting-gain G       an inverting amplifier, G = R1/R2 > 0: ratio 1/(1 + G)\n"
    "  Voltages: 3.3, 3.3V, 3V3, 500mV, 12 V, 1.2kV.\n"
    "\n"
    "Options:\n"
    "  --series E3|E6|E12|E24|E48|E96|E192  candidate series (default E24)\n"
    "  --stock FILE             candidate values from FILE, one per line (# comments)\n"
    "  --min VALUE              smallest candidate value (default 1)\n"
    "  --max VALUE              largest candidate value (default 10M)\n"
    "  --exclude VALUE          leave VALUE out (repeatable)\n"
    "  --parts-per-leg 1|2      resistors in each leg: one, or two in series or parallel\n"
    "                           (default 1)\n"
    "  --total VALUE            preferred total R1 + R2 (default 10k)\n"
    "  --min-total VALUE        smallest total R1 + R2 (default 1k)\n"
    "  --max-total VALUE        largest total R1 + R2 (default 1M)\n"
    "  --top N                  how many dividers to list, 1 to 1000 (default 10)\n"
    "  --tolerance PCT          20, 10, 5, 2, 1, 0.5, 0.25, 0.1 or 0.05 (default by series;\n"
    "                           1 for a stock file)\n"
    "\n"
    "To a specification (each row then shows its guaranteed Vout under every tolerance):\n"
    "  --vin-tol PCT            the input's own tolerance, with --vin (default 0)\n"
    "  --vref-tol PCT           the reference's own tolerance, with --vref (default 0)\n"
    "  --ifb I                  the largest feedback pin current either way, with --vref:\n"
    "                           50nA, 0.1uA, 0.1\xc2\xb5"
    "A, 2mA (default 0)\n"
    "  --load VALUE             a resistance from the output to ground (an ADC input): the\n"
    "                           loaded ratio is ranked; the current is drawn from the input\n"
    "  --vout-min V, --vout-max V  the window Vout must stay in under every tolerance at once;\n"
    "                           rows show their margin, the smaller distance to its ends\n"
    "  --rank error|margin      margin: the largest margin first (needs a window)\n"
    "\n"
    "Ratings of each part (with --vin or --vref; each part shows its worst-case watts and\n"
    "volts, each row whether every part fits):\n"
    "  --package 0402|0603|0805|1206|2010|2512  the package's power and voltage limit\n"
    "  --max-power W            the power limit: 0.25W, 250mW, 1/4W\n"
    "  --max-volts V            the voltage limit\n"
    "  --derate PCT             use PCT % of the power limit (default 100)\n"
    "  --must-fit               list only dividers whose every part fits\n"
    "\n"
    "  --color auto|always|never  colour blocks beside the band names (default auto: when\n"
    "                           standard output is a terminal and NO_COLOR is not set)\n"
    "  --yield N                sample each listed row N times (1 to 10000000) and give its\n"
    "                           yield against --spec with its 95 % interval\n"
    "  --spec PCT               |ratio - wanted| within PCT % of the wanted ratio, counted on\n"
    "                           Vout with --vin or --vref (default: the tolerance); with a\n"
    "                           window (--vout-min, --vout-max), Vout within the window\n"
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
    "                           ratio, vin, vout, vref, series, stock, min, max, exclude,\n"
    "                           parts_per_leg, total, min_total, max_total, top, tolerance,\n"
    "                           gain, inverting_gain, vin_tol, vref_tol, ifb, load, vout_min,\n"
    "                           vout_max, package, max_power, max_volts, derate, must_fit\n"
    "                           (true or false), yield, spec, distribution, seed, rank, tcr,\n"
    "                           temp, matched (true or false)), and write one result line\n"
    "                           for each\n"
    "  --help                   show this text\n"
    "\n"
    "Ranking: the ratio's error, then fewer resistors, then the total nearest --total, then\n"
    "R1's and R2's network, then the values.\n"
    "\n"
    "Exit status: 0 results shown, 1 no divider fits (the totals, the window, the ratings;\n"
    "batch: a line was bad), 2 usage error,\n"
    "3 standard input could not be read or standard output not written.\n";

// The allowed span of R1 + R2, not the window of Vout. The escape is the UTF-8 form of an
// ellipsis.
std::string window_text(const finder::DividerQuery& q)
{
    return finder::value_text(q.min_total) + " \xe2\x80\xa6 " + finder::value_text(q.max_total);
}

// `ratings` (when rated) holds this leg's parts from `first`.
void print_leg(const char* name, const finder::Network& leg, const std::vector<Exact>& values,
               const finder::Marking& marking, bool colour, const std::optional<finder::Ratings>& ratings,
               std::size_t first, std::ostream& out)
{
    // leg.index holds positions in the candidate list, not resistances, so values must be the list
    // the search worked on.
    const auto value = [&](int i) { return values[leg.index[std::size_t(i)]]; };
    // A row's ratings form one flat list, R1's parts before R2's; first is where this leg's share
    // begins. Without ratings the text is empty and the line ends after the marking.
    const auto rating = [&](int i) {
        return ratings ? "  (" + finder::part_rating_text(ratings->parts[first + std::size_t(i)]) + ")" : "";
    };
    // A single part needs no sum, so the leg's name and the marking share one line.
    if (leg.topology == finder::Topology::Single) {
        out << "       " << name << "  " << marking_text(value(0), marking, colour) << rating(0) << '\n';
        return;
    }
    // Whatever is not Series2 is printed as a parallel pair. That holds while a leg has at most
    // two parts; a further topology would need its own case here and in the loop below.
    const char* join = leg.topology == finder::Topology::Series2 ? " + " : " || ";
    out << "       " << name << " = " << finder::value_text(value(0)) << join << finder::value_text(value(1)) << " = "
        << finder::total_text(finder::total(leg, values)) << '\n';
    for (int i = 0; i < 2; ++i) out << "           " << marking_text(value(i), marking, colour) << rating(i) << '\n';
}

// Writes the summary lines, one heading and then each divider with its two legs. y must hold its
// rows in the order of found, since a row's yield cells are fetched by its index.
void print_text(const finder::DividerRequest& r, const std::vector<finder::Divider>& found, const finder::YieldRows& y,
                bool colour, std::ostream& out)
{
    const finder::Marking marking = r.candidates.marking();
    const auto& values = r.candidates.candidates.values;
    const auto& w = r.wanted;
    const std::string tolerance = finder::percent_text(r.candidates.tolerance);
    out << "Ratio " << finder::exact_text(w.ratio);
    if (finder::denominator(w.ratio) != 1) out << " " << ratio_text(w.ratio);
    // At most one origin is shown, and a gain comes first. Both voltage branches read w.vout
    // without a test, so a request that sets vin or vref must set vout too.
    if (r.spec.gain)
        out << " (" << finder::gain_text(r.spec) << ")";
    else if (w.vin)
        out << " (Vin " << finder::voltage_text(*w.vin) << ", Vout " << finder::voltage_text(*w.vout) << ")";
    else if (w.vref)
        out << " (Vref " << finder::voltage_text(*w.vref) << ", Vout " << finder::voltage_text(*w.vout) << ")";
    out << "\n"
        << finder::values_summary(r.candidates) << ", " << (r.query.parts_per_leg == 1 ? "one part" : "up to two parts")
        << " per leg, total " << window_text(r.query) << " near " << finder::value_text(r.query.total)
        << ", tolerance \xc2\xb1" << tolerance << " %\n";
    if (const std::string spec = finder::spec_summary(r.spec); !spec.empty()) out << spec << '\n';
    out << '\n';
    // Decides whether the heading has Vout and Current. The rows decide by whether divider_outputs
    // gives a value, so the two conditions must agree or the columns shift.
    const bool voltages = w.vin || w.vref;
    // The requirement's and the ratings' columns follow the worst case, only when
    // asked for, and the yield's after them.
    const bool guaranteed = r.spec.shown && voltages, margin = r.spec.window(), fits = r.spec.ratings.has_value();
    // Joins the optional cells for the heading and for the rows alike, so the widths 22, 12 and 6
    // stand in one place and an unwanted column disappears from both. Trailing spaces are cut
    // because the last column may be followed by nothing: with only the ratings asked for, "Fits"
    // padded to 6 becomes "Fits" again, and with no optional column the result is empty.
    const auto more = [&](const std::string& vout, const std::string& by, const std::string& fit,
                          const std::string& yield) {
        std::string s;
        if (guaranteed) s += padded(vout, 22);
        if (margin) s += padded(by, 12);
        if (fits) s += padded(fit, 6);
        s += yield;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    // These widths are repeated in the row output below; a change to one has to be made in both.
    out << "  #  " << padded("Ratio", 14) << padded("Error", 12) << padded("Total", 16);
    if (voltages) out << padded("Vout", 12) << padded("Current", 12);
    out << then_columns("Worst case (\xc2\xb1" + tolerance + " %)",
                        more("Guaranteed Vout", "Margin", "Fits", yield_headers(y)))
        << '\n';
    // Counts from 1 for the reader. It is raised while the number is printed, so later in the same
    // row the index is rank - 1.
    int rank = 0;
    for (const auto& d : found) {
        char number[16];
        // Three places keep ranks up to 999 in line; rank 1000 takes four and pushes its row one
        // place to the right. The buffer has room for any int.
        std::snprintf(number, sizeof number, "%3d", ++rank);
        out << number << "  " << padded(ratio_text(d.ratio), 14) << padded(finder::error_text(d.ratio, w.ratio, 3), 12)
            << padded(finder::total_text(d.r1_total + d.r2_total), 16);
        // Passed to both branches below, so the worst case takes in the load whether it is given
        // as a voltage or as a bare ratio.
        const auto& load = r.spec.spec.load;
        std::string worst;
        // With outputs the worst case is a range of Vout; without them there is no voltage to
        // speak of and the range of the ratio takes its place under the same heading.
        if (const auto outputs = finder::divider_outputs(w, d, r.candidates.tolerance, load)) {
            out << padded(finder::volts_text(outputs->vout), 12) << padded(finder::amps_text(outputs->current), 12);
            worst = finder::volts_range_text(outputs->worst_case_vout);
        } else {
            worst = finder::ratio_range_text(finder::divider_ratio_range(d, r.candidates.tolerance, load));
        }
        // Declared outside the block because print_leg needs it afterwards. It stays empty when no
        // specification or ratings column is wanted, and the legs then print without ratings.
        std::optional<finder::Ratings> ratings;
        std::string vout, by, fit;
        if (guaranteed || fits) {
            // Worked out only when one of its columns is shown. The dereferences below lean on the
            // same flags as the heading: a guaranteed Vout must exist when guaranteed is set, a
            // margin when there is a window, and ratings when fits is set.
            const auto row = finder::divider_spec_row(r, d);
            if (guaranteed) vout = finder::volts_range_text(*row.evaluation.guaranteed_vout);
            if (margin) by = finder::volts_text(*row.evaluation.margin);
            if (fits) fit = row.ratings->fits ? "yes" : "no";
            ratings = row.ratings;
        }
        out << then_columns(worst, more(vout, by, fit, yield_cells(y, std::size_t(rank - 1)))) << '\n';
        print_leg("R1", d.r1, values, marking, colour, ratings, 0, out);
        // R2's ratings start after R1's parts: at 1 when R1 is a single resistor, at 2 when it is
        // a pair. With a pair in each leg, R2 reads entries 2 and 3.
        print_leg("R2", d.r2, values, marking, colour, ratings, std::size_t(finder::part_count(d.r1.topology)), out);
    }
}

// Divide has no TARGET, so a bare word such as 0.5 is refused with a pointer to the options that
// carry the ratio. Only the first stray word is named, and it goes through printable before it
// enters the message.
void take_operands(CommandLine& c)
{
    if (!c.operands.empty())
        throw UsageError("unexpected \"" + finder::printable(c.operands.front()) +
                         "\" (give the ratio with --ratio, --vin/--vout or --vref/--vout)");
    if (flag(c.options, "batch")) check_plot_not_in_batch(c.options);
}

// divide_line_options reads the JSON line over the command line's defaults and batch_line_options
// turns its outcome into option texts. find hands the raw line to another overload together with
// its option table.
OptionTexts line_options(const std::string& line, const OptionTexts& defaults)
{
    return batch_line_options(finder::divide_line_options(line, defaults));
}

}  // namespace

int run_divide(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
               bool terminal_wants_colour)
{
    // Made once, outside show, so that the requests of a batch go through the same search object.
    // show holds it and the notes by reference, which is sound because run_finder_command finishes
    // inside this function.
    finder::DividerSearch search;
    StockNotes notes(err);
    // Handles one request from its option texts. Notes on the candidates come out ahead of the
    // search, and the plot is written before anything goes to os.
    const auto show = [&search, &notes](const OptionTexts& o, bool json, bool colour, std::ostream& os) {
        const auto r = checked(finder::read_divider_request(field_texts(o), option_name));
        notes.show(r.candidates.notes);
        // Not const, because it is passed through divider_yields before printing; y and found are
        // read side by side from then on, so nothing may reorder found after that call.
        auto found = checked(search.find(r));
        const auto y = finder::divider_yields(r, found);
        write_plot(o, y);
        // The JSON form ends as one line, which is what a batch needs for an answer; the text form
        // runs over many lines.
        if (json)
            os << finder::line_of(finder::divide_json(r, found, y)) << '\n';
        else
            print_text(r, found, y, colour, os);
    };
    // The members are set by position, and take_operands, line_options and show must keep this
    // order.
    return run_finder_command({"divide", kUsage, finder::divide_options(), take_operands, line_options, show}, args, in,
                              out, err, terminal_wants_colour);
}

}  // namespace ohmweave::cli
