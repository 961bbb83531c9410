// The one batch loop behind `--batch`, `find --batch` and `divide --batch`:
// the same line bound and CR handling for all three, and a line that fails,
// even for want of memory, answered without losing the lines after it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using ohmweave::testing::cli;
using ohmweave::testing::lines_of;
using ohmweave::testing::next_call_name;
using ohmweave::testing::Outcome;
using ohmweave::testing::quoted;
using ohmweave::testing::slurp;
using ohmweave::testing::temp_file;

constexpr std::size_t kBound = std::size_t{1} << 20;

struct Command {
    const char* name;
    std::vector<std::string> args;
    std::string good;  // a line the command answers with a result
    std::string bad;   // its answer to a line that is not JSON
};

void PrintTo(const Command& c, std::ostream* os)
{
    *os << c.name;
}

class BatchLines : public ::testing::TestWithParam<Command> {};

// The good line with blanks before its closing brace, `bytes` long in all.
std::string padded(const std::string& good, std::size_t bytes)
{
    return good.substr(0, good.size() - 1) + std::string(bytes - good.size(), ' ') + "}";
}

TEST_P(BatchLines, OneBoundAndCrHandlingAndABadLineAmongGoodOnes)
{
    const Command& c = GetParam();
    const Outcome alone = cli(c.args, c.good + "\n");
    ASSERT_EQ(alone.status, 0) << alone.err;
    const json answer = json::parse(alone.out);
    ASSERT_FALSE(answer.contains("error")) << alone.out;

    const std::string input = padded(c.good, kBound) + "\r\n" +         // at the bound, with its CR: taken
                              padded(c.good, kBound + 1) + "\n" +       // one byte over
                              padded(c.good, kBound) + "\r \n" +        // a CR that does not end the line
                              "not json\n" + c.good + "\r\n" + c.good;  // the last line has no line feed
    const Outcome o = cli(c.args, input);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err, "");
    const auto lines = lines_of(o.out);
    const json too_long = {{"error", "line longer than 1048576 bytes"}};
    ASSERT_EQ(lines.size(), 6u) << o.out.substr(0, 400);
    EXPECT_EQ(lines[0], answer);
    EXPECT_EQ(lines[1], too_long);
    EXPECT_EQ(lines[2], too_long);
    EXPECT_EQ(lines[3], json({{"error", c.bad}}));
    EXPECT_EQ(lines[4], answer);
    EXPECT_EQ(lines[5], answer);

    const Outcome good = cli(c.args, c.good + "\r\n" + padded(c.good, kBound) + "\n");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(lines_of(good.out), std::vector<json>(2, answer));
}

INSTANTIATE_TEST_SUITE_P(
    EveryBatch, BatchLines,
    ::testing::Values(
        Command{"classic", {"--batch"}, R"({"target": "125"})", "not a JSON object: syntax error at byte 2"},
        Command{"find", {"find", "--batch"}, R"({"target": "4k7", "parts": 1, "top": 1})", "not a JSON object"},
        Command{"divide", {"divide", "--batch"}, R"({"ratio": "0.25", "top": 1})", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line whose tables outgrow the address space the program may have: under
// about 200 MB, three parts of the 2881 E192 values from 1 mΩ to 1 TΩ (and two
// parts a leg of them) cannot be searched, a plain E24 line can.
struct Starved {
    const char* name;
    std::vector<std::string> args;
    std::string heavy, light;
};

class OutOfMemory : public ::testing::TestWithParam<Starved> {};

void PrintTo(const Starved& s, std::ostream* os)
{
    *os << s.name;
}

TEST_P(OutOfMemory, TheLineIsAnsweredAndSoIsEveryLineAfterIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#elif defined(OHMWEAVE_CLI_EMULATED)
    GTEST_SKIP() << "under the emulator the limit bounds the emulator's own address space";
#else
    const Starved& s = GetParam();
    const Outcome alone = cli(s.args, s.light + "\n");
    ASSERT_EQ(alone.status, 0) << alone.err;

    const std::string in = temp_file(next_call_name() + "_in", s.heavy + "\n" + s.light + "\n");
    const std::string out = in + "_out", err = in + "_err";
    std::string command = "ulimit -v 200000 && exec " + quoted(OHMWEAVE_CLI);
    for (const auto& a : s.args) command += " " + quoted(a);
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    const std::string written = slurp(out), said = slurp(err);
    for (const auto& f : {in, out, err}) std::remove(f.c_str());

    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw) << ": " << said;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << said;
    EXPECT_EQ(said, "");
    const auto lines = lines_of(written);
    ASSERT_EQ(lines.size(), 2u) << written.substr(0, 400);
    EXPECT_EQ(lines[0], json({{"error", "out of memory"}}));
    EXPECT_EQ(lines[1], json::parse(alone.out));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    FinderBatch, OutOfMemory,
    ::testing::Values(Starved{"find",
                              {"find", "--batch"},
                              R"({"target": "1k", "series": "E192", "min": "1m", "max": "1T", "parts": 3})",
                              R"({"target": "1k"})"},
                      Starved{"divide",
                              {"divide", "--batch"},
                              R"({"ratio": "0.3", "series": "E192", "min": "1m", "max": "1T", "parts_per_leg": 2})",
                              R"({"ratio": "0.5"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A flag's batch key (must_fit, matched) takes the flag's texts: a line
// with it true answers as the command line with the flag, false as without.
struct FlagKey {
    const char* name;
    std::vector<std::string> command;  // the command line without the flag, and the flag
    std::string flag;
    std::string line;  // the same, as a batch line, with the key's text last
};

class FlagKeys : public ::testing::TestWithParam<FlagKey> {};

TEST_P(FlagKeys, AnswerAsTheCommandLineWithAndWithoutTheFlag)
{
    const FlagKey& k = GetParam();
    auto without = k.command, with_flag = k.command;
    without.push_back("--json");
    with_flag.insert(with_flag.end(), {k.flag, "--json"});
    const Outcome plain = cli(without), flagged = cli(with_flag);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(flagged.status, 0) << flagged.err;
    ASSERT_NE(plain.out, flagged.out);  // the flag shows in the answer
    const auto line = [&](const char* text) { return k.line + "\"" + text + "\"}\n"; };
    const Outcome batch =
        cli({k.command[0], "--batch"}, line("true") + line("0") + line("Yes") + line("no") + line("maybe"));
    EXPECT_EQ(batch.status, 1);
    const auto lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], json::parse(flagged.out));
    EXPECT_EQ(lines[1], json::parse(plain.out));
    EXPECT_EQ(lines[2], json::parse(flagged.out));
    EXPECT_EQ(lines[3], json::parse(plain.out));
    EXPECT_EQ(lines[4]["error"], k.flag + " must be true or false, not \"maybe\"");
}

INSTANTIATE_TEST_SUITE_P(
    FinderBatch, FlagKeys,
    ::testing::Values(FlagKey{"must_fit",
                              {"find", "1k", "--through", "10mA", "--package", "0402", "--top", "3"},
                              "--must-fit",
                              R"({"target": "1k", "through": "10mA", "package": "0402", "top": 3, "must_fit": )"},
                      FlagKey{"matched",
                              {"divide", "--ratio", "0.25", "--tcr", "25", "--temp", "0..70", "--top", "3"},
                              "--matched",
                              R"({"ratio": "0.25", "tcr": "25", "temp": "0..70", "top": 3, "matched": )"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
