#include "cli/finder_command.hpp"

#include <istream>
#include <optional>
#include <ostream>
#include <utility>
#include <variant>

#include "cli/stream_io.hpp"
#include "finder_view/finder_json.hpp"

namespace ohmweave::cli {
namespace {

using finder::Json;
using finder::line_of;

constexpr const char* kProgram = "ohmweave-cli";

int run_batch(const FinderCommand& command, const OptionTexts& defaults, std::istream& in, std::ostream& out)
{
    constexpr std::size_t kLimit = 1 << 16;
    bool any_bad = false;
    std::string line;
    // One byte more than a line may have shows a line that is too long.
    while (read_line(in, line, kLimit + 1) == LineRead::line) {
        const bool too_long = line.size() > kLimit;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::optional<std::string> bad;
        try {
            if (too_long) throw UsageError("line longer than 65536 bytes");
            command.show(command.line_options(line, defaults), true, false, out);
        } catch (const UsageError& e) {
            bad = e.what();
        } catch (const NothingFound& e) {
            bad = e.message;
        }
        if (bad) {
            any_bad = true;
            out << line_of(Json{{"error", *bad}}) << '\n';
        }
        out << std::flush;
        if (!out) break;
    }
    return any_bad ? 1 : 0;
}

}  // namespace

OptionTexts batch_line_options(const std::string& line, const OptionTexts& defaults,
                               const std::vector<OptionSpec>& specs, const std::string& operand_key)
{
    auto applied = apply_batch_line(line, defaults, specs, operand_key);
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
        OptionTexts defaults = c.options;
        defaults.erase("batch");
        defaults.erase("json");
        const int status = run_batch(command, defaults, in, out);
        if (!flushed(out, err, kProgram) || read_failed(in, err, kProgram)) return kExitInputOutput;
        return status;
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
