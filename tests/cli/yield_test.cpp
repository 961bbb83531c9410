// Yield and drift on find and divide, end to end: the keys and columns come
// when asked for, the same seed gives the same bytes, --rank yield lists the
// best yields first, --plot writes a picture or refuses with status 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using namespace ohmweave::testing;

using Args = std::vector<std::string>;

// Runs find and divide with sampling and drift options and checks the JSON rows, text columns,
// refusals, histogram file and batch answers. The tests common to both commands are written once
// and take a Command as their parameter, with argument lists put together by plus, which works on
// its own copy and leaves the shared constants as they are. They compare separate runs with each
// other, which holds only if the samples depend on the seed and the row and not on how many rows
// are listed. The remaining tests use fixed command lines.
Args plus(Args a, const Args& more)
{
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The limits are kept apart from the plain command because --spec is refused without --yield, so
// the plain form has to run without them.
struct Command {
    Args plain;
    Args spec;  // required limits that some boards miss
};
const Command kFind = {{"find", "4k7", "--json"}, {"--spec", "1"}};
const Command kDivide = {{"divide", "--vin", "12", "--vout", "3.3", "--parts-per-leg", "2", "--json"}, {"--spec", "2"}};

class BothCommands : public testing::TestWithParam<Command> {
protected:
    // The command with required limits and `more`.
    static Args with(const Args& more) { return plus(plus(GetParam().plain, GetParam().spec), more); }
};

TEST_P(BothCommands, SameSeedSameBytesOtherSeedOtherYields)
{
    // The limits matter here: if every sampled board passed, the yield would be 1 for any seed,
    // and the comparison with seed 8 could not tell the runs apart.
    const Args sampled = with({"--yield", "20000", "--seed", "7"});
    const auto first = cli(sampled), second = cli(sampled);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    const auto other = cli(with({"--yield", "20000", "--seed", "8"}));
    EXPECT_NE(first.out, other.out);
    // A row keeps its samples whatever else is listed.
    const auto fewer = json::parse(cli(plus(sampled, {"--top", "1"})).out);
    EXPECT_EQ(fewer["results"][0]["yield"], json::parse(first.out)["results"][0]["yield"]);
}

TEST_P(BothCommands, KeysOnlyWhenAskedFor)
{
    // plain is a copy of the row, not a reference, because the parsed document is a temporary that
    // is gone after this statement.
    const auto plain = json::parse(cli(GetParam().plain).out)["results"][0];
    for (const char* key : {"yield", "yield_interval", "drift", "drift_vout"}) EXPECT_FALSE(plain.contains(key)) << key;
    const auto row = json::parse(cli(with({"--yield", "5000", "--tcr", "50", "--temp", "-40..85"})).out)["results"][0];
    const double yield = row["yield"];
    EXPECT_GT(yield, 0);
    EXPECT_LE(yield, 1);
    // The interval has to enclose the estimate; equality is allowed, since a yield of 1 leaves no
    // room above it.
    EXPECT_LE(row["yield_interval"][0].get<double>(), yield);
    EXPECT_GE(row["yield_interval"][1].get<double>(), yield);
    // The drift holds the worst case of tolerance alone.
    const auto& worst = row.contains("worst_case") ? row["worst_case"] : row["worst_case_ratio"];
    // Both comparisons are strict: temperature has to push the low end lower and the high end
    // higher than tolerance does alone. The row is const, so its key is looked up with contains
    // first; the library does not allow a const lookup of a missing key.
    EXPECT_LT(row["drift"][0].get<double>(), worst[0].get<double>());
    EXPECT_GT(row["drift"][1].get<double>(), worst[1].get<double>());
}

TEST_P(BothCommands, RankYieldListsTheBestYieldsFirst)
{
    const auto ranked = json::parse(cli(with({"--yield", "4000", "--rank", "yield", "--top", "8"})).out);
    ASSERT_EQ(ranked["results"].size(), 8U);
    // Starting at 1, the highest possible yield, lets the first row pass the same check as the
    // others. Equal neighbours are allowed.
    double previous = 1;
    for (const auto& row : ranked["results"]) {
        EXPECT_LE(row["yield"].get<double>(), previous);
        previous = row["yield"];
    }
    // Its first row is the best of the first hundred of the plain ranking.
    const auto plain = json::parse(cli(with({"--yield", "4000", "--top", "100"})).out);
    double best = 0;
    for (const auto& row : plain["results"]) best = std::max(best, row["yield"].get<double>());
    // Exact equality of doubles is intended. Neither run gives a seed, so both use the default,
    // and the same row must get the same samples in either ranking.
    EXPECT_EQ(ranked["results"][0]["yield"].get<double>(), best);
}

INSTANTIATE_TEST_SUITE_P(Commands, BothCommands, testing::Values(kFind, kDivide));

TEST(YieldText, ColumnsOnlyWhenAskedFor)
{
    const auto plain = cli({"find", "4k7", "--top", "2"});
    EXPECT_EQ(plain.out.find("Yield"), std::string::npos);
    // No --spec is given here, so the yield column has to appear with --yield alone.
    const auto asked = cli({"divide", "--ratio", "0.25", "--yield", "1000", "--tcr", "25", "--temp", "0..70"});
    EXPECT_NE(asked.out.find("Yield (95 % interval)           Drift\n"), std::string::npos) << asked.out;
}

class YieldRefuses : public testing::TestWithParam<Refused> {};

TEST_P(YieldRefuses, WithAMessageAndStatus)
{
    const auto o = cli(GetParam().args);
    EXPECT_EQ(o.status, GetParam().status) << o.err;
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), GetParam().first_line);
    // As nothing may reach standard output, options have to be checked before any result is
    // printed.
    EXPECT_EQ(o.out, "");
}

// The rows cover values out of range, a reversed temperature span and options that depend on
// another one: --spec and --plot need --yield, and --matched needs --tcr. The directory given to
// --plot is refused with status 2 as well, like a bad argument.
INSTANTIATE_TEST_SUITE_P(
    Inputs, YieldRefuses,
    testing::Values(
        Refused{{"find", "1k", "--yield", "0"},
                2,
                "ohmweave-cli: --yield must be a whole number of samples from 1 to 10000000, not \"0\""},
        Refused{{"divide", "--ratio", "0.5", "--yield", "1e9"},
                2,
                "ohmweave-cli: --yield must be a whole number of samples from 1 to 10000000, not \"1e9\""},
        Refused{{"find", "1k", "--yield", "10", "--spec", "-1"},
                2,
                "ohmweave-cli: --spec must be a percentage above 0 and at most 100, not \"-1\""},
        Refused{{"find", "1k", "--spec", "1"}, 2, "ohmweave-cli: --spec needs --yield"},
        Refused{{"divide", "--ratio", "0.5", "--tcr", "50", "--temp", "85..-40"},
                2,
                "ohmweave-cli: --temp needs LO below HI, not \"85..-40\""},
        Refused{{"find", "1k", "--tcr", "1e4", "--temp", "0..70"},
                2,
                "ohmweave-cli: --tcr must be a temperature coefficient from 0 to 2000 ppm/K, not \"1e4\""},
        Refused{{"find", "1k", "--matched"}, 2, "ohmweave-cli: --matched needs --tcr"},
        Refused{{"find", "1k", "--plot", "x.svg"}, 2, "ohmweave-cli: --plot needs --yield"},
        Refused{{"find", "1k", "--yield", "10", "--plot", "/"},
                2,
                "ohmweave-cli: cannot write --plot /: it is a directory"},
        Refused{{"find", "--batch", "--plot", "x.svg"}, 2, "ohmweave-cli: --plot cannot be used with --batch"}));

TEST(Plot, WritesTheFirstRowsHistogramWhole)
{
    // The file exists beforehand with other text, so the run has to replace it; anything left of
    // the old text at the front would fail the check for "<?xml" at position 0.
    const std::string path = temp_file("plot.svg", "an older picture, longer than nothing at all");
    const auto o = cli({"divide", "--vref", "0.8", "--vout", "3.3", "--yield", "3000", "--plot", path});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string svg = slurp(path);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0U) << svg.substr(0, 80);
    // The closing tag shows that the picture was written to its end.
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("Vout"), std::string::npos);
    // Nothing is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".ohmweave_cli_" + std::to_string(getpid()) + "_plot.svg."),
                  std::string::npos);
}

TEST(Batch, YieldKeysAndNoPlotKey)
{
    // The seed comes from the command line, while yield and top are keys of one input line. The
    // second line asks for a plot, which batch mode does not know as a key.
    const auto o = cli({"find", "--batch", "--seed", "3"},
                       "{\"target\": \"1k\", \"yield\": 500, \"top\": 1}\n{\"target\": \"1k\", \"plot\": \"x.svg\"}\n");
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    // A refused line still gets its own answer, so answers stay in step with input lines; the
    // refusal shows in its error key and in status 1.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0]["results"][0].contains("yield"));
    EXPECT_EQ(lines[1]["error"], "unknown key \"plot\"");
}

}  // namespace
