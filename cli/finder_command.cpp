/*
 * Runs one Finder command from its words to its exit status, while the FinderCommand's callbacks
 * do the searching. run_finder_command parses the words, settles colour and help, lets
 * take_operands fold the operands into the options, then either calls show once or passes the
 * options to run_batch as defaults under each input line. Refusals travel as exceptions: a single
 * run turns them into a message and a status, a batch into a BadLine for that line alone.
 */
#include "cli/finder_command.hpp"

#include <istream>
#include <ostream>
#include <sstream>
#include <utility>
#include <variant>

#include "cli/batch_driver.hpp"
#include "cli/stream_io.hpp"

namespace ohmweave::cli {
namespace {

constexpr const char* kProgram = "ohmweave-cli";

// Lines are independent: each one's options over the command line's.
int run_batch(const FinderCommand& command, const OptionTexts& defaults, std::istream& in, std::ostream& out,
              std::ostream& err)
{
    const auto answer = [&command, &defaults](const std::string& line) -> LineAnswer {
        std::ostringstream text;
        try {
            // Collected in a string first, so that when show throws after writing part of a
            // result, that part is dropped and the line gets just its BadLine.
            command.show(command.line_options(line, defaults), true, false, text);
        } catch (const UsageError& e) {
            return BadLine{e.what()};
        } catch (const NothingFound& e) {
            return BadLine{e.message};
        }
        std::string shown = std::move(text).str();
        if (!shown.empty() && shown.back() == '\n') shown.pop_back();
        return shown;
    };
    return drive_batch(answer, in, out, err);
}

}  // namespace

void StockNotes::show(const std::vector<std::string>& notes)
{
    // insert().second is true only the first time a text enters the set, which is what silences
    // repeats.
    for (const auto& note : notes)
        if (shown_.insert(note).second) err_ << kProgram << ": " << note << '\n';
}

OptionTexts batch_line_options(std::variant<OptionTexts, std::string> applied)
{
    if (auto* bad = std::get_if<std::string>(&applied)) throw UsageError(*bad);
    return std::get<OptionTexts>(std::move(applied));
}

int run_finder_command(const FinderCommand& command, const std::vector<std::string>& args, std::istream& in,
                       std::ostream& out, std::ostream& err, bool terminal_wants_colour)
{
    CommandLine c;
    bool colour = false;
    try {
        c = parse_command_line(args, command.specs);
        colour = take_colour_option(c.options, terminal_wants_colour);
        // Answered before take_operands, so --help works without the operands a search needs; an
        // unknown option or a bad --color is still refused first.
        if (flag(c.options, "help")) {
            out << command.usage;
            return flushed(out, err, kProgram) ? 0 : kExitInputOutput;
        }
        command.take_operands(c);
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << "\nTry '" << kProgram << " " << command.name << " --help'.\n";
        return 2;
    }
    if (flag(c.options, "batch")) {
        // Every batch line is answered in JSON without colour, so these two switches have done
        // their work and must not reach the lines as options.
        OptionTexts defaults = c.options;
        defaults.erase("batch");
        defaults.erase("json");
        return run_batch(command, defaults, in, out, err);
    }
    try {
        command.show(c.options, flag(c.options, "json"), colour, out);
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 2;
    } catch (const NothingFound& e) {
        err << kProgram << ": " << e.message << '\n';
        return 1;
    }
    return flushed(out, err, kProgram) ? 0 : kExitInputOutput;
}

}  // namespace ohmweave::cli
