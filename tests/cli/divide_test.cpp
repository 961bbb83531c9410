// ohmweave-cli divide end to end: every test runs the real executable.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using namespace ohmweave::testing;

// Checks how the divide command exits and what it prints as refusals, text tables, JSON and batch
// answers. Refusals are data: two instantiations feed Refused rows to one parameterised body,
// which compares the status, the first line of standard error and an empty standard output. The
// other tests hand cli() an argument list, and for batch a block of standard input, then search
// the text or parse the JSON. Stock files come from temp_file(), whose returned path goes into the
// arguments and, for refusals, into the expected message too. No test relies on another having run
// first.
class DivideRefuses : public testing::TestWithParam<Refused> {};

TEST_P(DivideRefuses, WithAMessageAndStatus)
{
    // The rows leave out the command name, so it is put in front here; a row with empty braces
    // therefore runs plain "divide".
    std::vector<std::string> args = {"divide"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto o = cli(args);
    EXPECT_EQ(o.status, GetParam().status) << o.err;
    // Later lines of standard error are free to change. Without a newline find() returns npos and
    // substr() takes the whole text, so a one-line message compares the same way.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), GetParam().first_line);
    // A refusal must leave standard output empty, so that a program reading it does not take half
    // an answer for a result.
    EXPECT_EQ(o.out, "");
}

// A comment is valid stock content, so this file is read without complaint and yields no values.
// That is why its row expects status 1 and not the 2 of a malformed option.
const std::string kEmpty = temp_file("empty", "# nothing in this drawer\n");
// With one part per leg the smallest total from these values is 1M + 1M = 2 MΩ, above the 1 MΩ
// upper limit named in the expected message.
const std::string kOneMeg = temp_file("onemeg", "1M\n2M2\n");
// Shared by two rows below and by the last line of the batch test, which cuts off the program name
// first.
const std::string kOneWay =
    "ohmweave-cli: give the ratio one way only: --ratio, --vin with --vout, or --vref with --vout";

// Status 2 marks a bad text or a bad combination of options, status 1 a well-formed request that
// the stock cannot meet. Both ends of the ratio range, 0 and 1, are refused, and so is a Vout
// equal to Vin (5V against 5). Messages that compare two voltages print them normalised, 3V3 as
// 3.3 V, while those about a single bad value quote it as typed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DivideRefuses,
    testing::Values(
        Refused{{"--ratio", "0"}, 2, "ohmweave-cli: --ratio must lie strictly between 0 and 1, not \"0\""},
        Refused{{"--ratio", "1"}, 2, "ohmweave-cli: --ratio must lie strictly between 0 and 1, not \"1\""},
        Refused{{"--ratio", "1.2"}, 2, "ohmweave-cli: --ratio must lie strictly between 0 and 1, not \"1.2\""},
        Refused{{"--ratio", "a half"}, 2, "ohmweave-cli: \"a half\" is not a ratio"},
        Refused{{"--vin", "3.3", "--vout", "5"}, 2, "ohmweave-cli: --vout 5 V must be below --vin 3.3 V"},
        Refused{{"--vin", "5V", "--vout", "5"}, 2, "ohmweave-cli: --vout 5 V must be below --vin 5 V"},
        Refused{{"--vref", "3V3", "--vout", "800mV"}, 2, "ohmweave-cli: --vref 3.3 V must be below --vout 800 mV"},
        Refused{{"--vin", "-12", "--vout", "5"}, 2, "ohmweave-cli: --vin must be above 0 V, not \"-12\""},
        Refused{{"--vin", "12", "--vout", ""}, 2, "ohmweave-cli: \"\" is not a voltage"},
        Refused{{"--vin", "12", "--vout", "0"}, 2, "ohmweave-cli: --vout must be above 0 V, not \"0\""},
        Refused{{"--ratio", "0.5", "--vin", "12", "--vout", "5"}, 2, kOneWay},
        Refused{{"--vin", "12", "--vref", "0.8", "--vout", "5"}, 2, kOneWay},
        Refused{{}, 2, "ohmweave-cli: give the ratio: --ratio X, --vin V --vout V, or --vref V --vout V"},
        Refused{{"--vout", "5"}, 2, "ohmweave-cli: --vout needs --vin or --vref"},
        Refused{{"0.5"},
                2,
                "ohmweave-cli: unexpected \"0.5\" (give the ratio with --ratio, --vin/--vout or --vref/--vout)"},
        Refused{{"--ratio", "0.5", "--parts-per-leg", "3"},
                2,
                "ohmweave-cli: --parts-per-leg must be a whole number from 1 to 2, not \"3\""},
        Refused{{"--ratio", "0.5", "--top", "1001"},
                2,
                "ohmweave-cli: --top must be a whole number from 1 to 1000, not \"1001\""},
        Refused{{"--ratio", "0.5", "--total", "lots"}, 2, "ohmweave-cli: \"lots\" is not a resistance: no number"},
        Refused{{"--ratio", "0.5", "--min-total", "1M", "--max-total", "1k"},
                2,
                "ohmweave-cli: --min-total 1 M\u03a9 is above --max-total 1 k\u03a9"},
        Refused{{"--ratio", "0.5", "--tolerance", "3"},
                2,
                "ohmweave-cli: --tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not \"3\""},
        Refused{{"--ratio", "0.5", "--stock", kEmpty},
                1,
                "ohmweave-cli: no candidate values in stock " + kEmpty + ", 1 \u03a9 \u2026 10 M\u03a9"},
        Refused{{"--ratio", "0.5", "--stock", kOneMeg},
                1,
                "ohmweave-cli: no divider of stock " + kOneMeg +
                    ", 1 \u03a9 \u2026 10 M\u03a9 has a total R1 + R2 within 1 k\u03a9 \u2026 1 M\u03a9"}));

// Every voltage text of the help, as Vin over a Vout of 1 V.
TEST(Divide, VoltageTexts)
{
    // Over a Vout of 1 V the ratio is 1/Vin, so 3.3 must give 10/33 and 1.5kV must give 1/1500.
    // The fraction is compared as text, which would expose a voltage that had been rounded to
    // binary on the way.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3.3", "10/33"}, {"3.3V", "10/33"}, {"3V3", "10/33"}, {"12 V", "1/12"}, {"1.5kV", "1/1500"}};
    for (const auto& [text, ratio] : cases) {
        const auto o = cli({"divide", "--vin", text, "--vout", "1", "--top", "1", "--json"});
        // ASSERT and not EXPECT: after a failed run there may be no JSON to read, and json::parse
        // throws on empty text.
        ASSERT_EQ(o.status, 0) << text << o.err;
        EXPECT_EQ(json::parse(o.out)["ratio_exact"], ratio) << text;
    }
    // The milli prefix is tried on the Vout side: 0.5 V over 5 V is 1/10.
    const auto mv = cli({"divide", "--vin", "5", "--vout", "500mV", "--json", "--top", "1"});
    EXPECT_EQ(json::parse(mv.out)["ratio_exact"], "1/10");
}

// 0.8 V feedback for 3.3 V: 8/33 is hit exactly by 7.5k over 2.4k in each
// decade, and the total nearest 10 kΩ comes first. The regulator's output
// follows the divider: Vout = Vref · (R1 + R2) / R2, the current Vref / R2.
TEST(Divide, TextShowsBothLegsMarkedAndTheWorstCase)
{
    // Two results are requested so that the check on the R2 line can also see the second row begin
    // right after it.
    const auto o = cli({"divide", "--vref", "0.8", "--vout", "3.3", "--top", "2"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The sign ≈ appears because 8/33 has no finite decimal form; compare the ratio 0.275 in the
    // --vin test, which is printed without it.
    EXPECT_NE(o.out.find("Ratio 8/33 \u2248 0.2424242 (Vref 800 mV, Vout 3.3 V)"), std::string::npos) << o.out;
    // No tolerance or series is given, so the ±5 % in the heading is the default.
    EXPECT_NE(o.out.find("Vout        Current     Worst case (\u00b15 %)"), std::string::npos) << o.out;
    // Worked numbers for the row: 7.5k + 2.4k = 9.9 kΩ, and 0.8 V / 2.4 kΩ = 333.3 µA. The lowest
    // output is 0.8 · (1 + 7.125/2.52) = 3.062 V, with R1 5 % low and R2 5 % high; the highest is
    // 0.8 · (1 + 7.875/2.28) = 3.563 V.
    EXPECT_NE(o.out.find("  1  \u2248 0.2424242   0 %         9.9 k\u03a9          3.3 V       333.3 \u00b5A    "
                         "3.062 V \u2026 3.563 V\n"
                         "       R1  7.5 k\u03a9     7K5     violet green red gold"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("       R2  2.4 k\u03a9     2K4     red yellow red gold\n  2  "), std::string::npos) << o.out;
}

// With --vref every divider carries its outputs: Vref · (R1 + R2) / R2, Vref / R2,
// and Vref over the ratio's worst case, the lowest Vout from the highest ratio.
TEST(Divide, JsonWithVrefCarriesVoutCurrentAndWorstCase)
{
    // Twenty results from the coarse E12 series take in dividers that miss 8/33, so the formulas
    // below are tested on differing ratios.
    const auto o = cli({"divide", "--vref", "0.8", "--vout", "3.3", "--series", "E12", "--top", "20", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = json::parse(o.out);
    EXPECT_TRUE(j["vin"].is_null());
    EXPECT_EQ(j["vout"], 3.3);
    // Fixing the count keeps the loop below from passing on an empty list.
    ASSERT_EQ(j["results"].size(), 20u);
    for (const auto& d : j["results"]) {
        // The types are checked first because get<double>() throws on null, which would hide the
        // row that caused it.
        ASSERT_TRUE(d["vout"].is_number() && d["current_amps"].is_number() && d["worst_case_vout"].is_array()) << d;
        const double r2 = d["r2"]["total"].get<double>();
        // Both sides are rounded doubles that may be computed in a different order, so the
        // comparison allows the few units in the last place of EXPECT_DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(d["vout"].get<double>(), 0.8 * d["total_ohms"].get<double>() / r2);
        EXPECT_DOUBLE_EQ(d["current_amps"].get<double>(), 0.8 / r2);
        EXPECT_DOUBLE_EQ(d["worst_case_vout"][0].get<double>(), 0.8 / d["worst_case_ratio"][1].get<double>());
        EXPECT_DOUBLE_EQ(d["worst_case_vout"][1].get<double>(), 0.8 / d["worst_case_ratio"][0].get<double>());
    }
}

TEST(Divide, TextWithVinShowsVoutCurrentAndTwoPartLegs)
{
    const auto o =
        cli({"divide", "--vin", "12", "--vout", "3V3", "--series", "E96", "--parts-per-leg", "2", "--top", "1"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("Vout        Current     Worst case (\u00b11 %)"), std::string::npos) << o.out;
    // R1 is 9.86 kΩ and R2 3.74 kΩ, so the ratio is 3.74/13.6 = 0.275 and the current 12 V / 13.6
    // kΩ = 882.4 µA: with --vin it flows through both legs, unlike the Vref / R2 of the feedback
    // form. A leg of two parts first prints its sum, then a line for the marking of its parts.
    EXPECT_NE(o.out.find("  1  0.275         0 %         13.6 k\u03a9         3.3 V       882.4 \u00b5A    3.252 V "
                         "\u2026 3.348 V\n"
                         "       R1 = 100 \u03a9 + 9.76 k\u03a9 = 9.86 k\u03a9\n"
                         "           100 \u03a9      100R    brown black black black brown"),
              std::string::npos)
        << o.out;
}

TEST(Divide, JsonObject)
{
    const auto o = cli(
        {"divide", "--vin", "12", "--vout", "3V3", "--series", "E96", "--parts-per-leg", "2", "--top", "3", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The plain json type sorts its keys by name, so it could not show the order in which the
    // program wrote them.
    const auto j = nlohmann::ordered_json::parse(o.out);  // keys in written order
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ratio", "ratio_exact", "vin", "vout", "series", "tolerance", "results"}));
    EXPECT_EQ(j["ratio_exact"], "11/40");
    EXPECT_EQ(j["vin"], 12.0);
    EXPECT_EQ(j["vout"], 3.3);
    EXPECT_EQ(j["series"], "E96");
    // No --tolerance was passed; the 1 % comes with the E96 series.
    EXPECT_EQ(j["tolerance"], 1.0);
    ASSERT_EQ(j["results"].size(), 3u);
    const auto& d = j["results"][0];
    keys.clear();
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"r1", "r2", "ratio", "ratio_exact", "error_percent", "total_ohms", "vout",
                                              "current_amps", "worst_case_ratio", "worst_case_vout"}));
    EXPECT_EQ(d["r1"]["network"], "R1+R2");
    // The second part of R1 is 9.76 kΩ. In the EIA-96 marking 96 stands for the digits 976 and B
    // for a factor of 10, giving 9760 Ω.
    EXPECT_EQ(d["r1"]["resistors"][1]["eia96"], "96B");
    EXPECT_EQ(d["r2"]["total_exact"], "3740");
    EXPECT_EQ(d["ratio_exact"], "11/40");
    EXPECT_EQ(d["error_percent"], 0.0);
    // The sum of both legs, 9860 + 3740 Ω.
    EXPECT_EQ(d["total_ohms"], 13600.0);
    EXPECT_EQ(d["vout"], 3.3);
    EXPECT_EQ(d["current_amps"], 12.0 / 13600);
    // 9.86k·1.01 over 3.74k·0.99: 3.74·0.99 / (9.86·1.01 + 3.74·0.99).
    EXPECT_DOUBLE_EQ(d["worst_case_ratio"][0].get<double>(), 3.7026 / (9.9586 + 3.7026));
    // The opposite corner to the one above, R1 1 % low and R2 1 % high: 9.86·0.99 = 9.7614 and
    // 3.74·1.01 = 3.7774, scaled by the 12 V input to about 3.348 V.
    EXPECT_DOUBLE_EQ(d["worst_case_vout"][1].get<double>(), 12 * 3.7774 / (9.7614 + 3.7774));
    // A bare ratio says nothing about voltages, so the fields that depend on them must be null and
    // not 0.
    const auto plain = json::parse(cli({"divide", "--ratio", "0.25", "--top", "1", "--json"}).out);
    EXPECT_TRUE(plain["vin"].is_null() && plain["vout"].is_null());
    EXPECT_TRUE(plain["results"][0]["vout"].is_null() && plain["results"][0]["worst_case_vout"].is_null());
}

TEST(Divide, StockQuantityCountsBothLegsOfADivider)
{
    // The two files hold the same values and differ only in the quantity: "x1" says there is a
    // single 1k part.
    const std::string any = temp_file("divider_any", "1k\n3k\n");
    const std::string one = temp_file("divider_one", "1k x1\n3k\n");
    // Every exact half first; with two parts per leg every divider of the two values.
    const auto uses = [](const std::string& stock) {
        // Two values give at most 8 networks per leg (2 singles, 3 series pairs, 3 parallel
        // pairs), so at most 64 dividers. With --top at 1000 none is cut off, and --min-total
        // lowers the default limit of 1 kΩ.
        const auto o = cli({"divide", "--ratio", "0.5", "--stock", stock, "--parts-per-leg", "2", "--top", "1000",
                            "--min-total", "1", "--json"});
        // ASSERT_EQ cannot stand here: it returns without a value, and this lambda returns an int.
        EXPECT_EQ(o.status, 0) << o.err;
        const json j = json::parse(o.out);
        int most = 0;
        for (const auto& d : j["results"]) {
            // Counted over both legs together, since a real divider takes its parts for R1 and R2
            // from the same drawer.
            int n = 0;
            for (const char* leg : {"r1", "r2"})
                for (const auto& r : d[leg]["resistors"]) n += r["exact"] == "1000" ? 1 : 0;
            most = std::max(most, n);
        }
        return most;
    };
    // Without a quantity the divider 1k + 1k over 1k + 1k is allowed, four parts of 1k.
    EXPECT_EQ(uses(any), 4);
    // A limit applied to each leg alone would give 2 here, one 1k in R1 and another in R2.
    EXPECT_EQ(uses(one), 1);
}

TEST(Divide, BatchAnswersEveryLineInOrder)
{
    // Good and bad lines are mixed on purpose, so that an answer is shown to come after a failure
    // as well as before one.
    const std::string input =
        "{\"ratio\": 0.5}\n"
        "{\"vin\": \"12 V\", \"vout\": \"5\"}\n"
        "not json\n"
        "{\"ratio\": 2}\n"
        "{\"vref\": \"0V8\", \"vout\": 3.3, \"series\": \"E96\", \"parts_per_leg\": 2}\n"
        "{\"ratio\": 0.5, \"min\": \"2M\", \"max_total\": \"1.5M\"}\n"
        "{\"ratio\": 0.5, \"vin\": 5, \"vout\": 1}\n";
    // The options are defaults for the lines: 24 V and 3 V would mean 1/8, yet the lines below
    // that state their own ratio or voltages must displace them.
    const auto o = cli({"divide", "--batch", "--top", "2", "--vin", "24", "--vout", "3"}, input);
    // One failed line is enough for status 1, even though the other lines are answered.
    EXPECT_EQ(o.status, 1);
    const auto lines = lines_of(o.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["ratio_exact"], "1/2");  // the line's ratio replaces the command line's
    EXPECT_EQ(lines[0]["results"].size(), 2u);
    EXPECT_EQ(lines[1]["ratio_exact"], "5/12");
    EXPECT_EQ(lines[2], json({{"error", "not a JSON object"}}));
    // Batch errors go into the JSON answer without the program name in front. The number 2 from
    // the line is quoted like text typed on the command line.
    EXPECT_EQ(lines[3], json({{"error", "--ratio must lie strictly between 0 and 1, not \"2\""}}));
    // 0V8 is text and 3.3 a JSON number, and together they still give the exact 0.8/3.3 = 8/33.
    EXPECT_EQ(lines[4]["ratio_exact"], "8/33");
    EXPECT_EQ(lines[4]["series"], "E96");
    // The line raises the smallest part to 2 MΩ, so no total can come down to 1.5 MΩ. The series
    // is E24 again: the E96 of the line before has not carried over.
    EXPECT_EQ(lines[5]["error"],
              "no divider of E24, 2 M\u03a9 \u2026 10 M\u03a9 has a total R1 + R2 within 1 k\u03a9 \u2026 1.5 M\u03a9");
    // Both forms stand in the same line here, so neither can displace the other and the conflict
    // is reported.
    EXPECT_EQ(lines[6]["error"], kOneWay.substr(std::string("ohmweave-cli: ").size()));
    // An empty object is a valid request answered from the options alone, 3/24 = 1/8; the second
    // line overrides just the count.
    const auto good = cli({"divide", "--batch", "--vin", "24", "--vout", "3"}, "{}\n{\"top\": 1}\n");
    EXPECT_EQ(good.status, 0);
    const auto two = lines_of(good.out);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]["ratio_exact"], "1/8");
    EXPECT_EQ(two[1]["results"].size(), 1u);
}

// Options of a spec and of the ratings, refused with the option's name and
// the documented status: 2 for a bad text, 1 for a window no divider meets.
INSTANTIATE_TEST_SUITE_P(
    Spec, DivideRefuses,
    testing::Values(
        Refused{{"--gain", "2", "--ratio", "0.5"},
                2,
                "ohmweave-cli: give the ratio one way only: --ratio, --vin with --vout, --vref with --vout, --gain or "
                "--inverting-gain"},
        Refused{{"--gain", "0.5"}, 2, "ohmweave-cli: --gain must be above 1, not \"0.5\""},
        Refused{{"--vin", "12", "--vout", "5", "--ifb", "50nA"}, 2, "ohmweave-cli: --ifb needs --vref"},
        Refused{{"--vref", "0.8", "--vout", "5", "--ifb", "-1nA"},
                2,
                "ohmweave-cli: --ifb must be 0 A or more, not \"-1nA\""},
        Refused{{"--vin", "12", "--vout", "5", "--vout-min", "6", "--vout-max", "4"},
                2,
                "ohmweave-cli: --vout-min 6 V is above --vout-max 4 V"},
        Refused{{"--vin", "12", "--vout", "5", "--package", "0201"},
                2,
                "ohmweave-cli: unknown package \"0201\" (0402, 0603, 0805, 1206, 2010 or 2512)"},
        Refused{{"--ratio", "0.5", "--must-fit"}, 2, "ohmweave-cli: --must-fit needs --vin or --vref"},
        Refused{{"--vin", "12", "--vout", "5", "--load", "0"}, 2, "ohmweave-cli: \"0\" is not a resistance: zero"},
        Refused{{"--vin", "12", "--vout", "3.3", "--vin-tol", "2", "--vout-min", "3.25", "--vout-max", "3.35"},
                1,
                "ohmweave-cli: no divider of E24, 1 \u03a9 \u2026 10 M\u03a9 with a total R1 + R2 within 1 k\u03a9 "
                "\u2026 1 M\u03a9 keeps Vout at or above 3.25 V and at or below 3.35 V under every tolerance"}));

// A spec and ratings add their keys to every row; a batch line gives them as
// keys, must_fit as true or false.
TEST(Divide, SpecAndRatingsInJsonAndBatch)
{
    // The window of 3 V to 3.6 V binds the whole tolerance range of the output, not just its
    // nominal value, and the 10k load has to be counted in.
    const auto o = cli({"divide", "--vin", "12", "--vout", "3.3", "--vout-min", "3", "--vout-max", "3.6", "--load",
                        "10k", "--package", "0402", "--top", "3", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = json::parse(o.out);
    for (const auto& d : j["results"]) {
        ASSERT_EQ(d["guaranteed_vout"].size(), 2u);
        EXPECT_GE(d["guaranteed_vout"][0].get<double>(), 3.0);
        EXPECT_LE(d["guaranteed_vout"][1].get<double>(), 3.6);
        EXPECT_GE(d["margin_volts"].get<double>(), 0.0);
        // Without --must-fit a divider beyond its package's rating may still be listed, so just
        // the type of the field is certain here.
        EXPECT_TRUE(d["fits"].is_boolean());
        EXPECT_TRUE(d["r1"]["resistors"][0]["watts"].is_number());
        EXPECT_TRUE(d["r2"]["resistors"][0]["volts"].is_number());
    }
    // Four spellings of must_fit: a JSON boolean, the text "true", the number 0 and an unknown
    // word. The reader takes strings and numbers, so the bare boolean is the one refused by type.
    const std::string input =
        "{\"package\": \"0402\", \"must_fit\": true}\n"
        "{\"vin\": 40, \"vout\": 5, \"package\": \"0402\", \"must_fit\": \"true\"}\n"
        "{\"vin\": 400, \"vout\": 5, \"package\": \"0402\", \"must_fit\": 0, \"top\": 1}\n"
        "{\"ratio\": 0.5, \"must_fit\": \"maybe\"}\n";
    const auto b = cli({"divide", "--batch", "--ratio", "0.25"}, input);
    EXPECT_EQ(b.status, 1);
    const auto lines = lines_of(b.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["error"], "\"must_fit\" must be a string or a number");
    // Needed before the loop below, which would pass without checking anything on an empty list.
    ASSERT_FALSE(lines[1]["results"].empty()) << lines[1];
    for (const auto& d : lines[1]["results"]) EXPECT_TRUE(d["fits"].get<bool>());
    // The number 0 switches the filter off: the overloaded divider is returned and flagged instead
    // of being dropped.
    EXPECT_FALSE(lines[2]["results"][0]["fits"].get<bool>());
    // A value of the right type but with a bad text is reported under the option's spelling, not
    // the key's.
    EXPECT_EQ(lines[3]["error"], "--must-fit must be true or false, not \"maybe\"");
}

TEST(Divide, Help)
{
    const auto top = cli({"--help"});
    EXPECT_NE(top.out.find("ohmweave-cli divide"), std::string::npos);
    const auto o = cli({"divide", "--help"});
    EXPECT_EQ(o.status, 0);
    // "--min " and "--max " carry a trailing blank so that --min-total and --max-total cannot
    // satisfy them. The last two entries are sample voltage spellings that the help must show.
    for (const char* option : {"--ratio", "--vin", "--vref", "--vout", "--series", "--stock", "--min ", "--max ",
                               "--exclude", "--parts-per-leg", "--total", "--min-total", "--max-total", "--tolerance",
                               "--top", "--json", "--batch", "3V3", "500mV"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

}  // namespace
