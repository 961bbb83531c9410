// ohmweave-cli end to end: every test runs the real executable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using namespace ohmweave::testing;

// Pairs the texts with the eight result keys by position: first the parallel pair (two resistors,
// total, error), then the series pair in the same order. Tests compare the result as a whole JSON
// object, so a missing or an extra key counts as a difference. The index is not checked against
// the names, so pass at most eight texts.
json fields(std::vector<std::string> texts)
{
    const char* names[] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                           "BestSR1", "BestSR2", "BestStotal", "BestSerr"};
    json f = json::object();
    for (std::size_t i = 0; i < texts.size(); ++i) f[names[i]] = texts[i];
    return f;
}

// One expected result with two ways to ask for it. CliSingleRun starts a new process from args,
// while CliBatch feeds the batch_line texts to one process, and both must give the same texts.
struct Display {
    const char* name;
    std::vector<std::string> args;  // for a single run
    const char* batch_line;         // the same run as a batch line after the previous row's
    std::vector<std::string> texts;
};

// The order of the rows matters in a batch: {"mode": 2} keeps the E12 series set by the row before
// it. The texts can be checked by hand: 150 // 820 is 123000 / 970 = 126.8, which is 1.4 % off
// 125, and 4.7 + 120 = 124.7 is 0.2 % off. Other tests pick rows by index, so a new row in the
// middle would shift what they expect.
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
        // The target goes last, after the row's own options, so one table serves without repeating
        // 125 in each row.
        args.insert(args.end(), {"--json", "125"});
        const Outcome o = cli(args);
        // A failed run need not print JSON worth parsing, so the test stops here and shows
        // standard error.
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

// Searches for parts of the text instead of comparing all of it, so the layout around these
// phrases may change without breaking the test. The wording, the rounding and the // and + signs
// inside them may not.
TEST(CliSingleRun, ReadableLayoutForPeople)
{
    const Outcome o = cli({"125"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("150 Ohms // 820 Ohms = 126.8 Ohms, error 1.4 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("4.7 Ohms + 120 Ohms = 124.7 Ohms, error 0.2 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("yellow violet gold red"), std::string::npos) << o.out;
}

// The separator works both ways: "4,7" is read as a target, and the result is written with the
// comma too.
TEST(CliSingleRun, DecimalSeparatorApplies)
{
    const Outcome o = cli({"--json", "--decimal-separator", ",", "--unit", "kilohms", "4,7"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(json::parse(o.out)["fields"]["BestPR1"], "4,7 KOhms");
    EXPECT_EQ(cli({"--decimal-separator", ",", "4.7"}).status, 1);  // "." is no number then
}

// What a run that ends with status 1 must report. A failure is one text or JSON null, whereas
// messages form a list that may be empty. In the cases below a run has one or the other, and
// stderr_text is that text plus a line feed.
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
    // The two picture sets tell the kinds of ending apart. After these failures no picture exists,
    // so each is null. After a message each of the four is still there, with the bands of a zero
    // value and null for its second band.
    const json none = json::parse("[null, null, null, null]");
    json zero = json::array();
    for (int i = 0; i < 4; ++i) zero.push_back(json::parse(R"(["black", null, "silver", "red"])"));
    // "-5" must be read as a negative target and not as an unknown option, which would end with
    // status 2. An empty fixed value is likewise a message with status 1. The last case sets found
    // to true although the run fails, so found alone does not tell that a run succeeded.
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
    // Each case runs twice. As text, standard output stays empty and the reason goes to standard
    // error; with --json, the reason is read from the object on standard output. The status is 1
    // both times.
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
        // Both arms are made json first, so a null pointer becomes JSON null and is never turned
        // into a string, which would be undefined behaviour.
        EXPECT_EQ(r["failure"], e.failure ? json(e.failure) : json(nullptr)) << e.name;
        EXPECT_EQ(r["messages"], json(e.messages)) << e.name;
        EXPECT_EQ(r["found"].get<bool>(), e.found) << e.name;
        EXPECT_EQ(r["pictures"], e.pictures) << e.name;
    }
}

// Shows the order of the work: the fields are filled in before the pictures are drawn. The first
// picture breaks off after its brown band, yet BestSR2, the second resistor of the series pair,
// already has its value. The band drawn so far is kept and the three pictures not reached are
// null.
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

TEST(CliSingleRun, SeparatorsThatWouldSpoilEveryNumberAreRefused)
{
    // Some of these fit two reasons, and the table fixes which one is given: tab, line feed and
    // U+0085 are control characters as well, but are refused as blanks. Bytes that are not valid
    // UTF-8 get the same answer as two characters, since they do not form exactly one.
    const struct {
        const char* separator;
        const char* reason;
    } cases[] = {
        {"5", "cannot be a digit"},
        {"E", "cannot be the exponent letter E or e"},
        {"e", "cannot be the exponent letter E or e"},
        {"+", "cannot be a sign"},
        {"-", "cannot be a sign"},
        {" ", "cannot be a blank"},
        {"\t", "cannot be a blank"},
        {"\n", "cannot be a blank"},
        {"\xC2\xA0", "cannot be a blank"},  // no-break space
        {"\x01", "cannot be a control character"},
        {"\x7F", "cannot be a control character"},
        {"\xC2\x85", "cannot be a blank"},  // next line, a C1 control and a blank
        {"\xFF", "takes exactly one character"},
        {"\xC3", "takes exactly one character"},          // a lead byte alone
        {"\xC0\xAE", "takes exactly one character"},      // "." in an overlong form
        {"\xED\xA0\x80", "takes exactly one character"},  // a surrogate
        {".,", "takes exactly one character"},
    };
    // These are usage errors, so the status is 2 and nothing is computed or printed on standard
    // output. The whole of standard error is compared, which also rules out a second line.
    for (const auto& c : cases) {
        const Outcome o = cli({"--decimal-separator", c.separator, "125"});
        EXPECT_EQ(o.status, 2) << c.reason;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err,
                  std::string("ohmweave-cli: --decimal-separator ") + c.reason + ". Try 'ohmweave-cli --help'.\n");
    }
    // Any other single character serves, however many bytes it takes.
    const Outcome dot = cli({"--json", "--decimal-separator", "\xC2\xB7", "--unit", "kilohms",
                             "4\xC2\xB7"
                             "7"});
    ASSERT_EQ(dot.status, 0) << dot.err;
    // The literals are split because a hex escape takes in each hex digit that follows: written in
    // one piece, \xB77 would be read as a single escape too large for a char.
    EXPECT_EQ(json::parse(dot.out)["fields"]["BestPR1"],
              "4\xC2\xB7"
              "7 KOhms");
}

// Usage errors have status 2, apart from status 1 for a run that fails. The list has an empty
// command line, an unknown option, bad values, a second target, an option without its value, a
// target beside --batch, and a value given to the plain switch --json.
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
        // The first case has no arguments at all, so args[0] may be read only after the check.
        EXPECT_EQ(o.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_NE(o.err.find("--help"), std::string::npos) << o.err;
    }
    // Help that was asked for is a success and goes to standard output, unlike the hint above,
    // which goes to standard error.
    const Outcome help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: ohmweave-cli"), std::string::npos);
}

// One process answers the rows in order, each line changing just the settings it names. None of
// them names a target, and the third leaves out the allowed error that its single run gives as 5,
// so the test also fixes what a batch starts with.
TEST(CliBatch, StateCarriesFromLineToLineLikeTheWindow)
{
    std::string input;
    for (const Display& d : kRuns125) input += std::string(d.batch_line) + "\n";
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 0) << o.err;
    const auto lines = lines_of(o.out);
    // The loop indexes both sequences, so a missing answer must stop the test before it reads past
    // the end.
    ASSERT_EQ(lines.size(), std::size(kRuns125));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["fields"], fields(kRuns125[i].texts)) << kRuns125[i].name;
}

// The first line finds 220 // 270 and 56 + 68 for the starting target. With an allowed error of 0
// and a target of 50 no new pair is accepted, so those pairs stay, but their errors are worked out
// against the new target: (124 - 50) / 50 is 148 %. Had no pair been found earlier, the same
// allowed error would end in a division by zero, as FirstRunFailureLeavesLaterFieldsAsLaidOut
// shows.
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

// Ten bad lines stand between two empty objects. An empty object changes no setting and just runs
// again, so equal first and last answers prove that nothing in between was kept.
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
        "{\"unit\": \"volts\"}\n"
        "{\"bands\": 4.5}\n"
        "{\"mode\": 2, \"bands\": 6}\n"
        "{}\n";
    const Outcome o = cli({"--batch"}, input);
    // One bad line is enough for status 1 at the end, even though the lines after it are still
    // answered.
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 12u);
    // Indexed by answer, so entry 0 is a filler for the good first line. The two lines that are no
    // objects have no key to name; their empty text is found in any string, which leaves just the
    // presence of an error to check.
    const std::vector<std::string> key_named = {"",       "",       "",     "colour", "mode", "mode",
                                                "series", "target", "unit", "bands",  "bands"};
    for (std::size_t i = 1; i <= 10; ++i) {
        ASSERT_TRUE(lines[i].contains("error")) << i;
        // The error stands alone in its answer: a refused line gives no fields or pictures that
        // could be taken for a result.
        EXPECT_EQ(lines[i].size(), 1u) << i;
        EXPECT_NE(lines[i]["error"].get<std::string>().find(key_named[i]), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[11], lines[0]);  // the bad "mode": 2 of line 11 did not stick
    EXPECT_EQ(lines[0]["fields"], fields(kRuns125[1].texts));
}

// Here the failure strikes before any pair is accepted. Both parallel resistors are already
// written as 0 Ohms, and the parallel value of two zeros would be 0 / 0, so the total and what
// follows keep the empty or blank texts they had at the start.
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

// The starting target must be readable with a comma as separator too, or the empty first line
// would fail. The second line gives 125 again with leading blanks and a long row of zeros, and
// must lead to the same fields.
TEST(CliBatch, StartTargetUsesTheSeparatorAndTextsAreNeverCut)
{
    const Outcome o =
        cli({"--batch", "--decimal-separator", ","}, "{}\n{\"target\": \"      125,00000000000000000\"}\n");
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fields"]["BestPtotal"], "126,8 Ohms");
    EXPECT_EQ(lines[1]["fields"], lines[0]["fields"]);
}

TEST(CliBatch, EveryByteOfALineMustBeReadAsOneObject)
{
    using namespace std::string_literals;
    // The NUL ends the input for the JSON reader, which would take the first
    // object and never see what follows it.
    const std::string input =
        "{\"target\": \"125\"}\0{\"mode\": 2}\n"s
        "{\"mode\": 2} {\"mode\": 3}\n"
        "{\"mode\": 2}x\n"
        "{\"mode\": 2}\r\n"
        "{\"mode\": 3}\n";
    // The s suffix on the input matters: it keeps the length of the literal, whereas a std::string
    // made from a plain literal would end at the NUL and lose the other lines.
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 5u);
    // Bytes are counted from 1. The first object is 17 bytes long, so the NUL is byte 18. {"mode":
    // 2} is 11 bytes long, so the second object after a blank starts at byte 13, and an x right
    // behind it is byte 12.
    EXPECT_EQ(lines[0], json::parse(R"({"error": "not a JSON object: NUL byte at byte 18"})"));
    EXPECT_EQ(lines[1], json::parse(R"({"error": "not a JSON object: syntax error at byte 13"})"));
    EXPECT_EQ(lines[2], json::parse(R"({"error": "not a JSON object: syntax error at byte 12"})"));
    EXPECT_EQ(lines[3]["fields"], fields(kRuns125[2].texts));  // a CR LF line ending is a line ending
    // Mode 3 comes without a fixed value, so this also shows that a batch starts with one that
    // acts like 100 Ohms.
    EXPECT_EQ(lines[4]["fields"], fields(kRuns125[3].texts));
}

// Each error names what was wrong: the key, and the value it was given.
TEST(CliBatch, ErrorsNameTheKeyAndTheValue)
{
    // The expected errors are themselves written as JSON strings and parsed before the comparison.
    // A repeated key is reported even inside the value of an unknown key. 2.0 is refused as a mode
    // although it equals 2, and an integer too big for 64 bits is shown as a double. A long value
    // is cut after 40 characters, here in the middle of "explanation", and "..." is added.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"mode": 2, "mode": 3})", R"("repeated key \"mode\"")"},
        {R"({"target": "1", "bands": 5, "target": "2"})", R"("repeated key \"target\"")"},
        {R"({"colour": "red"})", R"("unknown key \"colour\"")"},
        {R"({"target": 125})", R"("\"target\" must be a string, not 125")"},
        {R"({"error": null})", R"("\"error\" must be a string, not null")"},
        {R"({"fixed": ["1", "2"]})", R"("\"fixed\" must be a string, not [\"1\",\"2\"]")"},
        {R"({"unit": "volts"})", R"("\"unit\" must be \"ohms\", \"kilohms\" or \"megohms\", not \"volts\"")"},
        {R"({"fixed_unit": 1})", R"("\"fixed_unit\" must be \"ohms\", \"kilohms\" or \"megohms\", not 1")"},
        {R"({"mode": "2"})", R"("\"mode\" must be \"accuracy\", \"nearest\", \"fixed\", 1, 2 or 3, not \"2\"")"},
        {R"({"mode": 2.0})", R"("\"mode\" must be \"accuracy\", \"nearest\", \"fixed\", 1, 2 or 3, not 2.0")"},
        {R"({"series": "E48"})", R"("\"series\" must be \"e12\" or \"e24\", not \"E48\"")"},
        {R"({"bands": 6})", R"("\"bands\" must be \"4\", \"5\", 4 or 5, not 6")"},
        {R"({"target": 12345678901234567890123456789012345678901234567890})",
         R"("\"target\" must be a string, not 1.2345678901234567e+49")"},
        {R"({"target": {"value": "125", "note": "a long explanation of the value"}})",
         R"("\"target\" must be a string, not {\"value\":\"125\",\"note\":\"a long explanatio...")"},
        {R"({"a": {"b": 1, "b": 2}})", R"("repeated key \"b\"")"},
        {R"([{"mode": 2}])", R"("not a JSON object: the line holds an array")"},
        {R"("{}")", R"("not a JSON object: the line holds a string")"},
        {"", R"("not a JSON object: syntax error at byte 1")"},
        {R"({"mode": 1e999})", R"("not a JSON object: a number beyond the range of a double")"},
    };
    std::string input;
    for (const auto& c : cases) input += std::string(c.line) + "\n";
    input += "{}\n";
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    // One answer for each case and one for the empty object at the end. Even the empty line is
    // answered, so input and output lines stay in step.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[i], json({{"error", json::parse(cases[i].error)}})) << cases[i].line;
    EXPECT_EQ(lines.back()["fields"], fields(kRuns125[1].texts));  // nothing of the bad lines stuck
}

TEST(CliBatch, TheOneRunSpellingsAreTakenToo)
{
    // The same settings in the spellings of the command line options. Bands may be a string here,
    // and the mode a word.
    const std::string words = R"({"mode": "nearest", "series": "e24", "unit": "kilohms", "bands": "5", )"
                              R"("fixed_unit": "megohms", "target": "4.7", "error": "2"})";
    // The same settings again, with numbers for mode and bands and capitals in the series and
    // units, so both lines must give equal answers.
    const std::string names = R"({"mode": 2, "series": "E24", "unit": "Kilohms", "bands": 5, )"
                              R"("fixed_unit": "Megohms", "target": "4.7", "error": "2"})";
    // Sent between the two spellings, so that the second has to set mode, series, unit and bands
    // anew and cannot pass on what the first left behind. The target is not named and stays 4.7,
    // which is why the single run compared with this line is given 4.7.
    const std::string back = R"({"mode": "accuracy", "series": "e12", "unit": "ohms", "bands": "4"})";
    const Outcome o = cli({"--batch"}, words + "\n" + R"({"mode": "fixed", "fixed": "2"})" + "\n" + back + "\n" +
                                           names + "\n" + R"({"mode": 3, "fixed": "2"})" + "\n");
    EXPECT_EQ(o.status, 0) << o.out;
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 5u);
    const Outcome single = cli(
        {"--json", "--mode", "nearest", "--series", "e24", "--unit", "kilohms", "--bands", "5", "--error", "2", "4.7"});
    // Whole answers are compared here, not just the fields. The single run gives no fixed unit, so
    // this also shows that the fixed unit does not matter in nearest mode.
    EXPECT_EQ(lines[0], json::parse(single.out));
    EXPECT_EQ(lines[3], lines[0]);
    // the fixed value is in megohms: the same run as the option gives
    const Outcome fixed = cli({"--json", "--mode", "fixed", "--fixed", "2", "--fixed-unit", "megohms", "--series",
                               "e24", "--unit", "kilohms", "--bands", "5", "4.7"});
    EXPECT_EQ(lines[1], json::parse(fixed.out));
    EXPECT_EQ(lines[4], lines[1]);
    EXPECT_EQ(lines[2], json::parse(cli({"--json", "4.7"}).out));  // every setting back at its start
}

// One line may cost only so much; a line past the bounds is answered and the
// batch goes on with the next.
TEST(CliBatch, OverLongAndDeepLinesAreAnsweredAndTheBatchGoesOn)
{
    const std::size_t limit = std::size_t{1} << 20;
    // Makes a valid line of exactly the given length by putting blanks inside the target string,
    // behind 125. Head and tail take 17 bytes together, so a smaller length would wrap around in
    // the unsigned subtraction.
    const auto padded = [](std::size_t bytes) {
        const std::string head = R"({"target": "125)", tail = R"("})";
        return head + std::string(bytes - head.size() - tail.size(), ' ') + tail;
    };
    // The first three lines probe the length limit: a CR that ends the line is not counted, but
    // one followed by more text is. The others probe depth, where the outer object counts as a
    // level: with 32 arrays inside it makes 33 and is refused, with 31 it makes 32 and is read.
    // The 100000 brackets show that depth is limited before it can exhaust the reader.
    const std::string input = padded(limit) + "\r\n" + padded(limit + 1) + "\n" + padded(limit) + "\rx\n" +
                              std::string(100000, '[') + "\n" + R"({"a": )" + std::string(32, '[') +
                              std::string(32, ']') + "}\n" + R"({"a": )" + std::string(31, '[') + std::string(31, ']') +
                              "}\n" + "{}";
    const Outcome o = cli({"--batch"}, input);
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["fields"], fields(kRuns125[1].texts));  // at the bound, with its CR: taken
    EXPECT_EQ(lines[1], json::parse(R"({"error": "line longer than 1048576 bytes"})"));
    EXPECT_EQ(lines[2], lines[1]);  // cut just after a CR inside the line
    EXPECT_EQ(lines[3], json::parse(R"({"error": "nested deeper than 32 levels"})"));
    EXPECT_EQ(lines[4], json::parse(R"({"error": "nested deeper than 32 levels"})"));
    EXPECT_EQ(lines[5], json::parse(R"({"error": "unknown key \"a\""})"));  // 32 levels deep: read
    EXPECT_EQ(lines[6]["fields"], fields(kRuns125[1].texts));               // the last line has no line feed
}

TEST(CliBatch, AFailureKeepsTheWholeTextEvenPastANulByte)
{
    const Outcome o = cli({"--batch"}, R"({"mode": 2, "error": "5\u0000junk"})"
                                       "\n");
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 1u);
    using namespace std::string_literals;
    // The suffix is needed for the expected text too, which would otherwise end after "'5" and not
    // match.
    EXPECT_EQ(lines[0]["failure"], "'5\0junk' is not a valid floating point value."s);
}

// Output that cannot be written, or input that cannot be read, must not pass
// for success.
TEST(CliInputOutput, FailuresAreSaidOnStandardErrorWithStatusThree)
{
    const std::string none = "</dev/null";
    const std::string two_lines = temp_file("two_lines", "{}\n{}\n");
    // in and out are redirections in shell syntax. Writing to /dev/full fails for lack of space,
    // >&- closes standard output before the program starts, and a directory can be opened but not
    // read. The run with target 0 would normally end with status 1, so its case shows that a
    // failed write takes precedence.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string in, out;
        const char* err;
    } cases[] = {
        {"single run, disk full", {"125"}, none, ">/dev/full", "cannot write standard output: No space left on device"},
        {"json, disk full", {"--json", "125"}, none, ">/dev/full", "cannot write standard output"},
        {"message run, disk full", {"--json", "0"}, none, ">/dev/full", "cannot write standard output"},
        {"help, disk full", {"--help"}, none, ">/dev/full", "cannot write standard output"},
        {"batch, disk full", {"--batch"}, "<" + quoted(two_lines), ">/dev/full", "cannot write standard output"},
        {"single run, output closed", {"125"}, none, ">&-", "cannot write standard output"},
        {"batch, output closed", {"--batch"}, "<" + quoted(two_lines), ">&-", "cannot write standard output"},
        {"batch, input a directory",
         {"--batch"},
         "<" + quoted(::testing::TempDir()),
         ">/dev/null",
         "cannot read standard input"},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.args, c.in, c.out);
        EXPECT_EQ(o.status, 3) << c.name;
        // rfind with position 0 can match just at the start, so this checks a prefix; the system's
        // own reason may follow it. The first case includes that reason and so requires it to be
        // passed on.
        EXPECT_EQ(o.err.rfind(std::string("ohmweave-cli: ") + c.err, 0), 0u) << c.name << ": " << o.err;
        // A batch with two answers to write must still complain once, not once for each line.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    std::remove(two_lines.c_str());
}

}  // namespace
