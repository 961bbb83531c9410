// ohmweave-cli find end to end: every test runs the real executable.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using namespace ohmweave::testing;

// Checks how the find command exits and what it prints as refusals, JSON, text tables and batch
// answers, together with a few input and output failures that divide must handle alike. Refused
// rows go through one parameterised body; the other tests pass arguments and optional standard
// input to cli(), or whole redirections to run() where a stream itself must fail. Stock files are
// written by temp_file() and reached through the path it returns. Exact totals are compared as
// fraction strings, so a pass does not hinge on rounding.
class FindRefuses : public testing::TestWithParam<Refused> {};

TEST_P(FindRefuses, WithAMessageAndStatus)
{
    // Unlike the divide rows, these rows carry the command name themselves.
    const auto o = cli(GetParam().args);
    EXPECT_EQ(o.status, GetParam().status) << o.err;
    // The comparison stops at the first newline, so further lines on standard error do not matter;
    // a message without one is compared whole.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), GetParam().first_line);
    EXPECT_EQ(o.out, "");
}

// The length 8 is passed because the bytes contain a NUL, at which a plain C string would end. The
// literal is split after \x7f because the E that follows is a hex digit and would be read as part
// of the escape.
const std::string kBinary = temp_file("binary", std::string("\x7f"
                                                            "ELF\x02\x01\x00\xff",
                                                            8));
const std::string kEmpty = temp_file("empty", "# nothing in this drawer\n\n");
// 2 << 20 is 2097152 bytes, twice the limit of 1048576 that the refusal names.
const std::string kHuge = temp_file("huge", std::string(2 << 20, '1'));
// The bad value stands on the fourth line, after a blank line and a trailing comment. The expected
// ":4:" shows that blank lines count towards the number.
const std::string kBadLine = temp_file("badline", "4k7\n\n2K2 # spare\n4x7\n");

// Status 2 covers arguments and stock files that cannot be read as asked, status 1 a valid request
// with no candidate values left: an empty drawer, a window between two E12 values, or a window
// whose one E24 value is excluded. Unprintable bytes from a stock file must appear escaped in the
// message, not raw.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FindRefuses,
    testing::Values(
        Refused{{"find", "4x7"}, 2, "ohmweave-cli: \"4x7\" is not a resistance: an unknown letter between the digits"},
        Refused{{"find", "0"}, 2, "ohmweave-cli: \"0\" is not a resistance: zero"},
        Refused{{"find", "-4k7"}, 2, "ohmweave-cli: \"-4k7\" is not a resistance: a sign in front"},
        Refused{{"find", "2T"}, 2, "ohmweave-cli: \"2T\" is not a resistance: above the largest, 1 T\u03a9"},
        Refused{{"find"}, 2, "ohmweave-cli: missing TARGET"},
        Refused{{"find", "1k", "2k"}, 2, "ohmweave-cli: more than one TARGET"},
        Refused{
            {"find", "1k", "--top", "0"}, 2, "ohmweave-cli: --top must be a whole number from 1 to 1000, not \"0\""},
        Refused{{"find", "1k", "--top", "99999"},
                2,
                "ohmweave-cli: --top must be a whole number from 1 to 1000, not \"99999\""},
        Refused{
            {"find", "1k", "--parts", "5"}, 2, "ohmweave-cli: --parts must be a whole number from 1 to 4, not \"5\""},
        Refused{{"find", "1k", "--parts", "two"},
                2,
                "ohmweave-cli: --parts must be a whole number from 1 to 4, not \"two\""},
        Refused{{"find", "1k", "--min", "10k", "--max", "1k"},
                2,
                "ohmweave-cli: --min 10 k\u03a9 is above --max 1 k\u03a9"},
        Refused{{"find", "1k", "--min", "lots"}, 2, "ohmweave-cli: \"lots\" is not a resistance: no number"},
        Refused{{"find", "1k", "--exclude", "1kk"}, 2, "ohmweave-cli: \"1kk\" is not a resistance: two code letters"},
        Refused{{"find", "1k", "--series", "E100"},
                2,
                "ohmweave-cli: unknown series \"E100\" (E3, E6, E12, E24, E48, E96 or E192)"},
        Refused{{"find", "1k", "--tolerance", "3"},
                2,
                "ohmweave-cli: --tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not \"3\""},
        Refused{{"find", "1k", "--series", "E12", "--stock", kEmpty},
                2,
                "ohmweave-cli: --stock and --series cannot be used together"},
        Refused{{"find", "1k", "--stock", "/nonexistent/drawer.txt"},
                2,
                "ohmweave-cli: /nonexistent/drawer.txt: cannot open the stock file"},
        Refused{{"find", "1k", "--stock", kBadLine},
                2,
                "ohmweave-cli: " + kBadLine + ":4: \"4x7\" is not a resistance: an unknown letter between the digits"},
        Refused{{"find", "1k", "--stock", kBinary},
                2,
                "ohmweave-cli: " + kBinary + ":1: \"\\x7fELF\\x02\\x01\\x00\\xff\" is not a resistance: no number"},
        Refused{
            {"find", "1k", "--stock", kHuge}, 2, "ohmweave-cli: " + kHuge + ": stock file larger than 1048576 bytes"},
        Refused{{"find", "1k", "--bogus"}, 2, "ohmweave-cli: unknown option '--bogus'"},
        Refused{{"find", "1k", "--top"}, 2, "ohmweave-cli: option --top needs a value"},
        Refused{{"find", "1k", "--json=yes"}, 2, "ohmweave-cli: --json takes no value"},
        Refused{{"find", "--batch", "1k"}, 2, "ohmweave-cli: --batch takes no TARGET"},
        Refused{{"find", "1k", "--stock", kEmpty},
                1,
                "ohmweave-cli: no candidate values in stock " + kEmpty + ", 1 \u03a9 \u2026 10 M\u03a9"},
        Refused{{"find", "4.9k", "--series", "E12", "--min", "4.8k", "--max", "5k"},
                1,
                "ohmweave-cli: no candidate values in E12, 4.8 k\u03a9 \u2026 5 k\u03a9"},
        Refused{{"find", "1k", "--series", "E24", "--min", "1k", "--max", "1k", "--exclude", "1k"},
                1,
                "ohmweave-cli: no candidate values in E24, 1 k\u03a9 \u2026 1 k\u03a9"}));

TEST(Find, JsonOfASingleE96Part)
{
    const auto o = cli({"find", "4.64k", "--series", "E96", "--parts", "1", "--top", "1", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    // For 4.64k at 1 % the bands read 4, 6, 4, times 10, brown for 1 %. The EIA-96 code 65 stands
    // for the digits 464 and B for a factor of 10.
    const json resistor = {{"ohms", 4640.0},
                           {"exact", "4640"},
                           {"text", "4.64 k\u03a9"},
                           {"rkm", "4K64"},
                           {"bands", {"yellow", "blue", "yellow", "brown", "brown"}},
                           {"eia96", "65B"}};
    // The worst case is 4640 · 0.99 = 4593.6 and 4640 · 1.01 = 4686.4. The braces around resistor
    // make a JSON array of one element.
    const json network = {
        {"network", "R1"},       {"parts", 1},           {"resistors", {resistor}},       {"total", 4640.0},
        {"total_exact", "4640"}, {"error_percent", 0.0}, {"worst_case", {4593.6, 4686.4}}};
    // With a single part allowed and one result asked for, the same network is both the best of
    // its part count and the whole table.
    const json expected = {{"target", 4640.0}, {"target_exact", "4640"}, {"series", "E96"},
                           {"tolerance", 1.0}, {"best", {network}},      {"results", {network}}};
    // Comparing whole objects also catches an extra or missing key. It does not see key order,
    // since this json type sorts its keys, so the raw text is checked next.
    EXPECT_EQ(json::parse(o.out), expected);
    // Keys in the documented order.
    EXPECT_EQ(o.out.substr(0, 41), "{\"target\":4640.0,\"target_exact\":\"4640\",\"s");
}

TEST(Find, ExactTotalsOfParallelNetworksAndStockMarking)
{
    // The 2k stands in the file twice, which must be accepted, and 4.7123k belongs to no standard
    // series.
    const std::string stock = temp_file("pair", "1k\n2k\n2k\n4.7123k\n");
    const auto o = cli({"find", "700", "--stock", stock, "--parts", "2", "--top", "3", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const json j = json::parse(o.out);
    EXPECT_EQ(j["series"], "stock");
    // A stock has no series to take a tolerance from; without --tolerance 1 % is used.
    EXPECT_EQ(j["tolerance"], 1.0);
    EXPECT_EQ(j["target_exact"], "700");
    const json& first = j["results"][0];
    EXPECT_EQ(first["network"], "R1||R2");
    // 1k || 2k is 1000 · 2000 / 3000 = 2000/3 Ω, which has no finite decimal form, so the exact
    // field is a fraction.
    EXPECT_EQ(first["total_exact"], "2000/3");
    EXPECT_EQ(first["total"], 2000.0 / 3);
    // The error is signed and relative to the target: (2000/3 − 700) / 700 is −1/21, or −100/21
    // percent.
    EXPECT_EQ(first["error_percent"], -100.0 / 21);
    EXPECT_EQ(first["resistors"][0]["rkm"], "1K0");
    // One entry for each part count, one and two, whatever --top says. The single part nearest to
    // 700 Ω is the 1k.
    ASSERT_EQ(j["best"].size(), 2u);
    EXPECT_EQ(j["best"][0]["resistors"][0]["exact"], "1000");
    // A stock value is marked with its own digits.
    const auto all = cli({"find", "4.7123k", "--stock", stock, "--parts", "1", "--top", "1", "--json"});
    const json part = json::parse(all.out)["results"][0]["resistors"][0];
    EXPECT_EQ(part["rkm"], "4K7123");
    // Five digit bands 4 7 1 2 3, then gold as a multiplier of 0.1, give 4712.3 Ω; the last brown
    // is the 1 % tolerance.
    EXPECT_EQ(part["bands"], json({"yellow", "violet", "brown", "red", "orange", "gold", "brown"}));
    // EIA-96 codes carry three digits from the E96 series, so this value has none and the field is
    // null.
    EXPECT_EQ(part["eia96"], nullptr);
}

TEST(Find, AValueNoBandsCanMarkSaysSo)
{
    // 1 mΩ needs a multiplier below silver's ×0.01.
    const std::string stock = temp_file("milliohm", "1m\n");
    // --min has to be lowered to 1m, because the default window starts at 1 Ω and would leave the
    // stock without candidates.
    const std::vector<std::string> args{"find", "1m", "--stock", stock, "--min", "1m", "--parts", "1", "--top", "1"};
    // The list is copied so that the JSON and the text run differ in nothing but --json.
    auto with_json = args;
    with_json.push_back("--json");
    const auto j = cli(with_json);
    ASSERT_EQ(j.status, 0) << j.err;
    const json part = json::parse(j.out)["results"][0]["resistors"][0];
    EXPECT_EQ(part["rkm"], "R0010");
    EXPECT_EQ(part["bands"], nullptr);
    EXPECT_EQ(part["eia96"], nullptr);
    const auto text = cli(args);
    ASSERT_EQ(text.status, 0) << text.err;
    // The text output states the missing colour code in words where JSON has null.
    EXPECT_NE(text.out.find("R1  1 m\u03a9       R0010   (no colour code)\n"), std::string::npos) << text.out;
}

// How often each network uses the exact value `ohms`, at most.
int most_uses(const json& networks, const std::string& ohms)
{
    // Starting from 0, an empty list of networks gives 0.
    int most = 0;
    for (const auto& n : networks) {
        int uses = 0;
        // The exact string is compared, not the double, so a nearby value cannot be counted by
        // mistake.
        for (const auto& r : n["resistors"]) uses += r["exact"] == ohms ? 1 : 0;
        most = std::max(most, uses);
    }
    return most;
}

TEST(Find, StockQuantityOfOneKeepsTheValueToOnePartAndJumpersAreNoted)
{
    const std::string any = temp_file("drawer_any", "1k\n3k\n");
    // Same two values as the file above, with 1k limited to one part. The jumper on the third line
    // must be reported and must not become a candidate.
    const std::string one = temp_file("drawer_one", "1k x1\n3k\n0R\n");
    const std::vector<std::string> options = {"--parts", "2", "--top", "50", "--json"};
    // Just the stock path varies between the two runs, so a difference in the results can come
    // from nothing else.
    auto args = [&](const std::string& stock) {
        std::vector<std::string> a = {"find", "2k", "--stock", stock};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    };
    const auto unlimited = cli(args(any));
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    const json u = json::parse(unlimited.out);
    // Two values, up to two parts: 2 singles and 3 pairs of each kind.
    EXPECT_EQ(u["results"].size(), 8u);
    EXPECT_EQ(u["results"][0]["total_exact"], "2000");  // 1k + 1k
    EXPECT_EQ(most_uses(u["results"], "1000"), 2);

    const auto limited = cli(args(one));
    ASSERT_EQ(limited.status, 0) << limited.err;
    // The jumper is a note, not a refusal: the status stays 0 and the results are still printed.
    EXPECT_EQ(limited.err, "ohmweave-cli: " + one + ":3: \"0R\" is a jumper (zero ohms), skipped\n");
    const json l = json::parse(limited.out);
    // The quantity removes two of the eight networks above.
    EXPECT_EQ(l["results"].size(), 6u);  // no 1k + 1k, no 1k || 1k
    EXPECT_EQ(most_uses(l["results"], "1000"), 1);
    // The limit belongs to the 1k alone; 3k has no quantity and may still be used twice.
    EXPECT_EQ(most_uses(l["results"], "3000"), 2);
    // The best entries are held to the quantity as well as the ranked table.
    EXPECT_EQ(most_uses(l["best"], "1000"), 1);

    // A batch notes each jumper once, and a change of quantities alone is a new search.
    const auto batch = cli({"find", "--batch", "--parts", "2", "--top", "1"},
                           "{\"target\": \"2k\", \"stock\": " + json(one).dump() + "}\n" +
                               "{\"target\": \"2k\", \"stock\": " + json(any).dump() + "}\n" +
                               "{\"target\": \"2k\", \"stock\": " + json(one).dump() + "}\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    // The limited drawer is named by the first and third lines, yet standard error holds the same
    // single note as the run above.
    EXPECT_EQ(batch.err, limited.err);
    const auto lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 3u);
    // The three lines alternate between the two drawers. Reusing the answer of the line before
    // would show up as an exact 2000 here or in the third line, or as its absence in the second.
    EXPECT_NE(lines[0]["results"][0]["total_exact"], "2000");
    EXPECT_EQ(lines[1]["results"][0]["total_exact"], "2000");
    EXPECT_NE(lines[2]["results"][0]["total_exact"], "2000");
}

TEST(Find, E192HasNineTwenty)
{
    // Rounding the E192 formula gives 9.19 at this place, but the series is defined with 9.20.
    // Asking for 9.19 exposes the difference: a computed table would hit it exactly, while the
    // right one answers 9.2 (46/5) and then 9.09. The lower-case name must be accepted too.
    const auto o = cli({"find", "9.19", "--series", "e192", "--parts", "1", "--top", "2", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const json j = json::parse(o.out);
    EXPECT_EQ(j["results"][0]["total_exact"], "46/5");
    EXPECT_EQ(j["results"][0]["resistors"][0]["text"], "9.2 \u03a9");
    EXPECT_EQ(j["results"][1]["total_exact"], "909/100");
}

TEST(Find, TextShowsBestPerPartCountThenTheTable)
{
    const auto o = cli({"find", "4.7k", "--series", "E12", "--max", "100k", "--top", "2"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // E12 has 12 values per decade, and five decades from 1 Ω to 100 kΩ plus the end value make
    // 61. The ±10 % comes with the series.
    const std::string expected_start =
        "Target 4.7 k\u03a9, E12, 1 \u03a9 \u2026 100 k\u03a9 (61 values), tolerance \u00b110 %\n"
        "\n"
        "Best for each number of parts:\n"
        "  1 part   R1           4.7 k\u03a9                            = 4.7 k\u03a9          0 %\n";
    // Just the start is compared in full; what follows depends on the networks found for larger
    // part counts.
    EXPECT_EQ(o.out.substr(0, expected_start.size()), expected_start);
    // The range is 4.7 kΩ less and plus 10 %, 4.23 kΩ and 5.17 kΩ, and the silver band marks that
    // tolerance.
    EXPECT_NE(o.out.find("  1  R1           4.7 k\u03a9            0 %         4.23 k\u03a9 \u2026 5.17 k\u03a9\n"
                         "       R1  4.7 k\u03a9     4K7     yellow violet red silver\n"),
              std::string::npos)
        << o.out;
    // The single 4.7k is already exact, so the next rank goes to a series pair.
    EXPECT_NE(o.out.find("  2  R1+R2"), std::string::npos) << o.out;
}

// Columns count characters: Ω and … are one each.
std::size_t column_of(const std::string& line, std::size_t byte)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the two bytes of Ω
    // count as one column. If the caller's find() failed, byte is npos and the loop ends with the
    // line, giving its full width.
    std::size_t columns = 0;
    for (std::size_t i = 0; i < byte && i < line.size(); ++i)
        columns += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return columns;
}

TEST(Find, ColumnsStayInLineForFourPartNamesAndValues)
{
    // Four parts and thirty rows bring in long names with brackets, which would push the totals
    // out of line if the name column were too narrow.
    const auto o = cli({"find", "4.7k", "--series", "E12", "--parts", "4", "--top", "30"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream text(o.out);
    // Sets keep distinct columns, so a single element at the end means that everything inserted
    // was aligned.
    std::set<std::size_t> totals, best_totals;
    std::size_t longest_name = 0;
    for (std::string line; std::getline(text, line);) {
        // The heading goes into the same set as the rows, so the word "Total" has to begin exactly
        // where the numbers do.
        if (line.starts_with("  #  Network"))
            totals.insert(column_of(line, line.find("Total")));
        else if (line.size() > 5 && line[2] >= '0' && line[2] <= '9' && line.substr(3, 2) == "  ") {
            // A ranked row: the total follows the name after at least two blanks.
            const std::size_t name_end = line.find(' ', 5);
            longest_name = std::max(longest_name, name_end - 5);
            totals.insert(column_of(line, line.find_first_not_of(' ', name_end)));
        } else if (line.find(" parts  ") != std::string::npos || line.find(" part   ") != std::string::npos)
            best_totals.insert(column_of(line, line.find("= ")));
    }
    // This guards the test itself: without a long name in the output the alignment checks would
    // prove little.
    EXPECT_GE(longest_name, 13u) << o.out;  // wider than any name of three parts
    EXPECT_EQ(totals.size(), 1u) << o.out;
    EXPECT_EQ(best_totals.size(), 1u) << o.out;
}

TEST(Find, BatchAnswersEveryLineInOrder)
{
    const std::string input =
        "{\"target\": \"4k7\"}\n"
        "{\"target\": \"4x7\"}\n"
        "not json\n"
        "{\"target\": 1000, \"series\": \"E96\", \"top\": 2, \"parts\": 1}\n"
        "{\"target\": \"1k\", \"top\": 2, \"top\": 3}\n"
        "{\"target\": \"1k\"} trailing\n"
        "{\"target\": \"1k\", \"exclude\": [\"1k\", 1.2e3], \"top\": 1}\n"
        "{\"target\": \"1k\", \"ratio\": 0.5}\n"
        "{\"target\": {\"a\": 1}}\n"
        "{\"target\": \"1k\", \"min\": \"4.8k\", \"max\": \"5k\"}\n"
        "\x01\xff\xfe\n"
        "{\"target\": 4.7e3, \"tolerance\": 0.5}\n";
    // These options are defaults for the lines that follow. The lines override series, top, parts,
    // tolerance or the window one at a time.
    const auto o = cli({"find", "--batch", "--series", "E12", "--parts", "2", "--top", "1"}, input);
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    // Twelve lines in, twelve out: a bad line is answered in its place, so callers can match
    // answers to requests by position.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0]["series"], "E12");
    EXPECT_EQ(lines[0]["results"].size(), 1u);
    // --top limits the ranked table but not the best list, which has one entry for one part and
    // one for two.
    EXPECT_EQ(lines[0]["best"].size(), 2u);
    EXPECT_EQ(lines[1], json({{"error", "\"4x7\" is not a resistance: an unknown letter between the digits"}}));
    EXPECT_EQ(lines[2], json({{"error", "not a JSON object"}}));
    EXPECT_EQ(lines[3]["series"], "E96");
    // This line allows a single part, so the best list shrinks to one entry while its own top of 2
    // lengthens the table.
    EXPECT_EQ(lines[3]["best"].size(), 1u);
    EXPECT_EQ(lines[3]["results"].size(), 2u);
    // A repeated key is refused instead of letting one of the two values win silently.
    EXPECT_EQ(lines[4], json({{"error", "duplicate key \"top\""}}));
    EXPECT_EQ(lines[5], json({{"error", "not a JSON object"}}));
    // 1k and 1.2k excluded: 820 + 180 beats every single part.
    EXPECT_EQ(lines[6]["results"][0]["network"], "R1+R2");
    // The exclusions come as the text "1k" and the number 1.2e3, and both must work. Without them
    // the nearest single part is 820 Ω, 180 Ω away.
    EXPECT_EQ(lines[6]["results"][0]["total_exact"], "1000");
    EXPECT_EQ(lines[6]["best"][0]["total_exact"], "820");
    // A key that divide understands is still unknown to find.
    EXPECT_EQ(lines[7], json({{"error", "unknown key \"ratio\""}}));
    EXPECT_EQ(lines[8], json({{"error", "\"target\" must be a string or a number"}}));
    EXPECT_EQ(lines[9], json({{"error", "no candidate values in E12, 4.8 k\u03a9 \u2026 5 k\u03a9"}}));
    // Bytes that are not valid UTF-8 get an ordinary error answer, and the line after them is
    // still processed.
    EXPECT_EQ(lines[10], json({{"error", "not a JSON object"}}));
    EXPECT_EQ(lines[11]["tolerance"], 0.5);
    EXPECT_EQ(lines[11]["series"], "E12");  // the command line's series again: lines are independent
}

TEST(Find, BatchOfGoodLinesExitsZero)
{
    // The first line ends in a carriage return and newline, the last has no newline at all; both
    // must be read as complete requests.
    const auto o = cli({"find", "--batch"}, "{\"target\": \"1k\", \"parts\": 3}\r\n{\"target\": \"2M2\"}");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(lines_of(o.out).size(), 2u);
}

TEST(Find, BatchLineWithUnreadBytesAfterANulIsBad)
{
    // The NUL is appended as a char because inside the literal it would end the string. The text
    // before it is 33 bytes long, so the NUL has offset 33 counted from zero. The object carries
    // keys for both commands, and the NUL must be reported ahead of any complaint about an unknown
    // key.
    const std::string nul_line = std::string("{\"target\": \"4k7\", \"ratio\": \"0.5\"}") + '\0' + "{}\n";
    for (const char* command : {"find", "divide"}) {
        const auto o = cli({command, "--batch"}, nul_line);
        EXPECT_EQ(o.status, 1) << command;
        const auto lines = lines_of(o.out);
        // The NUL does not split the line: the "{}" behind it must not be answered as a request of
        // its own.
        ASSERT_EQ(lines.size(), 1u) << command;
        EXPECT_EQ(lines[0].value("error", ""), "not a JSON object: a NUL byte at byte 33") << command;
    }
}

TEST(Find, OutputThatCannotBeWrittenIsSaidWithStatusThree)
{
    // One input serves both batch commands. For find the extra key makes an error answer, which
    // also has to be written, so status 3 must win over the 1 of a failed line.
    const std::string in = "<" + quoted(temp_file("full_in", "{\"target\": \"4k7\", \"ratio\": \"0.5\"}\n"));
    // On Linux a write to /dev/full fails as if the disk were full. Buffered output may meet that
    // failure only when it is flushed, so the program has to check it before it exits.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"find", "4k7"}, {"find", "--batch"}, {"divide", "--ratio", "0.5"}})
        EXPECT_EQ(run(args, in, ">/dev/full").status, 3) << args[0];
}

TEST(Find, BatchInputThatCannotBeReadIsSaidWithStatusThree)
{
    for (const char* command : {"find", "divide"}) {
        // A directory can be opened for reading by the shell, but reading from it fails, which
        // sets a read error apart from an empty input.
        const auto o = run({command, "--batch"}, "<" + quoted(::testing::TempDir()), ">/dev/null");
        EXPECT_EQ(o.status, 3) << command;
        EXPECT_EQ(o.err, "ohmweave-cli: cannot read standard input\n") << command;
    }
}

TEST(Find, Help)
{
    const auto find_help = cli({"find", "--help"});
    EXPECT_EQ(find_help.status, 0);
    // Searches for bare option names, so the wording and layout of the help can change without
    // breaking the test.
    for (const char* option : {"--series", "--stock", "--min", "--max", "--exclude", "--parts", "--top", "--tolerance",
                               "--json", "--batch", "--help"})
        EXPECT_NE(find_help.out.find(option), std::string::npos) << option;
    const auto help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("ohmweave-cli find"), std::string::npos);
}

}  // namespace
