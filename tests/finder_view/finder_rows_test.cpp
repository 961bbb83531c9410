// What the Finder window shows, without a window: field errors, the wiring
// drawings, the colour code both ways, and the table as text.

#include "finder_view/finder_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "finder/candidates.hpp"
#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

// Form texts go through a viewer's view, which answers with either a FieldError or a finished
// view, and the tests unpack the alternative they expect. The error suites feed one faulty form
// per case and compare field and message, with small builders filling in the texts a case leaves
// alone. The view tests compare rows and candidate values with a search or series computed
// separately beside them. The remaining tests call the free functions for exclusion lists, wiring
// shapes, band reading, marking and table export directly, so each stands alone.
struct NetworkErrorCase {
    const char* name;
    NetworkForm form;
    Field field;
    const char* message;
};

// The texts a case does not name stay at values that read well, so the refusal can come only from
// what the case changed. Arguments are positional: to reach exclude, a case must also spell out
// series, min, max and an empty stock path.
NetworkForm network_form(std::string target, std::string series = "E24", std::string min = "1", std::string max = "10M",
                         std::string stock = "", std::string exclude = "")
{
    NetworkForm f;
    f.target = std::move(target);
    f.candidates.series = std::move(series);
    f.candidates.min = std::move(min);
    f.candidates.max = std::move(max);
    f.candidates.stock = std::move(stock);
    f.candidates.exclude = std::move(exclude);
    return f;
}

class NetworkFormErrors : public ::testing::TestWithParam<NetworkErrorCase> {};

TEST_P(NetworkFormErrors, NameTheFieldAndSayWhy)
{
    NetworkViewer viewer;
    const auto answer = viewer.view(GetParam().form);
    const auto* e = std::get_if<FieldError>(&answer);
    // The assertion must be the fatal kind: it leaves the test when the viewer gave a view, and
    // the next two lines would otherwise read through a null pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->field, GetParam().field);
    EXPECT_EQ(e->message, GetParam().message);
}

// An empty set of candidates is reported on Min. The range 1.11k to 1.19k falls between the E24
// neighbours 1.1k and 1.2k, and 4k7 to 5k1 holds just those two values, both of them excluded. In
// the case "4k7; 4x7" the message quotes the one bad item, because the list is split before its
// values are read.
INSTANTIATE_TEST_SUITE_P(
    Fields, NetworkFormErrors,
    ::testing::Values(
        NetworkErrorCase{"target", network_form("4x7"), Field::Target,
                         "\"4x7\" is not a resistance: an unknown letter between the digits"},
        NetworkErrorCase{"empty_target", network_form(""), Field::Target, "\"\" is not a resistance: empty"},
        NetworkErrorCase{"min", network_form("4k7", "E24", "-1"), Field::Min,
                         "\"-1\" is not a resistance: a sign in front"},
        NetworkErrorCase{"min_above_max", network_form("4k7", "E24", "10k", "1k"), Field::Max,
                         "min 10 k\xce\xa9 is above max 1 k\xce\xa9"},
        NetworkErrorCase{"empty_range", network_form("4k7", "E24", "1.11k", "1.19k"), Field::Min,
                         "no candidate values in E24, 1.11 k\xce\xa9 \xe2\x80\xa6 1.19 k\xce\xa9"},
        NetworkErrorCase{"stock", network_form("4k7", "E24", "1", "10M", "/nonexistent/parts.txt"), Field::Stock,
                         "/nonexistent/parts.txt: cannot open the stock file"},
        NetworkErrorCase{"exclude", network_form("4k7", "E24", "1", "10M", "", "4k7; 4x7"), Field::Exclude,
                         "\"4x7\" is not a resistance: an unknown letter between the digits"},
        // A comma is a decimal point, not a separator: "4k7, 10k" is one bad text.
        NetworkErrorCase{"exclude_comma", network_form("4k7", "E24", "1", "10M", "", "4k7, 10k"), Field::Exclude,
                         "\"4k7, 10k\" is not a resistance: stray text after the letter code"},
        NetworkErrorCase{"everything_excluded", network_form("4k7", "E24", "4k7", "5k1", "", "4k7;5k1"), Field::Min,
                         "no candidate values in E24, 4.7 k\xce\xa9 \xe2\x80\xa6 5.1 k\xce\xa9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Series and stock keep the form's own defaults. The expected message of range_below_window relies
// on that default series being E24.
CandidateForm candidate_form(std::string min, std::string max, std::string exclude = "")
{
    CandidateForm c;
    c.min = std::move(min);
    c.max = std::move(max);
    c.exclude = std::move(exclude);
    return c;
}

struct DividerErrorCase {
    const char* name;
    DividerForm::Way way;
    const char *ratio, *vin, *vref, *vout;
    Field field;
    const char* message;
    // Kept last and given an initializer so that the cases about the ratio can leave it out and
    // get the form's default candidates.
    CandidateForm candidates = {};
};

class DividerFormErrors : public ::testing::TestWithParam<DividerErrorCase> {};

// All four ratio texts are copied whatever the way is, and a case leaves those of the other ways
// empty. A Vin and Vout case therefore also shows that an empty ratio text is not refused when
// another way is chosen.
TEST_P(DividerFormErrors, NameTheFieldAndSayWhy)
{
    const auto& c = GetParam();
    DividerForm f;
    f.way = c.way;
    f.ratio = c.ratio;
    f.vin = c.vin;
    f.vref = c.vref;
    f.vout = c.vout;
    f.candidates = c.candidates;
    DividerViewer viewer;
    const auto answer = viewer.view(f);
    const auto* e = std::get_if<FieldError>(&answer);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->field, c.field);
    EXPECT_EQ(e->message, c.message);
}

using Way = DividerForm::Way;
INSTANTIATE_TEST_SUITE_P(
    Fields, DividerFormErrors,
    ::testing::Values(
        DividerErrorCase{"ratio_text", Way::Ratio, "half", "", "", "", Field::Ratio, "\"half\" is not a ratio"},
        DividerErrorCase{"ratio_one", Way::Ratio, "1", "", "", "", Field::Ratio,
                         "ratio must lie strictly between 0 and 1, not \"1\""},
        DividerErrorCase{"vin_text", Way::VinVout, "", "12x", "", "5", Field::Vin, "\"12x\" is not a voltage"},
        DividerErrorCase{"vout_above_vin", Way::VinVout, "", "3V3", "", "5", Field::Vout,
                         "Vout 5 V must be below Vin 3.3 V"},
        DividerErrorCase{"vref_above_vout", Way::VrefVout, "", "", "1.25", "1", Field::Vout,
                         "Vref 1.25 V must be below Vout 1 V"},
        DividerErrorCase{"min", Way::Ratio, "0.5", "", "", "", Field::Min,
                         "\"1x\" is not a resistance: an unknown prefix or unit", candidate_form("1x", "10M")},
        DividerErrorCase{"min_above_max", Way::Ratio, "0.5", "", "", "", Field::Max,
                         "min 1 k\xce\xa9 is above max 100 \xce\xa9", candidate_form("1k", "100")},
        DividerErrorCase{"exclude", Way::Ratio, "0.5", "", "", "", Field::Exclude,
                         "\"\xce\xa9\" is not a resistance: no number", candidate_form("1", "10M", "1k;\xce\xa9")},
        // The range leaves no pair whose total reaches the 1 kΩ … 1 MΩ window.
        DividerErrorCase{"range_below_window", Way::Ratio, "0.5", "", "", "", Field::MaxTotal,
                         "no divider of E24, 1 \xce\xa9 \xe2\x80\xa6 100 \xce\xa9 "
                         "has a total R1 + R2 within 1 k\xce\xa9 \xe2\x80\xa6 1 M\xce\xa9",
                         candidate_form("1", "100")}),
    [](const auto& info) { return std::string(info.param.name); });

// A finder built here over the same E96 range acts as the reference, and the view must match it
// row by row. The form sets no part count, so its default has to agree with the 3 passed to the
// reference search.
TEST(NetworkView, RowsAreTheSearchsOwnInItsOrder)
{
    NetworkViewer viewer;
    auto form = network_form("4k7", "E96");
    form.top = 25;
    const auto answer = viewer.view(form);
    const auto& v = std::get<NetworkView>(answer);
    NetworkFinder reference(series_values(Series::E96, 1, 10000000));
    const auto found = reference.find(4700, 3, 25);
    ASSERT_EQ(v.table.rows.size(), found.results.size());
    for (std::size_t r = 0; r < found.results.size(); ++r) {
        const auto& net = found.results[r].network;
        const auto& row = v.table.rows[r];
        EXPECT_EQ(row[0].text, topology_name(net.topology));
        ASSERT_EQ(row[1].parts.size(), std::size_t(part_count(net.topology)));
        for (int i = 0; i < part_count(net.topology); ++i) {
            // A network holds indices into its finder's value list, not resistances, so each one
            // is looked up in the reference finder's values before its codes are worked out.
            const Exact& ohms = reference.values()[net.index[std::size_t(i)]];
            EXPECT_EQ(row[1].parts[std::size_t(i)].rkm, rkm_code(ohms, 3));
            EXPECT_EQ(row[1].parts[std::size_t(i)].bands, *colour_bands(ohms, 3, 1));
        }
    }
    // There is one best line for each part count from 1 to 3. For one part, 4.75 is 0.05 above
    // 4.7, and 0.05 / 4.7 gives +1.064 %; the E96 value below, 4.64, would be off by 1.277 %.
    ASSERT_EQ(v.best.size(), 3u);
    // The first E96 value of 4.7 kΩ's neighbourhood: 4.75 kΩ, +1.064 %.
    EXPECT_EQ(v.best[0], "1 part:  R1  4.75 k\xce\xa9  = 4.75 k\xce\xa9  +1.064 %");
}

// A form always shows a series; a stock path chooses the stock file, and the
// series is not read (a bad one included).
TEST(NetworkForm, AStockPathChoosesTheStockOverTheSeries)
{
    const std::string path = ::testing::TempDir() + "finder_rows_test_stock.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the viewer opens it.
    std::ofstream(path) << "1k\n2k2\n4k7\n";
    NetworkViewer viewer;
    const auto answer = viewer.view(network_form("3k2", "E7", "1", "10M", path));
    const auto* v = std::get_if<NetworkView>(&answer);
    // The streamed operand is evaluated only when the assertion fails. On success the answer holds
    // a view, and getting a FieldError from it would throw.
    ASSERT_NE(v, nullptr) << std::get<FieldError>(answer).message;
    EXPECT_EQ(v->values, (std::vector<Exact>{1000, 2200, 4700}));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the summary free.
    EXPECT_EQ(v->summary.rfind("Target 3.2 k\xce\xa9, stock " + path, 0), 0u) << v->summary;
}

// Blanks around an item are trimmed, while those inside it stay, as in "4.7 kΩ". The comma in
// "0,47" is left for the value reader as a decimal point.
TEST(ExcludeItems, SemicolonsPartTheValuesAndEmptyItemsAreDropped)
{
    EXPECT_EQ(exclude_items(" 4k7; 0,47 ;;4.7 k\xce\xa9 ;\t;"),
              (std::vector<std::string>{"4k7", "0,47", "4.7 k\xce\xa9"}));
    EXPECT_TRUE(exclude_items("  ").empty());
}

// The excluded values, and only they, leave the candidates of both searches:
// spellings of one value each remove it, and a value outside the set changes nothing.
TEST(Exclude, LeavesExactlyTheListedValuesOut)
{
    // Both ends count, so this is 25 values: the 24 of the decade and 10 kΩ. Two are erased below,
    // as "4k7" and "4700" name one value and 4.75 kΩ is not in E24.
    auto all = series_values(Series::E24, 1000, 10000);
    NetworkViewer networks;
    auto form = network_form("4k7", "E24", "1k", "10k", "", "4k7; 4700 ; 10000; 4k75");
    const auto answer = networks.view(form);
    const auto& v = std::get<NetworkView>(answer);
    std::erase(all, Exact(4700));
    std::erase(all, Exact(10000));
    EXPECT_EQ(v.values, all);
    // Left in, 4.7 kΩ alone would hit the target exactly, so a first row starting with it would
    // show that the exclusion had not reached the search.
    EXPECT_NE(v.table.rows.at(0)[1].text.rfind("4K7", 0), 0u) << v.table.rows[0][1].text;

    DividerForm d;
    d.ratio = "0.5";
    d.candidates = candidate_form("1k", "10k", "4k7;10k");
    DividerViewer dividers;
    const auto divided = dividers.view(d);
    const auto& dv = std::get<DividerView>(divided);
    EXPECT_EQ(dv.values, all);
    for (const auto& row : dv.table.rows)
        for (int leg : {0, 1})
            for (const auto& part : row[std::size_t(leg)].parts) EXPECT_NE(part.rkm, "4K7");
}

TEST(Wiring, EveryTopologyDrawsItsPartsOnceAndFitsItsGrid)
{
    for (int t = 1; t <= kTopologyCount; ++t) {
        const auto topology = Topology(t);
        const Drawing d = wiring(topology);
        // A multiset keeps duplicates, so a part drawn twice fails the comparison below just as a
        // missing one does.
        std::multiset<int> parts;
        for (const auto& s : d.shapes) {
            if (s.kind == Shape::Kind::Resistor) parts.insert(s.part);
            for (double x : {s.x1, s.x2}) EXPECT_TRUE(x >= 0 && x <= d.width) << topology_name(topology);
            for (double y : {s.y1, s.y2}) EXPECT_TRUE(y >= 0 && y <= d.height) << topology_name(topology);
        }
        std::multiset<int> expected;
        for (int i = 0; i < part_count(topology); ++i) expected.insert(i);
        EXPECT_EQ(parts, expected) << topology_name(topology);
    }
}

// Every end of a shape meets another shape (an end, or a point of a bus), except
// the two terminals at the drawing's left and right edges: no part is left floating.
TEST(Wiring, EveryEndIsConnected)
{
    for (int t = 1; t <= kTopologyCount; ++t) {
        const Drawing d = wiring(Topology(t));
        // Coordinates are compared with exact equality, so a drawing has to give the very same
        // numbers to ends that meet. A vertical wire also counts along its whole length, as a bus
        // that others may join midway; a horizontal wire or a resistor connects at its ends alone.
        // The shape itself is skipped, or every end would touch itself.
        const auto touches = [&d](std::size_t self, double x, double y) {
            for (std::size_t i = 0; i < d.shapes.size(); ++i) {
                if (i == self) continue;
                const auto& s = d.shapes[i];
                if ((s.x1 == x && s.y1 == y) || (s.x2 == x && s.y2 == y)) return true;
                if (s.kind == Shape::Kind::Wire && s.x1 == s.x2 && s.x1 == x && std::min(s.y1, s.y2) <= y &&
                    y <= std::max(s.y1, s.y2))
                    return true;
            }
            return false;
        };
        int terminals = 0;
        for (std::size_t i = 0; i < d.shapes.size(); ++i) {
            const auto& s = d.shapes[i];
            for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                if (x == 0 || x == d.width) {
                    ++terminals;
                    continue;
                }
                EXPECT_TRUE(touches(i, x, y)) << topology_name(Topology(t)) << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(terminals, 2) << topology_name(Topology(t));
    }
}

class BandRoundTrip : public ::testing::TestWithParam<Series> {};

TEST_P(BandRoundTrip, EveryValueOfADecadeReadsBackFromItsBands)
{
    const Series s = GetParam();
    // The upper end of 9999 keeps out 10 kΩ, which already belongs to the next decade.
    for (const auto& ohms : series_values(s, 1000, Exact(9999))) {
        const auto marked = value_marking(value_text(ohms), s, "");
        const auto& m = std::get<ValueMarking>(marked);
        const auto read = read_bands(m.mark.bands);
        ASSERT_TRUE(read.has_value()) << value_text(ohms);
        EXPECT_EQ(read->ohms, ohms);
        EXPECT_EQ(read->tolerance_percent, default_tolerance(s));
        EXPECT_EQ(read->standard.rfind("standard: ", 0), 0u) << read->standard;
    }
}

INSTANTIATE_TEST_SUITE_P(Series, BandRoundTrip, ::testing::Values(Series::E24, Series::E96),
                         [](const auto& info) { return series_name(info.param); });

// Yellow, blue, yellow give 464, and the first brown multiplies by 10: 4640 Ω, with the last brown
// as 1 %. With four bands, brown, white, red is 19 times 100, or 1900 Ω. That value ties twice:
// between 1.8 and 2 in E24, and between 1.89 and 1.91 in E192.
TEST(Bands, ReadValueToleranceAndNearestStandards)
{
    const auto r = read_bands({"yellow", "blue", "yellow", "brown", "brown"});
    ASSERT_TRUE(r);
    // The literal is split because a hex escape takes every hex digit after it, so the 1 would
    // otherwise become part of the escape.
    EXPECT_EQ(r->text,
              "4.64 k\xce\xa9 \xc2\xb1"
              "1 %");
    const auto odd = read_bands({"brown", "white", "green", "brown", "brown"});  // 1.95 kΩ: in no series
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->standard, "not a standard value; nearest E24 2 k\xce\xa9, E96 1.96 k\xce\xa9, E192 1.96 k\xce\xa9");
    // Halfway between two values (1.9 kΩ: 1.8 or 2 in E24), the lower is named.
    EXPECT_EQ(read_bands({"brown", "white", "red", "gold"})->standard,
              "not a standard value; nearest E24 1.8 k\xce\xa9, E96 1.91 k\xce\xa9, E192 1.89 k\xce\xa9");
    EXPECT_FALSE(read_bands({"gold", "black", "red", "gold"}));   // gold is no digit
    EXPECT_FALSE(read_bands({"black", "black", "red", "gold"}));  // zero
    EXPECT_FALSE(read_bands({"brown", "black", "red"}));
}

TEST(ValueMarking, TypedValueGivesCodes)
{
    const auto m = std::get<ValueMarking>(value_marking("4k64", Series::E96, ""));
    EXPECT_EQ(m.mark.rkm, "4K64");
    // In EIA-96, code 65 stands for 464 and the letter B for a factor of 10, which gives 4640 Ω.
    EXPECT_EQ(m.mark.eia96, "65B");
    EXPECT_EQ(m.mark.bands, (std::vector<std::string>{"yellow", "blue", "yellow", "brown", "brown"}));
    const auto bad = std::get<FieldError>(value_marking("4x7", Series::E24, ""));
    EXPECT_EQ(bad.field, Field::Value);
    EXPECT_EQ(bad.message, "\"4x7\" is not a resistance: an unknown letter between the digits");
}

// Tabbed text takes the listed rows, with the headers if the flag is set, and does not quote. Row
// 7 does not exist and is passed over. CSV takes the whole table with its headers, ends lines with
// CR LF, and wraps a cell holding a comma or quote in quotes, doubling the quotes inside it.
TEST(TableText, CopiesChosenRowsAndQuotesCsv)
{
    Table t;
    t.headers = {"A", "B"};
    t.rows = {{Cell{"1", {}, {}}, Cell{"x, \"y\"", {}, {}}}, {Cell{"2", {}, {}}, Cell{"z", {}, {}}}};
    EXPECT_EQ(table_text(t, {1}, false), "2\tz\n");
    EXPECT_EQ(table_text(t, {0, 1, 7}, true), "A\tB\n1\tx, \"y\"\n2\tz\n");
    EXPECT_EQ(table_csv(t), "A,B\r\n1,\"x, \"\"y\"\"\"\r\n2,z\r\n");
}

}  // namespace
}  // namespace ohmweave::finder
