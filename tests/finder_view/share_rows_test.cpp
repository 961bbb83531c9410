// A shared design without a window: the target lines as typed (a refusal
// names its line), the form read into a request (a refusal names its field),
// and the texts and tables of a solved design, down to the CSV.

#include "finder_view/share_rows.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace ohmweave::finder {
namespace {

const std::string kOhm = "\xce\xa9";
const std::string kPlusMinus = "\xc2\xb1";

// The expected line counts from 1; 0 stands for a refusal of the whole text, whose message then
// has no line prefix.
struct LineCase {
    const char* name;
    std::string text;
    std::size_t line;
    std::string message;
};

class TargetsTextRefusals : public testing::TestWithParam<LineCase> {};

TEST_P(TargetsTextRefusals, NameTheLineAndSayWhy)
{
    const auto answer = read_targets_text(GetParam().text);
    // get_if gives null when the text was accepted, so the assertion has to stop the test before
    // refusal is dereferenced.
    const auto* refusal = std::get_if<TargetsRefusal>(&answer);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->line, GetParam().line);
    EXPECT_EQ(refusal->message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TargetsTextRefusals,
    testing::Values(
        // Comments and blank lines count as lines.
        LineCase{"value", "a 1k\n# note\n\nb 4x7\n", 4,
                 "line 4: \"4x7\" is not a resistance: an unknown letter between the digits"},
        LineCase{"duplicate", "a 1k\nb 2k\na 3k", 3, "line 3: the name \"a\" is already used on line 1"},
        LineCase{"limit", "a 1k " + kPlusMinus + "0\n", 1,
                 "line 1: the limit must lie above 0 and at most 100 %, not \"" + kPlusMinus + "0\""},
        LineCase{"long", "a 1k\nb " + std::string(300, '1') + "\n", 2, "line 2: line longer than 200 bytes"},
        LineCase{"nothing", "# nothing yet\n\n", 0, "no targets"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetsText, GoodLinesKeepTheirNumbers)
{
    const auto answer = read_targets_text("a 1k\n\n# a comment\nb ratio 0.25 " + kPlusMinus + "2\n");
    const auto* targets = std::get_if<std::vector<ShareTarget>>(&answer);
    ASSERT_NE(targets, nullptr);
    ASSERT_EQ(targets->size(), 2u);
    EXPECT_EQ((*targets)[1].name, "b");
    EXPECT_EQ((*targets)[1].line, 4u);
    EXPECT_TRUE((*targets)[1].divider);
    EXPECT_EQ((*targets)[1].limit_percent, Exact(2));
}

// Each text of the form reaches its own field: a bad one is refused under that field's name.
struct FormCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*spoil)(ShareForm&);
    Field field;
    std::string message;
};

class ShareFormRefusals : public testing::TestWithParam<FormCase> {};

TEST_P(ShareFormRefusals, NameTheField)
{
    // Starts from the form's defaults and spoils one text, so the refusal can only come from that
    // field as long as the defaults themselves are accepted.
    ShareForm form;
    GetParam().spoil(form);
    const auto answer = read_share_request(field_texts(form));
    const auto* e = std::get_if<FieldError>(&answer);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->field, GetParam().field);
    EXPECT_EQ(e->message, GetParam().message);
}

// A conflict between two fields still needs one owner: 500 is a good resistance, but it lies below
// the default min total of 1 k, and the refusal goes to max total. In the exclude list the first
// entry is good, which shows that the later ones are checked too.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShareFormRefusals,
    testing::Values(FormCase{"max_error", [](ShareForm& f) { f.max_error = "0"; }, Field::MaxError,
                             "max error must be a number above 0 and at most 100 %, not \"0\""},
                    FormCase{"time_limit", [](ShareForm& f) { f.time_limit = "soon"; }, Field::TimeLimit,
                             "time limit must be a number above 0 and at most 86400 s, not \"soon\""},
                    FormCase{"min_total", [](ShareForm& f) { f.min_total = "k"; }, Field::MinTotal,
                             "\"k\" is not a resistance: no number"},
                    FormCase{"max_total", [](ShareForm& f) { f.max_total = "500"; }, Field::MaxTotal,
                             "min total 1 k" + kOhm + " is above max total 500 " + kOhm},
                    FormCase{"exclude", [](ShareForm& f) { f.candidates.exclude = "1k; 4x7"; }, Field::Exclude,
                             "\"4x7\" is not a resistance: an unknown letter between the digits"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareForm, GivesItsOptionsAndCandidates)
{
    ShareForm form;
    form.parts = 7;  // kept within 1 … 3
    form.parts_per_leg = 2;
    form.min_total = "2k";
    form.max_total = "20k";
    form.max_error = "0.5";
    form.time_limit = "2.5";
    form.candidates.series = "E12";
    form.candidates.max = "100";
    const auto answer = read_share_request(field_texts(form));
    const auto* r = std::get_if<ShareRequest>(&answer);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->options.parts, 3);
    EXPECT_EQ(r->options.parts_per_leg, 2);
    EXPECT_EQ(r->options.min_total, Exact(2000));
    EXPECT_EQ(r->options.max_total, Exact(20000));
    EXPECT_EQ(r->options.max_error_percent, Exact(1, 2));
    // 2.5 has an exact binary form, so comparing the doubles for equality is sound here.
    EXPECT_EQ(r->options.time_limit_seconds, 2.5);
    // Two decades of twelve values make 24, and the upper end, 100 itself, is the 25th.
    EXPECT_EQ(r->candidates.candidates.values.size(), 25u);  // E12 from 1 Ω to 100 Ω
}

// 1k may be used once in a network or divider; 3k3 costs a fee and is not needed.
class SolvedDesign : public testing::Test {
protected:
    // Takes the whole path from texts to solution: stock file, form, request, targets, then share.
    // A failed assertion here keeps the test body from running on half-filled members.
    void SetUp() override
    {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the request below is read.
        std::ofstream(stock) << "1k x1\n2k2\n3k3 $3\n";
        ShareForm form;
        form.candidates.stock = stock;
        auto request = read_share_request(field_texts(form));
        // The message after the assertion is evaluated only on failure; on success
        // std::get<FieldError> would throw, because the variant then holds a ShareRequest.
        ASSERT_TRUE(std::holds_alternative<ShareRequest>(request)) << std::get<FieldError>(request).message;
        r = std::get<ShareRequest>(std::move(request));
        // A name may hold a comma and a quote; nothing of two parts reaches 100 kΩ.
        auto read = read_targets_text("a,\"x 1k\nodd 3k2\nhalf ratio 0.5\nfar 100k " + kPlusMinus + "0.1\n");
        ASSERT_TRUE(std::holds_alternative<std::vector<ShareTarget>>(read));
        targets = std::get<std::vector<ShareTarget>>(std::move(read));
        // Needs both r and targets from the steps above, as the candidates and options come from
        // the request.
        result = share(targets, r.candidates.items, r.options);
    }
    // Runs after a failed SetUp as well, so the stock file does not stay behind.
    void TearDown() override { std::remove(stock.c_str()); }

    // One file per process: ctest runs this fixture's tests at once, and a
    // shared file could be read while another test rewrites it.
    const std::string stock = ::testing::TempDir() + "share_rows_" + std::to_string(getpid()) + ".txt";
    // Filled by SetUp. GoogleTest builds a new fixture object for each test, so every test solves
    // the design again and none sees another's changes.
    ShareRequest r;
    std::vector<ShareTarget> targets;
    ShareResult result;
};

TEST_F(SolvedDesign, SummaryNamesTheTotalsAndWhatNothingMeets)
{
    const auto v = share_view(r, targets, result);
    // The five resistors are one for the first target, two for odd (1k + 2k2) and two for half
    // (2k2 over 2k2). The unmet target still counts among the four but adds no parts. Fees are $0
    // because 3k3 is not used.
    EXPECT_EQ(v.summary, "4 targets: 2 distinct values, fees $0, 5 resistors, proven optimal");
    EXPECT_EQ(v.reach, "stock " + stock + ", 1 " + kOhm + " \xe2\x80\xa6 10 M" + kOhm +
                           " (3 values), up to 2 parts a network, 1 part a divider leg");
    // Two parts of this stock reach at most 3k3 + 3k3 = 6.6 k, far below the 99.9 k that 100k with
    // a 0.1 % limit would accept.
    EXPECT_EQ(v.unmet, "nothing meets far");
    ASSERT_EQ(v.stock.size(), 1u);
    // rfind with position 0 tests only how the text begins and leaves the rest free. The $3 here
    // is what the stock would charge, not what the design spends.
    EXPECT_EQ(v.stock[0].rfind("Stock: 1 of 3 values limited in quantity; fees $3 on 1 value", 0), 0u);
}

TEST_F(SolvedDesign, ValuesShowTheirMarkingFeeAndUsers)
{
    const Table values = share_view(r, targets, result).values;
    EXPECT_EQ(values.headers, (std::vector<std::string>{"Value", "Marking", "Fee", "Used by"}));
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(values.rows[0][0].text, "1 k" + kOhm);
    ASSERT_EQ(values.rows[0][1].parts.size(), 1u);
    EXPECT_EQ(values.rows[0][1].parts[0].rkm, "1K0");
    EXPECT_EQ(values.rows[0][2].text, "$0");
    // The table cell holds the name raw, comma and quote included; quoting is left to the CSV
    // export.
    EXPECT_EQ(values.rows[0][3].text, "a,\"x, odd");
    EXPECT_EQ(values.rows[1][0].text, "2.2 k" + kOhm);
    // Users follow the order of the targets, and half is listed once although both its legs use
    // this value.
    EXPECT_EQ(values.rows[1][3].text, "odd, half");
}

TEST_F(SolvedDesign, TargetsAreRowsInTheirOrderAndExportAsQuotedCsv)
{
    const std::string k = " k" + kOhm;
    // Rows end in CR LF. A cell with a comma or quote is wrapped in quotes and its inner quotes
    // are doubled, so the name a,"x is written "a,""x". Targets typed without a limit show the
    // default 1 %. For half, two 1k parts would break the x1 limit and two 3k3 would cost a fee,
    // which leaves the 2k2 pair. The unmet row keeps its place with Value and Error empty.
    EXPECT_EQ(table_csv(share_view(r, targets, result).targets),
              "Name,Wanted,Value,Error,Network or divider\r\n"
              "\"a,\"\"x\",1" +
                  k + " " + kPlusMinus + "1 %,1" + k + ",0 %,1" + k +
                  "\r\n"
                  "odd,3.2" +
                  k + " " + kPlusMinus + "1 %,3.2" + k + ",0 %,1" + k + " + 2.2" + k +
                  "\r\n"
                  "half,ratio 0.5 " +
                  kPlusMinus + "1 %,0.5,0 %,\"R1 = 2.2" + k + ", R2 = 2.2" + k +
                  "\"\r\n"
                  "far,100" +
                  k + " " + kPlusMinus + "0.1 %,,,no network meets it\r\n");
}

}  // namespace
}  // namespace ohmweave::finder
