// ohmweave-cli end to end: every test runs the real executable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;

struct Outcome {
    int status;
    std::string out, err;
};

std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome cli(const std::vector<std::string>& args, const std::string& input = "")
{
    // CTest runs tests in parallel: every call gets files of its own.
    static int calls = 0;
    const std::string base =
        ::testing::TempDir() + "ohmweave_cli_" + std::to_string(getpid()) + "_" + std::to_string(++calls);
    const std::string in = base + "_in", out = base + "_out", err = base + "_err";
    std::ofstream(in) << input;
    std::string command = std::string(OHMWEAVE_CLI_LAUNCHER) + " " + quoted(OHMWEAVE_CLI);
    for (const auto& a : args) command += " " + quoted(a);
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    for (const auto& f : {in, out, err}) std::remove(f.c_str());
    return o;
}

std::vector<json> lines_of(const std::string& text)
{
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

json fields(std::vector<std::string> texts)
{
    const char* names[] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                           "BestSR1", "BestSR2", "BestStotal", "BestSerr"};
    json f = json::object();
    for (std::size_t i = 0; i < texts.size(); ++i) f[names[i]] = texts[i];
    return f;
}

const json kStartFields = fields({"", " ", "", " ", "", "", " ", " "});

struct Display {
    const char* name;
    std::vector<std::string> args;  // for a single run
    const char* batch_line;         // the same run as a batch line after the previous row's
    std::vector<std::string> texts;
};

const Display kRuns125[] = {
    {"accuracy E24",
     {"--series", "e24"},
     R"({"series": "E24"})",
     {"150 Ohms", "750 Ohms", "125.0 Ohms", "0.0", "15 Ohms", "110 Ohms", "125.0 Ohms", "0.0"}},
    {"accuracy E12",
     {},
     R"({"series": "E12"})",
     {"150 Ohms", "820 Ohms", "126.8 Ohms", "1.4", "4.7 Ohms", "120 Ohms", "124.7 Ohms", "0.2"}},
    {"nearest E12",
     {"--mode", "nearest", "--error", "5"},
     R"({"mode": 2})",
     {"220 Ohms", "270 Ohms", "121.2 Ohms", "3.0", "56 Ohms", "68 Ohms", "124.0 Ohms", "0.8"}},
    {"fixed E12",
     {"--mode=fixed", "--fixed=100"},
     R"({"mode": 3, "fixed": "100"})",
     {"100 Ohms", "22 MOhms", "100.0 Ohms", "20.0", "100 Ohms", "27 Ohms", "127.0 Ohms", "1.6"}},
};

TEST(CliSingleRun, The125OhmRunsAsJson)
{
    for (const Display& d : kRuns125) {
        std::vector<std::string> args = d.args;
        args.insert(args.end(), {"--json", "125"});
        const Outcome o = cli(args);
        ASSERT_EQ(o.status, 0) << d.name << o.err;
        const json r = json::parse(o.out);
        EXPECT_EQ(r["fields"], fields(d.texts)) << d.name;
        EXPECT_TRUE(r["found"].get<bool>());
        EXPECT_EQ(r["failure"], nullptr);
        EXPECT_EQ(r["messages"], json::array());
    }
}

TEST(CliSingleRun, PicturesNameTheBandsOfTheFourResistors)
{
    const Outcome o = cli({"--json", "125"});
    const json expected = json::parse(R"([["brown", "green", "brown", "red"], ["grey", "red", "brown", "red"],
                                          ["yellow", "violet", "gold", "red"], ["brown", "red", "brown", "red"]])");
    EXPECT_EQ(json::parse(o.out)["pictures"], expected);
    const Outcome five = cli({"--json", "--bands", "5", "125"});
    EXPECT_EQ(json::parse(five.out)["pictures"][0], json::parse(R"(["brown", "green", "black", "black", "red"])"));
    EXPECT_EQ(json::parse(five.out)["pictures"][2], json::parse(R"(["yellow", "violet", "black", "silver", "red"])"));
}

TEST(CliSingleRun, ReadableLayoutForPeople)
{
    const Outcome o = cli({"125"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("150 Ohms // 820 Ohms = 126.8 Ohms, error 1.4 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("4.7 Ohms + 120 Ohms = 124.7 Ohms, error 0.2 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("yellow violet gold red"), std::string::npos) << o.out;
}

TEST(CliSingleRun, DecimalSeparatorApplies)
{
    const Outcome o = cli({"--json", "--decimal-separator", ",", "--unit", "kilohms", "4,7"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(json::parse(o.out)["fields"]["BestPR1"], "4,7 KOhms");
    EXPECT_EQ(cli({"--decimal-separator", ",", "4.7"}).status, 1);  // "." is no number then
}

struct Ending {
    const char* name;
    std::vector<std::string> args;
    const char* stderr_text;
    const char* failure;  // or nullptr
    std::vector<std::string> messages;
    json pictures;
    bool found = false;
};

TEST(CliSingleRun, MessagesAndFailuresEndWithStatusOne)
{
    const json none = json::parse("[null, null, null, null]");
    json zero = json::array();
    for (int i = 0; i < 4; ++i) zero.push_back(json::parse(R"(["black", null, "silver", "red"])"));
    const Ending cases[] = {
        {"overflow after scaling",
         {"--unit", "kilohms", "1E36"},
         "Floating point overflow.\n",
         "Floating point overflow.",
         {},
         none},
        {"allowed error no number",
         {"--mode", "nearest", "--error", "abc", "125"},
         "'abc' is not a valid floating point value.\n",
         "'abc' is not a valid floating point value.",
         {},
         none},
        {"zero target",
         {"0"},
         "Enter a value >0 or use a piece of wire!\n",
         nullptr,
         {"Enter a value >0 or use a piece of wire!"},
         zero},
        {"negative target",
         {"-5"},
         "Enter a value >0 or use a piece of wire!\n",
         nullptr,
         {"Enter a value >0 or use a piece of wire!"},
         zero},
        {"no fixed value",
         {"--mode", "fixed", "--fixed", "", "125"},
         "Enter a fixed value\n",
         nullptr,
         {"Enter a fixed value"},
         zero},
        {"nothing accepted before any pair",
         {"--unit", "megohms", "6000"},
         "Floating point division by zero.\n",
         "Floating point division by zero.",
         {},
         none,
         true},
    };
    for (const Ending& e : cases) {
        std::vector<std::string> args = e.args;
        const Outcome text = cli(args);
        EXPECT_EQ(text.status, 1) << e.name;
        EXPECT_EQ(text.out, "") << e.name;
        EXPECT_EQ(text.err, e.stderr_text) << e.name;
        args.insert(args.begin(), "--json");
        const Outcome o = cli(args);
        EXPECT_EQ(o.status, 1) << e.name;
        const json r = json::parse(o.out);
        EXPECT_EQ(r["failure"], e.failure ? json(e.failure) : json(nullptr)) << e.name;
        EXPECT_EQ(r["messages"], json(e.messages)) << e.name;
        EXPECT_EQ(r["found"].get<bool>(), e.found) << e.name;
        EXPECT_EQ(r["pictures"], e.pictures) << e.name;
    }
}

TEST(CliSingleRun, FailureInsideAPictureKeepsWhatWasDrawn)
{
    const Outcome o = cli({"--json", "--mode", "fixed", "--fixed", "1000000000", "125"});
    EXPECT_EQ(o.status, 1);
    const json r = json::parse(o.out);
    EXPECT_EQ(r["failure"], "'E' is not a valid integer value.");
    EXPECT_TRUE(r["found"].get<bool>());
    EXPECT_EQ(r["fields"]["BestPR1"], "1000 MOhms");
    EXPECT_EQ(r["fields"]["BestSR2"], "0.1 Ohms");
    EXPECT_EQ(r["pictures"], json::parse(R"([["brown"], null, null, null])"));
}

TEST(CliSingleRun, UsageErrorsGiveAOneLineHint)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"--bogus", "125"},
                                                                  {"--unit", "volts", "125"},
                                                                  {"--bands", "6", "125"},
                                                                  {"125", "126"},
                                                                  {"--unit"},
                                                                  {"--batch", "125"},
                                                                  {"--json=yes", "125"},
                                                                  {"--decimal-separator", "", "125"},
                                                                  {"--decimal-separator", ",,", "125"}}) {
        const Outcome o = cli(args);
        EXPECT_EQ(o.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_NE(o.err.find("--help"), std::string::npos) << o.err;
    }
    const Outcome help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: ohmweave-cli"), std::string::npos);
}

TEST(CliBatch, StateCarriesFromLineToLineLikeTheWindow)
{
    std::string input;
    for (const Display& d : kRuns125) input += std::string(d.batch_line) + "\n";
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 0) << o.err;
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), std::size(kRuns125));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["fields"], fields(kRuns125[i].texts)) << kRuns125[i].name;
}

TEST(CliBatch, ARunThatAcceptsNothingShowsTheEarlierPairsAgain)
{
    const Outcome o = cli({"--batch"}, "{\"mode\": 2}\n{\"error\": \"0\", \"target\": \"50\"}\n");
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1]["found"].get<bool>());
    EXPECT_EQ(lines[1]["fields"],
              fields({"220 Ohms", "270 Ohms", "121.2 Ohms", "142.0", "56 Ohms", "68 Ohms", "124.0 Ohms", "148.0"}));
    EXPECT_EQ(lines[1]["pictures"], lines[0]["pictures"]);
}

TEST(CliBatch, BadLinesAreAnsweredAndChangeNothing)
{
    const char* input =
        "{}\n"
        "not json\n"
        "[1, 2]\n"
        "{\"colour\": \"red\"}\n"
        "{\"mode\": \"2\"}\n"
        "{\"mode\": 4}\n"
        "{\"series\": \"E48\"}\n"
        "{\"target\": 125}\n"
        "{\"unit\": \"ohms\"}\n"
        "{\"bands\": 4.5}\n"
        "{\"mode\": 2, \"bands\": 6}\n"
        "{}\n";
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 12u);
    const std::vector<std::string> key_named = {"",       "",       "",     "colour", "mode", "mode",
                                                "series", "target", "unit", "bands",  "bands"};
    for (std::size_t i = 1; i <= 10; ++i) {
        ASSERT_TRUE(lines[i].contains("error")) << i;
        EXPECT_EQ(lines[i].size(), 1u) << i;
        EXPECT_NE(lines[i]["error"].get<std::string>().find(key_named[i]), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[11], lines[0]);  // the bad "mode": 2 of line 11 did not stick
    EXPECT_EQ(lines[0]["fields"], fields(kRuns125[1].texts));
}

TEST(CliBatch, FirstRunFailureLeavesLaterFieldsAsLaidOut)
{
    const Outcome o = cli({"--batch"}, "{\"mode\": 2, \"error\": \"0\"}\n");
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["failure"], "Floating point division by zero.");
    EXPECT_EQ(lines[0]["fields"], fields({"0 Ohms", "0 Ohms", "", " ", "", "", " ", " "}));
    EXPECT_EQ(lines[0]["pictures"], json::parse("[null, null, null, null]"));
    EXPECT_EQ(o.status, 0);  // a failure of a run is no bad line
}

TEST(CliBatch, StartTargetUsesTheSeparatorAndTextsAreNeverCut)
{
    const Outcome o =
        cli({"--batch", "--decimal-separator", ","}, "{}\n{\"target\": \"      125,00000000000000000\"}\n");
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fields"]["BestPtotal"], "126,8 Ohms");
    EXPECT_EQ(lines[1]["fields"], lines[0]["fields"]);
}

}  // namespace
