// ohmweave-cli share end to end: every test runs the real executable.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using nlohmann::json;
using namespace ohmweave::testing;

// Runs the share command on small target files and checks its exit status, messages, JSON and
// text. The design and stock files are written once, as namespace-level constants, and the tests
// pass their paths on the command line or feed targets through standard input with "-". Refusals
// are table-driven, each row giving arguments, a status and the first line of the error output.
// The remaining tests look at successful and partly successful runs, where the chosen values, the
// networks built from them and the totals have to agree with each other.
const std::string kDesign = temp_file("design",
                                      "# a small board\n"
                                      "led_a 1k\n"
                                      "led_b 2k2 \xc2\xb1"
                                      "0.5\n"
                                      "odd   3k2\n"
                                      "adc   vin 12V vout 6 \xc2\xb1"
                                      "2%\n");
// 3k3 costs a fee; 1k may be used once in one network or divider.
const std::string kStock = temp_file("drawer", "1k x1 basic\n2k2\n3k3 extended $3\n10k\n");

class ShareRefuses : public testing::TestWithParam<Refused> {};

TEST_P(ShareRefuses, WithAMessageAndStatus)
{
    std::vector<std::string> args = {"share"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto o = cli(args);
    EXPECT_EQ(o.status, GetParam().status) << o.err;
    // Only the first line is compared, so more text may follow it. Without a newline, find gives
    // npos and substr keeps the whole output.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), GetParam().first_line);
    // A refused run must leave standard output empty, so that a caller reading it never gets half
    // an answer.
    EXPECT_EQ(o.out, "");
}

const std::string kDuplicate = temp_file("duplicate", "a 1k\n\nb 2k\na 3k\n");
const std::string kBadLine = temp_file("badline", "a 1k\nb ratio 1.5\n");
// A file of comments alone is readable but holds no target, which is refused differently from a
// file that cannot be opened.
const std::string kNoTargets = temp_file("notargets", "# nothing yet\n");
const std::string kEmptyStock = temp_file("emptystock", "# nothing in this drawer\n");

// Bad arguments and bad target files end with status 2. The empty stock ends with 1: its arguments
// and targets are accepted, but there are no values to choose from.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ShareRefuses,
    testing::Values(
        Refused{{}, 2, "ohmweave-cli: missing FILE (the targets, or - for standard input)"},
        Refused{{kDesign, "extra"}, 2, "ohmweave-cli: unexpected \"extra\" (give one target file)"},
        Refused{{kDesign, "--batch"}, 2, "ohmweave-cli: unknown option '--batch'"},
        Refused{{kDuplicate}, 2, "ohmweave-cli: " + kDuplicate + ":4: the name \"a\" is already used on line 1"},
        Refused{{kBadLine},
                2,
                "ohmweave-cli: " + kBadLine + ":2: the ratio must lie strictly between 0 and 1, not \"1.5\""},
        Refused{{kNoTargets}, 2, "ohmweave-cli: " + kNoTargets + ": no targets"},
        Refused{{"/nonexistent/t.txt"}, 2, "ohmweave-cli: /nonexistent/t.txt: cannot open the target file"},
        Refused{{kDesign, "--parts", "4"}, 2, "ohmweave-cli: --parts must be a whole number from 1 to 3, not \"4\""},
        Refused{{kDesign, "--max-error", "0"},
                2,
                "ohmweave-cli: --max-error must be a number above 0 and at most 100 %, not \"0\""},
        Refused{{kDesign, "--time-limit", "soon"},
                2,
                "ohmweave-cli: --time-limit must be a number above 0 and at most 86400 s, not \"soon\""},
        Refused{{kDesign, "--min-total", "1M", "--max-total", "1k"},
                2,
                "ohmweave-cli: --min-total 1 M\u03a9 is above --max-total 1 k\u03a9"},
        Refused{{kDesign, "--stock", kEmptyStock},
                1,
                "ohmweave-cli: no candidate values in stock " + kEmptyStock + ", 1 \u03a9 \u2026 10 M\u03a9"}));

TEST(Share, JsonListsEachValueOnceAndEveryTarget)
{
    const auto o = cli({"share", kDesign, "--stock", kStock, "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    // This json type sorts its keys, so it serves for lookups by name, while the ordered parse
    // below keeps the order in which the program wrote them.
    const auto j = json::parse(o.out);
    // Each value's keys in their documented order.
    // Kept in a variable: a range-for over a member of a temporary would
    // walk freed memory.
    const auto ordered = nlohmann::ordered_json::parse(o.out);
    for (const auto& v : ordered["values"]) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : v.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"exact", "ohms", "text", "rkm", "bands", "fee"}));
    }
    std::vector<std::string> exact;
    double fees = 0;
    for (const auto& v : j["values"]) {
        exact.push_back(v["exact"]);
        fees += v["fee"].get<double>();
    }
    // The totals are recomputed from the listed values, so a summary that drifts from its own list
    // fails even if both look plausible.
    EXPECT_EQ(j["distinct"], exact.size());
    EXPECT_EQ(j["fees"], fees);
    EXPECT_TRUE(j["optimal"].get<bool>());
    ASSERT_EQ(j["targets"].size(), 4u);
    EXPECT_EQ(j["targets"][0]["name"], "led_a");
    EXPECT_EQ(j["targets"][2]["name"], "odd");
    int resistors = 0;
    for (const auto& t : j["targets"]) {
        const bool divider = t.contains("divider");
        // A divider contributes two networks and a plain target one, so the loop below can treat
        // both alike. Binding the temporary vector to a const reference keeps it alive to the end
        // of this pass.
        const auto& networks =
            divider ? std::vector<json>{t["divider"]["r1"], t["divider"]["r2"]} : std::vector<json>{t["network"]};
        for (const auto& n : networks) {
            resistors += n["parts"].get<int>();
            // Every resistor used must be among the listed values; otherwise the list would not be
            // enough to build the board.
            for (const auto& r : n["resistors"])
                EXPECT_NE(std::find(exact.begin(), exact.end(), r["exact"]), exact.end()) << t;
        }
    }
    EXPECT_EQ(j["resistors"], resistors);
    // 1k and 2k2 are needed anyway: 3k2 is 1k + 2k2 (where 3k3 would cost
    // $3), and the divider from 12 V to 6 V takes 2k2 twice, since 1k may be
    // used only once in it.
    EXPECT_EQ(exact, (std::vector<std::string>{"1000", "2200"}));
    EXPECT_EQ(j["fees"], 0);
    // One resistor each for led_a and led_b, two for odd and two for adc: 1 + 1 + 2 + 2 = 6.
    EXPECT_EQ(j["resistors"], 6);
    EXPECT_EQ(j["targets"][2]["network"]["network"], "R1+R2");
    const auto& adc = j["targets"][3]["divider"];
    EXPECT_EQ(adc["r1"]["resistors"][0]["exact"], "2200");
    EXPECT_EQ(adc["r2"]["resistors"][0]["exact"], "2200");
    // With equal legs the output is 12 V × 2200 / (2200 + 2200) = 6 V, exactly the target.
    EXPECT_EQ(adc["vout"], 6);
}

TEST(Share, NamesATargetNothingMeetsAndShowsTheRest)
{
    // With one part per network, b needs a single value from 3196.8 to 3203.2 ohms. The literal is
    // split after the ± sign because a hex escape takes in all hex digits that follow, here the 0
    // of "0.1".
    const auto o = cli({"share", "-", "--parts", "1"},
                       "a 1k\nb 3k2 \xc2\xb1"
                       "0.1\nc ratio 0.5\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "ohmweave-cli: nothing meets b\n");
    // The unmet b still counts as a target but adds no resistor: a takes one and c two, all of 1
    // kΩ, giving three resistors and one distinct value.
    EXPECT_NE(o.out.find("3 targets: 1 distinct value, fees $0, 3 resistors, proven optimal\n"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("\n  b   3.2 k\u03a9 \u00b10.1 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("no network meets it\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("R1 = 1 k\u03a9, R2 = 1 k\u03a9\n"), std::string::npos) << o.out;
    const auto j = cli({"share", "-", "--parts", "1", "--json"},
                       "a 1k\nb 3k2 \xc2\xb1"
                       "0.1\n");
    EXPECT_EQ(j.status, 1);
    // In JSON the unmet target keeps its place in the list, with null for its network.
    EXPECT_TRUE(json::parse(j.out)["targets"][1]["network"].is_null());
}

TEST(Share, TextShowsValuesWithFeesThenTargets)
{
    const auto o = cli({"share", kDesign, "--stock", kStock});
    ASSERT_EQ(o.status, 0) << o.err;
    // The match spans the heading and the first row, so it fixes the column spacing and puts the
    // free 1 kΩ value first.
    EXPECT_NE(o.out.find("Values\n  $0      1 k\u03a9       1K0"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nTargets\n  led_a  1 k\u03a9 \u00b11 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  adc    Vin 12 V, Vout 6 V \u00b12 %"), std::string::npos) << o.out;
}

TEST(Share, HelpDescribesTheFile)
{
    const auto o = cli({"share", "--help"});
    EXPECT_EQ(o.status, 0);
    // rfind with position 0 can match only at the start, so this requires the help to begin with
    // the usage line.
    EXPECT_EQ(o.out.rfind("Usage: ohmweave-cli share FILE|- [options]\n", 0), 0u);
    EXPECT_NE(o.out.find("NAME vref V vout V [\u00b1PCT]"), std::string::npos);
}

}  // namespace
