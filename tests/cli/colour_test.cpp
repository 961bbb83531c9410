// Colour in the terminal: the blocks themselves, and when ohmweave-cli uses
// them (run for real, on a pseudo-terminal where a case needs one).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli/terminal_colour.hpp"
#include "finder/bands.hpp"

namespace {

using ohmweave::cli::colour_block;

// A block is two blanks on a 24-bit background colour, followed by a reset so that the colour does
// not run into the text. Names are matched exactly: "Brown" and "(none)" have no block, and
// painted_band then gives the bare name without a leading blank.
TEST(TerminalColour, BlocksUseTheWindowsBandColours)
{
    EXPECT_EQ(colour_block("brown"), "\x1b[48;2;136;68;68m  \x1b[0m");
    EXPECT_EQ(colour_block("gold"), "\x1b[48;2;255;200;72m  \x1b[0m");
    EXPECT_EQ(colour_block("white"), "\x1b[48;2;255;255;255m  \x1b[0m");
    EXPECT_EQ(colour_block("(none)"), "");
    EXPECT_EQ(colour_block("Brown"), "");
    EXPECT_EQ(ohmweave::cli::painted_band("red", true), "\x1b[48;2;217;0;0m  \x1b[0m red");
    EXPECT_EQ(ohmweave::cli::painted_band("(none)", true), "(none)");
    EXPECT_EQ(ohmweave::cli::painted_band("red", false), "red");
    // One palette: the Finder window paints each band as the terminal shows it.
    for (const auto& band : ohmweave::finder::kBands) {
        const auto c = ohmweave::finder::band_rgb(band.name);
        EXPECT_EQ(colour_block(band.name), "\x1b[48;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
                                               std::to_string(c.b) + "m  \x1b[0m")
            << band.name;
    }
}

// A status of -1 means that the shell could not be started or did not exit normally. out holds
// standard output and standard error together, so the usage tests find the error text there.
struct Outcome {
    int status;
    std::string out;
};

// Runs the program through sh; with `terminal`, standard output is a
// pseudo-terminal made by script(1).
Outcome run_cli(const std::string& env, const std::string& args, bool terminal)
{
    // NO_COLOR is removed first, so a setting in the caller's environment cannot change the
    // results; env then adds what the case asks for. The program's path is in single quotes
    // because the whole command may be put in double quotes next.
    std::string command = "env -u NO_COLOR " + env + " '" OHMWEAVE_CLI "' " + args;
    // With -e, script returns the status of the command instead of its own, which the status
    // checks rely on. The command stands in double quotes, so env and args must not contain any.
    if (terminal) command = "script -qec \"" + command + "\" /dev/null";
    command += " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    // pclose waits for the command and gives a wait status, not an exit code, so it has to be
    // unpacked.
    const int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

bool has_escape(const std::string& s)
{
    return s.find('\x1b') != std::string::npos;
}

// name becomes part of the test's name, so it must be unique and made of letters and digits. env
// is an assignment for the env command, or empty.
struct ColourCase {
    const char* name;
    const char* env;
    const char* option;
    bool terminal;
    bool coloured;
};

class CliColour : public ::testing::TestWithParam<ColourCase> {};

// Without an option, or with auto, colour needs a terminal and a NO_COLOR that is unset or empty.
// The options always and never decide alone: always gives colour into a pipe and in spite of
// NO_COLOR=1, and never gives none on a terminal.
TEST_P(CliColour, TextOutputFollowsOptionTerminalAndNoColor)
{
    const ColourCase& c = GetParam();
    const Outcome r = run_cli(c.env, std::string(c.option) + " 125", c.terminal);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(has_escape(r.out), c.coloured) << r.out;
    if (c.coloured)
        EXPECT_NE(r.out.find("  parallel 1 (150 Ohms): " + colour_block("brown") + " brown " + colour_block("green") +
                             " green " + colour_block("brown") + " brown " + colour_block("red") + " red"),
                  std::string::npos)
            << r.out;
    else
        EXPECT_NE(r.out.find("  parallel 1 (150 Ohms): brown green brown red"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliColour,
    ::testing::Values(ColourCase{"NotATerminal", "", "", false, false}, ColourCase{"Terminal", "", "", true, true},
                      ColourCase{"TerminalNoColor", "NO_COLOR=1", "", true, false},
                      ColourCase{"TerminalEmptyNoColor", "NO_COLOR=", "", true, true},
                      ColourCase{"AutoOnTerminal", "", "--color=auto", true, true},
                      ColourCase{"NeverOnTerminal", "", "--color=never", true, false},
                      ColourCase{"AlwaysNotATerminal", "", "--color always", false, true},
                      ColourCase{"AlwaysBeatsNoColor", "NO_COLOR=1", "--color=always", true, true},
                      ColourCase{"NeverNotATerminal", "NO_COLOR=1", "--color=never", false, false}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(CliColourOutput, JsonAndBatchNeverCarryColour)
{
    const Outcome plain = run_cli("", "--json 125", false);
    // Asks for colour in the strongest way, by option and on a terminal, so nothing but the JSON
    // format can be what keeps it out.
    const Outcome forced = run_cli("", "--color=always --json 125", true);
    ASSERT_EQ(forced.status, 0) << forced.out;
    EXPECT_FALSE(has_escape(forced.out)) << forced.out;
    // The terminal ends its lines with CR LF; the JSON itself is the same.
    EXPECT_EQ(nlohmann::json::parse(forced.out), nlohmann::json::parse(plain.out));
    const Outcome batch = run_cli("", "--color=always --batch", true);
    EXPECT_FALSE(has_escape(batch.out)) << batch.out;
}

// The screen column where the first "EIA-96" stands: escape sequences take
// no column, and a UTF-8 character takes one.
std::size_t eia_column(const std::string& out)
{
    const std::size_t eia = out.find("EIA-96");
    std::size_t column = 0;
    // Starts at the beginning of the line that holds the text. If that is the first line, rfind
    // gives npos, and adding 1 wraps around to 0.
    for (std::size_t i = out.rfind('\n', eia) + 1; i < eia; ++i) {
        // Jumps to the m that ends the colour sequence, and the loop then steps past it. Otherwise
        // a byte counts unless its top bits are 10, which mark the later bytes of a UTF-8
        // character: CE A9 adds one column, not two.
        if (out[i] == '\x1b')
            i = out.find('m', i);
        else
            column += (static_cast<unsigned char>(out[i]) & 0xC0) != 0x80;
    }
    return column;
}

// The Finder's commands colour their band lists too, and keep their columns:
// each of the five bands gains its two-cell block and a blank, nothing else.
TEST(CliColourOutput, FinderCommandsColourTheirBandsAndKeepTheirColumns)
{
    for (const std::string command :
         {"find 4k64 --series E96 --parts 1 --top 1", "divide --ratio 0.5 --series E96 --top 1"}) {
        // No option is given here, so the terminal alone must bring the colour; the other two go
        // through a pipe, where just the option decides.
        const Outcome automatic = run_cli("", command, true);
        const Outcome never = run_cli("", command + " --color=never", false);
        const Outcome always = run_cli("", command + " --color=always", false);
        ASSERT_EQ(always.status, 0) << always.out;
        EXPECT_TRUE(has_escape(automatic.out)) << command;
        EXPECT_FALSE(has_escape(never.out)) << command;
        EXPECT_NE(always.out.find(colour_block("brown") + " brown"), std::string::npos) << always.out;
        ASSERT_NE(never.out.find("EIA-96"), std::string::npos) << never.out;
        // Five bands with three more columns each move the text by 15. Padding that counted the
        // bytes of the escape sequences would give a different shift.
        EXPECT_EQ(eia_column(always.out), eia_column(never.out) + 5 * 3) << always.out << never.out;
    }
}

TEST(CliColourOutput, UnknownWhenIsAUsageError)
{
    // An unknown word, an empty value and a missing value. None may fall back to auto silently.
    for (const char* args : {"--color=sometimes 125", "--color= 125", "125 --color"}) {
        const Outcome r = run_cli("", args, false);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("--color"), std::string::npos) << r.out;
    }
}

}  // namespace
