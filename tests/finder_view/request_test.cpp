// Reading requests from the texts of their fields: every refusal names its
// field and says why, the first bad field in the readers' order is the one
// refused, and good texts give the request with its defaults.

#include "finder_view/request.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "finder/search.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/stock_summary.hpp"

namespace ohmweave::finder {
namespace {

// Each test builds a map from fields to lists of texts and hands it to the network or the divider
// reader, which answers with either a finished request or a FieldError. The refusal suites are
// tables of such maps that end in one shared check of field, message and the nothing-found mark.
// The tests of good texts unpack the request and look at its values, and some pass it on to the
// stock summary or to a search. Tests about stock write their file first, since reading the
// request is what opens it.
const char* const kOhm = "\xce\xa9";

struct Refusal {
    const char* name;
    // A field maps to a list of texts, since some fields may be given more than once, such as
    // Exclude and Rank. A field left out of the map is not the same as one given as an empty text.
    FieldTexts texts;
    Field field;
    std::string message;
    // Set when every text reads well but the values they choose come to nothing, which sets that
    // answer apart from a bad text.
    bool nothing_found = false;
};

// Templated on the request type so that the answers of both readers go through the same check. A
// failed ASSERT here returns from this helper alone, so a caller that checks two readers in a row
// still runs its second check. The case name is streamed to tell which row failed.
template <class Request>
void expect_refused(const std::variant<Request, FieldError>& answer, const Refusal& p)
{
    const auto* e = std::get_if<FieldError>(&answer);
    ASSERT_NE(e, nullptr) << p.name;
    EXPECT_EQ(e->field, p.field);
    EXPECT_EQ(e->message, p.message);
    EXPECT_EQ(e->nothing_found, p.nothing_found);
}

// GoogleTest takes letters, digits and underscores in these names and wants them unique within a
// suite, so a new case needs a fresh name in that form.
std::string name_of(const testing::TestParamInfo<Refusal>& info)
{
    return info.param.name;
}

class NetworkRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(NetworkRefusals, NameTheFieldAndSayWhy)
{
    expect_refused(read_network_request(GetParam().texts), GetParam());
}

const std::string kUnknownSeries = "unknown series \"E7\" (E3, E6, E12, E24, E48, E96 or E192)";
const std::string kTolerances = "tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not \"3\"";

// Texts are quoted back as typed, so " 1e3" keeps its blank; a count of results takes no exponent,
// though 1e3 would lie in range. Each Exclude text is one value here, and "4k7;10k" is refused
// whole, because splitting at semicolons is the form's work. Series with stock is refused as a
// pair, so parts.txt need not exist. The range 1.11k to 1.19k reads well but holds no E24 value,
// hence the mark at the end of that case.
INSTANTIATE_TEST_SUITE_P(
    Texts, NetworkRefusals,
    testing::Values(
        Refusal{"no_target", {}, Field::Target, "missing target"},
        Refusal{"target",
                {{Field::Target, {"4x7"}}},
                Field::Target,
                "\"4x7\" is not a resistance: an unknown letter between the digits"},
        Refusal{"first_bad_field_wins",
                {{Field::Target, {"4x7"}}, {Field::Parts, {"9"}}, {Field::Min, {"x"}}},
                Field::Target,
                "\"4x7\" is not a resistance: an unknown letter between the digits"},
        Refusal{"parts",
                {{Field::Target, {"1k"}}, {Field::Parts, {"5"}}},
                Field::Parts,
                "parts must be a whole number from 1 to 4, not \"5\""},
        Refusal{"top",
                {{Field::Target, {"1k"}}, {Field::Top, {" 1e3"}}},
                Field::Top,
                "top must be a whole number from 1 to 1000, not \" 1e3\""},
        Refusal{"series_and_stock",
                {{Field::Target, {"1k"}}, {Field::Series, {"E24"}}, {Field::Stock, {"parts.txt"}}},
                Field::Stock,
                "stock and series cannot be used together"},
        Refusal{"min_above_max",
                {{Field::Target, {"1k"}}, {Field::Min, {"10k"}}, {Field::Max, {"1k"}}},
                Field::Max,
                std::string("min 10 k") + kOhm + " is above max 1 k" + kOhm},
        Refusal{"exclude",
                {{Field::Target, {"1k"}}, {Field::Exclude, {"4k7", "4k7;10k"}}},
                Field::Exclude,
                "\"4k7;10k\" is not a resistance: stray text after the letter code"},
        Refusal{"series", {{Field::Target, {"1k"}}, {Field::Series, {"E7"}}}, Field::Series, kUnknownSeries},
        Refusal{"stock",
                {{Field::Target, {"1k"}}, {Field::Stock, {"/nonexistent/parts.txt"}}},
                Field::Stock,
                "/nonexistent/parts.txt: cannot open the stock file"},
        Refusal{"tolerance", {{Field::Target, {"1k"}}, {Field::Tolerance, {"3"}}}, Field::Tolerance, kTolerances},
        Refusal{"tolerance_empty",
                {{Field::Target, {"1k"}}, {Field::Tolerance, {""}}},
                Field::Tolerance,
                "tolerance must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not \"\""},
        Refusal{"no_candidate_values",
                {{Field::Target, {"1k"}}, {Field::Min, {"1.11k"}}, {Field::Max, {"1.19k"}}},
                Field::Min,
                std::string("no candidate values in E24, 1.11 k") + kOhm + " \xe2\x80\xa6 1.19 k" + kOhm,
                true}),
    name_of);

class DividerRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(DividerRefusals, NameTheFieldAndSayWhy)
{
    expect_refused(read_divider_request(GetParam().texts), GetParam());
}

// This refusal points at Ratio even when no ratio was typed, as with Vin and Vref together, since
// the clash is about how the ratio is given.
const std::string kOneWay = "give the ratio one way only: ratio, Vin with Vout, or Vref with Vout";

// Vin or Vref alone is refused at Vout, the field that has to be filled in. A text that is no
// number and a number out of range get different messages: "half" is not a ratio, while "-0.5" is
// one outside the limits. Equal voltages are refused as well, since 5 V out of 5 V, or 0.8 V
// against 800mV, would make the ratio 1, which a typed ratio may not be either.
INSTANTIATE_TEST_SUITE_P(
    Texts, DividerRefusals,
    testing::Values(
        Refusal{"no_ratio", {}, Field::Ratio, "give the ratio: ratio X, Vin V Vout V, or Vref V Vout V"},
        Refusal{"vout_alone", {{Field::Vout, {"5"}}}, Field::Vout, "Vout needs Vin or Vref"},
        Refusal{"vin_alone", {{Field::Vin, {"12"}}}, Field::Vout, "Vin needs Vout"},
        Refusal{"vref_alone", {{Field::Vref, {"0.8"}}}, Field::Vout, "Vref needs Vout"},
        Refusal{"ratio_and_vin", {{Field::Ratio, {"0.5"}}, {Field::Vin, {"12"}}}, Field::Ratio, kOneWay},
        Refusal{"ratio_and_vout", {{Field::Ratio, {"0.5"}}, {Field::Vout, {"5"}}}, Field::Ratio, kOneWay},
        Refusal{"vin_and_vref",
                {{Field::Vin, {"12"}}, {Field::Vref, {"0.8"}}, {Field::Vout, {"5"}}},
                Field::Ratio,
                kOneWay},
        Refusal{"ratio_text", {{Field::Ratio, {"half"}}}, Field::Ratio, "\"half\" is not a ratio"},
        Refusal{
            "ratio_one", {{Field::Ratio, {"1"}}}, Field::Ratio, "ratio must lie strictly between 0 and 1, not \"1\""},
        Refusal{"ratio_negative",
                {{Field::Ratio, {"-0.5"}}},
                Field::Ratio,
                "ratio must lie strictly between 0 and 1, not \"-0.5\""},
        Refusal{"vin_negative",
                {{Field::Vin, {"-12"}}, {Field::Vout, {"5"}}},
                Field::Vin,
                "Vin must be above 0 V, not \"-12\""},
        Refusal{"vin_empty", {{Field::Vin, {""}}, {Field::Vout, {"5"}}}, Field::Vin, "\"\" is not a voltage"},
        Refusal{"vout_zero",
                {{Field::Vin, {"12"}}, {Field::Vout, {"0"}}},
                Field::Vout,
                "Vout must be above 0 V, not \"0\""},
        Refusal{
            "vout_text", {{Field::Vref, {"0.8"}}, {Field::Vout, {"five"}}}, Field::Vout, "\"five\" is not a voltage"},
        Refusal{"vout_not_below_vin",
                {{Field::Vin, {"5"}}, {Field::Vout, {"5"}}},
                Field::Vout,
                "Vout 5 V must be below Vin 5 V"},
        Refusal{"vref_not_below_vout",
                {{Field::Vref, {"0.8"}}, {Field::Vout, {"800mV"}}},
                Field::Vout,
                "Vref 800 mV must be below Vout 800 mV"},
        Refusal{"parts_per_leg",
                {{Field::Ratio, {"0.5"}}, {Field::PartsPerLeg, {"3"}}},
                Field::PartsPerLeg,
                "parts per leg must be a whole number from 1 to 2, not \"3\""},
        Refusal{"total",
                {{Field::Ratio, {"0.5"}}, {Field::Total, {"lots"}}},
                Field::Total,
                "\"lots\" is not a resistance: no number"},
        Refusal{"min_total_above_max_total",
                {{Field::Ratio, {"0.5"}}, {Field::MinTotal, {"1M"}}, {Field::MaxTotal, {"1k"}}},
                Field::MaxTotal,
                std::string("min total 1 M") + kOhm + " is above max total 1 k" + kOhm},
        // The ratio is read before the candidates.
        Refusal{"candidates_after_ratio",
                {{Field::Ratio, {"2"}}, {Field::Series, {"E7"}}},
                Field::Ratio,
                "ratio must lie strictly between 0 and 1, not \"2\""},
        Refusal{"series", {{Field::Ratio, {"0.5"}}, {Field::Series, {"E7"}}}, Field::Series, kUnknownSeries}),
    name_of);

// A divider to a specification, and the ratings of its parts: read after the
// ratio and the candidates, each refusal naming its field.
const FieldTexts kVin{{Field::Vin, {"12"}}, {Field::Vout, {"3.3"}}};
// Complete and readable by itself, like the Vin texts above it, so a case that adds one field is
// refused for that field.
const FieldTexts kVref{{Field::Vref, {"0.8"}}, {Field::Vout, {"3.3"}}};
// Works on its own copy, so the shared base texts stay as they are. Calls can be nested to set two
// fields, as the inverted window does with Vout min 3.4 and Vout max 3.2.
FieldTexts with(FieldTexts texts, Field field, const char* text)
{
    texts[field] = {text};
    return texts;
}
// The longer wording applies once a gain is among the clashing fields, and the refusal then points
// at the gain rather than at Ratio. With both gains given, it points at Gain.
const std::string kGainOneWay =
    "give the ratio one way only: ratio, Vin with Vout, Vref with Vout, gain or inverting gain";

class SpecRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(SpecRefusals, NameTheFieldAndSayWhy)
{
    expect_refused(read_divider_request(GetParam().texts), GetParam());
}

// The gain limits follow from the ratio. A gain g gives 1 / g and an inverting gain g gives 1 / (g
// + 1), so a gain of 1 or an inverting gain of 0 would make the ratio 1. Tolerances may be 0 % but
// not 100 %, while derating may be 100 % but not 0 %. Other cases give a good text whose partner
// is absent: feedback current needs Vref, derating needs a power limit and not merely a voltage
// limit, and must fit needs some limit to fit. A current needs its unit, so "50n" is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpecRefusals,
    testing::Values(
        Refusal{"gain_and_ratio", {{Field::Gain, {"3"}}, {Field::Ratio, {"0.5"}}}, Field::Gain, kGainOneWay},
        Refusal{"both_gains", {{Field::Gain, {"3"}}, {Field::InvertingGain, {"2"}}}, Field::Gain, kGainOneWay},
        Refusal{"gain_with_vref", with(kVref, Field::InvertingGain, "2"), Field::InvertingGain, kGainOneWay},
        Refusal{"gain_one", {{Field::Gain, {"1"}}}, Field::Gain, "gain must be above 1, not \"1\""},
        Refusal{"gain_negative", {{Field::Gain, {"-3"}}}, Field::Gain, "gain must be above 1, not \"-3\""},
        Refusal{"gain_text", {{Field::Gain, {"loud"}}}, Field::Gain, "\"loud\" is not a gain"},
        Refusal{"inverting_gain_zero",
                {{Field::InvertingGain, {"0"}}},
                Field::InvertingGain,
                "inverting gain must be above 0, not \"0\""},
        Refusal{"vin_tol_without_vin", with(kVref, Field::VinTolerance, "1"), Field::VinTolerance,
                "Vin tolerance needs Vin"},
        Refusal{"vref_tol_100", with(kVref, Field::VrefTolerance, "100"), Field::VrefTolerance,
                "Vref tolerance must be 0 % or more and below 100 %, not \"100\""},
        Refusal{"vin_tol_negative", with(kVin, Field::VinTolerance, "-1%"), Field::VinTolerance,
                "Vin tolerance must be 0 % or more and below 100 %, not \"-1%\""},
        Refusal{"vin_tol_text", with(kVin, Field::VinTolerance, "some"), Field::VinTolerance,
                "\"some\" is not a percentage"},
        Refusal{"ifb_with_vin", with(kVin, Field::FeedbackCurrent, "50nA"), Field::FeedbackCurrent,
                "feedback current needs Vref"},
        Refusal{"ifb_negative", with(kVref, Field::FeedbackCurrent, "-5nA"), Field::FeedbackCurrent,
                "feedback current must be 0 A or more, not \"-5nA\""},
        Refusal{"ifb_text", with(kVref, Field::FeedbackCurrent, "5x"), Field::FeedbackCurrent,
                "\"5x\" is not a current"},
        Refusal{"ifb_prefix_alone", with(kVref, Field::FeedbackCurrent, "50n"), Field::FeedbackCurrent,
                "\"50n\" is not a current"},
        Refusal{"load_zero", with(kVin, Field::Load, "0"), Field::Load, "\"0\" is not a resistance: zero"},
        Refusal{"window_without_voltages",
                {{Field::Ratio, {"0.5"}}, {Field::VoutMax, {"3"}}},
                Field::VoutMax,
                "Vout max needs Vin or Vref"},
        Refusal{"window_negative", with(kVin, Field::VoutMin, "-3"), Field::VoutMin,
                "Vout min must be above 0 V, not \"-3\""},
        Refusal{"window_inverted", with(with(kVin, Field::VoutMin, "3.4"), Field::VoutMax, "3.2"), Field::VoutMax,
                "Vout min 3.4 V is above Vout max 3.2 V"},
        Refusal{"rank_unknown", with(kVin, Field::Rank, "best"), Field::Rank,
                "rank must be error, yield or margin, not \"best\""},
        Refusal{"rank_margin_without_window", with(kVin, Field::Rank, "margin"), Field::Rank,
                "rank margin needs Vout min or Vout max"},
        Refusal{"package_unknown", with(kVin, Field::Package, "0201"), Field::Package,
                "unknown package \"0201\" (0402, 0603, 0805, 1206, 2010 or 2512)"},
        Refusal{"ratings_without_voltages",
                {{Field::Ratio, {"0.5"}}, {Field::Package, {"0805"}}},
                Field::Package,
                "package needs Vin or Vref"},
        Refusal{"max_power_zero", with(kVin, Field::MaxPower, "0mW"), Field::MaxPower,
                "max power must be above 0 W, not \"0mW\""},
        Refusal{"max_power_negative", with(kVin, Field::MaxPower, "-1/4W"), Field::MaxPower,
                "max power must be above 0 W, not \"-1/4W\""},
        Refusal{"max_power_text", with(kVin, Field::MaxPower, "lots"), Field::MaxPower, "\"lots\" is not a power"},
        Refusal{"max_volts_zero", with(kVin, Field::MaxVolts, "0"), Field::MaxVolts,
                "max volts must be above 0 V, not \"0\""},
        Refusal{"derate_without_power", with(with(kVin, Field::MaxVolts, "50"), Field::Derate, "50"), Field::Derate,
                "derate needs package or max power"},
        Refusal{"derate_zero", with(with(kVin, Field::Package, "0603"), Field::Derate, "0"), Field::Derate,
                "derate must be above 0 % and at most 100 %, not \"0\""},
        Refusal{"derate_above_100", with(with(kVin, Field::Package, "0603"), Field::Derate, "150"), Field::Derate,
                "derate must be above 0 % and at most 100 %, not \"150\""},
        Refusal{"must_fit_without_limit", with(kVin, Field::MustFit, "true"), Field::MustFit,
                "must fit needs package, max power or max volts"},
        Refusal{"must_fit_text", with(kVin, Field::MustFit, "maybe"), Field::MustFit,
                "must fit must be true or false, not \"maybe\""}),
    name_of);

// A divider takes the stress on its parts from Vin or Vref. A network has neither, so its ratings
// need a voltage across it or a current through it, and these cases cover that requirement.
class NetworkRatingRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(NetworkRatingRefusals, NameTheFieldAndSayWhy)
{
    expect_refused(read_network_request(GetParam().texts), GetParam());
}

// With both drives given, the refusal lands on Through. Zero is refused like a negative value,
// because either drive must be above 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, NetworkRatingRefusals,
    testing::Values(Refusal{"limits_without_drive",
                            {{Field::Target, {"1k"}}, {Field::MaxPower, {"1/4W"}}},
                            Field::MaxPower,
                            "max power needs across or through"},
                    Refusal{"across_and_through",
                            {{Field::Target, {"1k"}}, {Field::Across, {"5"}}, {Field::Through, {"1mA"}}},
                            Field::Through,
                            "across and through cannot be used together"},
                    Refusal{"through_zero",
                            {{Field::Target, {"1k"}}, {Field::Through, {"0"}}},
                            Field::Through,
                            "through must be above 0 A, not \"0\""},
                    Refusal{"across_negative",
                            {{Field::Target, {"1k"}}, {Field::Across, {"-5V"}}},
                            Field::Across,
                            "across must be above 0 V, not \"-5V\""}),
    name_of);

// Every field a message names comes from the face's names: the command line
// passes its option names, a form its labels.
std::string bracketed(Field f)
{
    return "<" + field_label(f) + ">";
}

// The second argument of either reader is the function that names fields. Left out, the plain
// labels appear, as in "missing target" in the cases above; with this one the same refusal reads
// "missing <target>".
TEST(FieldNames, MessagesNameFieldsAsTheFaceDoes)
{
    const auto one_way = read_divider_request({{Field::Ratio, {"0.5"}}, {Field::Vin, {"5"}}}, bracketed);
    EXPECT_EQ(std::get<FieldError>(one_way).message,
              "give the ratio one way only: <ratio>, <Vin> with <Vout>, or <Vref> with <Vout>");
    const auto below = read_divider_request({{Field::Vin, {"3.3"}}, {Field::Vout, {"5"}}}, bracketed);
    EXPECT_EQ(std::get<FieldError>(below).message, "<Vout> 5 V must be below <Vin> 3.3 V");
    const auto range =
        read_network_request({{Field::Target, {"1"}}, {Field::Min, {"2"}}, {Field::Max, {"1"}}}, bracketed);
    EXPECT_EQ(std::get<FieldError>(range).message, std::string("<min> 2 ") + kOhm + " is above <max> 1 " + kOhm);
    EXPECT_EQ(std::get<FieldError>(read_network_request({}, bracketed)).message, "missing <target>");
}

// The ratio is written as a fraction in lowest terms, and each voltage is set only where the texts
// give it. The ratio and gain cases therefore expect all three voltages to be empty.
struct Wanted {
    FieldTexts texts;
    const char* ratio;
    std::optional<Exact> vin, vref, vout;
};

class WantedRatios : public testing::TestWithParam<Wanted> {};

TEST_P(WantedRatios, ExactlyOneWay)
{
    const auto& p = GetParam();
    const auto answer = read_divider_request(p.texts);
    const auto* r = std::get_if<DividerRequest>(&answer);
    // The message is fetched only when the assertion fails; for a good answer there is no
    // FieldError to get, and asking for one would throw.
    ASSERT_NE(r, nullptr) << std::get<FieldError>(answer).message;
    EXPECT_EQ(exact_text(r->wanted.ratio), p.ratio);
    // The request holds the ratio twice, once as what was asked for and once in the query that
    // drives the search. The two must agree, or the search would aim at a different ratio from the
    // one reported.
    EXPECT_EQ(r->query.ratio, r->wanted.ratio);
    EXPECT_EQ(r->wanted.vin, p.vin);
    EXPECT_EQ(r->wanted.vref, p.vref);
    EXPECT_EQ(r->wanted.vout, p.vout);
}

const std::nullopt_t none = std::nullopt;

// Fractions are compared exactly, so no text may pass through a rounded number on its way. Vin
// with Vout gives Vout / Vin, 3.3 / 5 = 33/50; Vref with Vout gives Vref / Vout, 0.8 / 3.3 = 8/33.
// A gain of 4 and an inverting gain of 3 both come to 1/4, the second as 1 / (3 + 1).
INSTANTIATE_TEST_SUITE_P(
    Texts, WantedRatios,
    testing::Values(Wanted{{{Field::Ratio, {"0.25"}}}, "1/4", none, none, none},
                    Wanted{{{Field::Ratio, {"2.5e-1"}}}, "1/4", none, none, none},
                    Wanted{{{Field::Vin, {"5"}}, {Field::Vout, {"3V3"}}}, "33/50", Exact(5), none, Exact(33, 10)},
                    Wanted{{{Field::Vref, {"0.8"}}, {Field::Vout, {"3.3"}}}, "8/33", none, Exact(4, 5), Exact(33, 10)},
                    Wanted{
                        {{Field::Vref, {"800mV"}}, {Field::Vout, {"3V3"}}}, "8/33", none, Exact(4, 5), Exact(33, 10)},
                    Wanted{{{Field::Gain, {"4"}}}, "1/4", none, none, none},
                    Wanted{{{Field::InvertingGain, {"3"}}}, "1/4", none, none, none}));

TEST(NetworkRequest, DefaultsWhenNothingButTheTargetIsGiven)
{
    const auto r = std::get<NetworkRequest>(read_network_request({{Field::Target, {"4k7"}}}));
    EXPECT_EQ(r.target, 4700);
    EXPECT_EQ(r.parts, 3);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.candidates.candidates.series, Series::E24);
    EXPECT_EQ(r.candidates.tolerance, 5);
    // From 1 Ω to 10 MΩ there are seven decades of 24 values, and the upper end itself makes 7 ·
    // 24 + 1 = 169.
    EXPECT_EQ(values_summary(r.candidates),
              std::string("E24, 1 ") + kOhm + " \xe2\x80\xa6 10 M" + kOhm + " (169 values)");
}

// Of the eight E24 values from 1k to 2k, the three texts remove 1200, 1500 and 1800, which leaves
// five. Spellings are compared by value, so the capital K and the blank in "1.8 k" make no
// difference.
TEST(NetworkRequest, EachExcludeTextIsOneValueInAnySpelling)
{
    const auto r = std::get<NetworkRequest>(read_network_request({{Field::Target, {"1k"}},
                                                                  {Field::Min, {"1k"}},
                                                                  {Field::Max, {"2k"}},
                                                                  {Field::Exclude, {"1K2", "1500", "1.8 k"}}}));
    EXPECT_EQ(r.candidates.candidates.values, (std::vector<Exact>{1000, 1100, 1300, 1600, 2000}));
}

// The line starting with # is skipped, 4k7 and 4700 merge into one value, and the result is in
// ascending order although the file is not. Without a series the tolerance defaults to 1 % instead
// of the 5 % of E24.
TEST(NetworkRequest, StockFileHasNoSeriesAndOnePercent)
{
    const std::string path = testing::TempDir() + "request_test_stock.txt";
    std::ofstream(path) << "# drawer\n4k7\n1k\n4700\n";
    const auto r = std::get<NetworkRequest>(read_network_request({{Field::Target, {"1k"}}, {Field::Stock, {path}}}));
    EXPECT_FALSE(r.candidates.candidates.series);
    EXPECT_EQ(r.candidates.tolerance, 1);
    EXPECT_EQ(r.candidates.candidates.values, (std::vector<Exact>{1000, 4700}));
    EXPECT_EQ(values_summary(r.candidates),
              "stock " + path + ", 1 " + kOhm + " \xe2\x80\xa6 10 M" + kOhm + " (2 values)");
}

// The two lines for 4.7 kΩ merge: quantities add up, 2 + 1 = 3, and the fee and label of the first
// line remain. A line with no quantity is unlimited and one with no price costs 0. The 10M line
// lies above max and 2k2 is excluded, so neither appears among the items or in the summary's
// counts.
TEST(NetworkRequest, StockItemsWithinTheRangeCarryTheirExtrasAndTheFileItsNotes)
{
    const std::string path = testing::TempDir() + "request_test_items.txt";
    std::ofstream(path) << "4k7 x2 $3 basic\n1k extended\n0R\n4700 x1\n10M $0.5\n2k2 $0.25 basic\n";
    const auto r = std::get<NetworkRequest>(read_network_request(
        {{Field::Target, {"1k"}}, {Field::Stock, {path}}, {Field::Max, {"5k"}}, {Field::Exclude, {"2k2"}}}));
    const auto& c = r.candidates;
    EXPECT_EQ(c.candidates.values, (std::vector<Exact>{1000, 4700}));
    EXPECT_EQ(c.items, (std::vector<StockItem>{{1000, kUnlimited, 0, "extended"}, {4700, 3, 3, "basic"}}));
    // Quantities stand in the same order as the values, so entry i limits value i; the 3 belongs
    // to 4700.
    EXPECT_EQ(c.quantities(), (std::vector<Quantity>{kUnlimited, 3}));
    // The number after the path counts lines of the file from 1. The jumper is noted and skipped
    // without refusing the request.
    const std::string note = path + ":3: \"0R\" is a jumper (zero ohms), skipped";
    EXPECT_EQ(c.notes, std::vector<std::string>{note});
    EXPECT_EQ(stock_summary(c), (std::vector<std::string>{
                                    "Stock: 1 of 2 values limited in quantity; fees $3 on 1 value; labels: basic 1, "
                                    "extended 1",
                                    note}));

    // Nothing limited: the searches are given no quantities at all.
    std::ofstream(path) << "1k basic $0.5\n2k\n3k\n";
    const auto plain =
        std::get<NetworkRequest>(read_network_request({{Field::Target, {"1k"}}, {Field::Stock, {path}}}));
    // An empty list means no limit on any value, which differs from a list that holds one
    // unlimited entry per value.
    EXPECT_TRUE(plain.candidates.quantities().empty());
    EXPECT_EQ(
        stock_summary(plain.candidates),
        std::vector<std::string>{"Stock: 0 of 3 values limited in quantity; fees $0.5 on 1 value; labels: basic 1"});

    const auto series = std::get<NetworkRequest>(read_network_request({{Field::Target, {"1k"}}}));
    // A series gives one unlimited, free item per value.
    ASSERT_EQ(series.candidates.items.size(), series.candidates.candidates.values.size());
    EXPECT_EQ(series.candidates.items.front(),
              (StockItem{series.candidates.candidates.values.front(), kUnlimited, 0, ""}));
    EXPECT_TRUE(series.candidates.quantities().empty());
    EXPECT_TRUE(stock_summary(series.candidates).empty());
}

// The search keeps its tables only while both the values and their quantities stay.
TEST(NetworkSearch, AChangeOfQuantitiesAloneIsANewSearch)
{
    const std::string path = testing::TempDir() + "request_test_quantities.txt";
    // Each call overwrites the same file and reads it again. The unnamed stream closes at the end
    // of its statement, so the new text is on disk before the request is read.
    const auto request = [&path](const char* stock) {
        std::ofstream(path) << stock;
        return std::get<NetworkRequest>(read_network_request(
            {{Field::Target, {"2k"}}, {Field::Stock, {path}}, {Field::Parts, {"2"}}, {Field::Top, {"1"}}}));
    };
    // One search object serves all three requests, so tables kept from an earlier one could be
    // used again by mistake. The values are 1k and 3k every time and only the number of 1k parts
    // changes.
    NetworkSearch search;
    const auto best = [&search](const NetworkRequest& r) {
        return std::get<FindResult>(search.find(r)).results.at(0).total;
    };
    EXPECT_EQ(best(request("1k\n3k\n")), 2000);
    // With a single 1k part, 1k + 1k is no longer possible. Of what two parts can still give, 3k
    // || 3k = 1500 is nearest to 2000, ahead of 1k or 3k alone at 1000 away. Tables left over from
    // the first request would still answer 2000.
    EXPECT_EQ(best(request("1k x1\n3k\n")), 1500);  // 3k || 3k
    EXPECT_EQ(best(request("1k x2\n3k\n")), 2000);
}

// Only the ratio and the number of results are given, so the rest are defaults: one part per leg
// and a preferred total of 10 kΩ within limits of 1 kΩ to 1 MΩ.
TEST(DividerRequest, DefaultsOfTheQuery)
{
    const auto r = std::get<DividerRequest>(read_divider_request({{Field::Ratio, {"0.5"}}, {Field::Top, {"3"}}}));
    EXPECT_EQ(r.query.parts_per_leg, 1);
    EXPECT_EQ(r.query.top, 3);
    EXPECT_EQ(r.query.total, 10000);
    EXPECT_EQ(r.query.min_total, 1000);
    EXPECT_EQ(r.query.max_total, 1000000);
}

// The yield and drift fields, after every other field of either request.
FieldTexts with_target(FieldTexts texts)
{
    texts[Field::Target] = {"1k"};
    return texts;
}

class YieldRefusals : public testing::TestWithParam<Refusal> {};

// Both commands must refuse the same texts with the same field and message. Each reader gets its
// own copy with the one field it requires, a target or a ratio, since without it that missing
// field would be refused first.
TEST_P(YieldRefusals, NameTheFieldAndSayWhy)
{
    const Refusal& p = GetParam();
    expect_refused(read_network_request(with_target(p.texts)), p);
    FieldTexts divider = p.texts;
    divider[Field::Ratio] = {"0.5"};
    expect_refused(read_divider_request(divider), p);
}

const std::string kSamples = "samples must be a whole number of samples from 1 to 10000000, not ";
const std::string kSpec = "spec must be a percentage above 0 and at most 100, not ";
const std::string kTcr = "TCR must be a temperature coefficient from 0 to 2000 ppm/K, not ";
// The literal is split after the degree sign because C is a hex digit, and the escape would
// otherwise take it in.
const std::string kTempForm =
    "temperature must be a range LO..HI in \xc2\xb0"
    "C such as -40..85, not ";
const std::string kTempBounds =
    "temperature must lie within -273.15..500 \xc2\xb0"
    "C, not ";
const FieldTexts kSampled = {{Field::Yield, {"1000"}}};
// TCR and temperature need each other, so the pair is the smallest set that reads well. A case
// replaces one of the two and keeps the other good.
const FieldTexts kDrifting = {{Field::Tcr, {"50"}}, {Field::Temp, {"-40..85"}}};

// Replaces whatever the field held before, so a case can spoil one text of the shared pair without
// changing the constant.
FieldTexts plus(FieldTexts texts, Field f, std::string text)
{
    texts[f] = {std::move(text)};
    return texts;
}

// Limits are tried just past their ends: 10000001 samples, a TCR of 2001, and a seed of
// 18446744073709551616, one more than 64 bits hold. A number out of range, a fraction and a sign
// share one message per field, whereas temperature has separate ones for its form, its bounds and
// its order; 25..25 counts as out of order because the span would be empty. The cases named alone
// leave out the partner field. The last case has a bad sample count too, yet the series is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, YieldRefusals,
    testing::Values(
        Refusal{"yield_zero", {{Field::Yield, {"0"}}}, Field::Yield, kSamples + "\"0\""},
        Refusal{"yield_too_many", {{Field::Yield, {"1e9"}}}, Field::Yield, kSamples + "\"1e9\""},
        Refusal{"yield_one_above", {{Field::Yield, {"10000001"}}}, Field::Yield, kSamples + "\"10000001\""},
        Refusal{"yield_fraction", {{Field::Yield, {"2.5"}}}, Field::Yield, kSamples + "\"2.5\""},
        Refusal{"yield_negative", {{Field::Yield, {"-5"}}}, Field::Yield, kSamples + "\"-5\""},
        Refusal{"spec_zero", plus(kSampled, Field::Spec, "0"), Field::Spec, kSpec + "\"0\""},
        Refusal{"spec_negative", plus(kSampled, Field::Spec, "-1"), Field::Spec, kSpec + "\"-1\""},
        Refusal{"spec_above_100", plus(kSampled, Field::Spec, "101"), Field::Spec, kSpec + "\"101\""},
        Refusal{"spec_empty", plus(kSampled, Field::Spec, ""), Field::Spec, kSpec + "\"\""},
        Refusal{"seed_too_large", plus(kSampled, Field::Seed, "18446744073709551616"), Field::Seed,
                "seed must be a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        Refusal{"distribution", plus(kSampled, Field::Distribution, "gauss"), Field::Distribution,
                "distribution must be uniform or normal, not \"gauss\""},
        Refusal{"spec_alone", {{Field::Spec, {"1"}}}, Field::Spec, "spec needs samples"},
        Refusal{"seed_alone", {{Field::Seed, {"7"}}}, Field::Seed, "seed needs samples"},
        Refusal{"rank_alone", {{Field::Rank, {"yield"}}}, Field::Rank, "rank needs samples"},
        Refusal{"tcr_alone", {{Field::Tcr, {"50"}}}, Field::Tcr, "TCR needs temperature"},
        Refusal{"temp_alone", {{Field::Temp, {"0..70"}}}, Field::Temp, "temperature needs TCR"},
        Refusal{"matched_alone", {{Field::Matched, {"true"}}}, Field::Matched, "matched needs TCR"},
        Refusal{"tcr_too_large", plus(kDrifting, Field::Tcr, "2001"), Field::Tcr, kTcr + "\"2001\""},
        Refusal{"tcr_negative", plus(kDrifting, Field::Tcr, "-5"), Field::Tcr, kTcr + "\"-5\""},
        Refusal{"tcr_text", plus(kDrifting, Field::Tcr, "fifty"), Field::Tcr, kTcr + "\"fifty\""},
        Refusal{"temp_inverted", plus(kDrifting, Field::Temp, "85..-40"), Field::Temp,
                "temperature needs LO below HI, not \"85..-40\""},
        Refusal{"temp_empty_span", plus(kDrifting, Field::Temp, "25..25"), Field::Temp,
                "temperature needs LO below HI, not \"25..25\""},
        Refusal{"temp_one_end", plus(kDrifting, Field::Temp, "-40"), Field::Temp, kTempForm + "\"-40\""},
        Refusal{"temp_no_low_end", plus(kDrifting, Field::Temp, "..85"), Field::Temp, kTempForm + "\"..85\""},
        Refusal{"temp_unit", plus(kDrifting, Field::Temp, "-40..85C"), Field::Temp, kTempForm + "\"-40..85C\""},
        Refusal{"temp_below_zero_kelvin", plus(kDrifting, Field::Temp, "-300..0"), Field::Temp,
                kTempBounds + "\"-300..0\""},
        Refusal{"temp_too_hot", plus(kDrifting, Field::Temp, "0..501"), Field::Temp, kTempBounds + "\"0..501\""},
        // Read after every other field.
        Refusal{"after_the_candidates",
                {{Field::Yield, {"0"}}, {Field::Series, {"E7"}}},
                Field::Series,
                "unknown series \"E7\" (E3, E6, E12, E24, E48, E96 or E192)"}),
    name_of);

// One reader of Rank for both commands: yield for either, margin for a
// divider with a window, and one ranking only. "" stands for taken.
struct RankCase {
    const char* name;
    FieldTexts texts;
    // What each command is expected to say to the same Rank texts. They differ because margin is a
    // ranking for dividers and is not offered to networks.
    std::string network, divider;
};

class RankField : public testing::TestWithParam<RankCase> {};

// The divider is given as Vin with Vout and not as a plain ratio, because the cases with a Vout
// limit need voltages to go with it.
TEST_P(RankField, OneReaderForYieldAndMargin)
{
    const RankCase& c = GetParam();
    FieldTexts network = c.texts, divider = c.texts;
    network[Field::Target] = {"4k7"};
    divider[Field::Vin] = {"12"};
    divider[Field::Vout] = {"3.3"};
    // Turns an accepted request into an empty string, so that acceptance and refusal can be
    // compared in the same way. On failure the output then shows the unexpected message itself.
    const auto message = [](const auto& answer) {
        const auto* e = std::get_if<FieldError>(&answer);
        return e ? e->message : std::string();
    };
    EXPECT_EQ(message(read_network_request(network)), c.network);
    EXPECT_EQ(message(read_divider_request(divider)), c.divider);
}

// Case and surrounding blanks do not matter, as " Error " and "YIELD" show. Ranking by error needs
// nothing else, yield needs samples, and margin needs a Vout limit. Two rankings at once are
// refused as a clash even for a network, where margin alone would be refused as unknown.
INSTANTIATE_TEST_SUITE_P(
    Texts, RankField,
    testing::Values(RankCase{"unknown",
                             {{Field::Rank, {"price"}}},
                             "rank must be error or yield, not \"price\"",
                             "rank must be error, yield or margin, not \"price\""},
                    RankCase{"error_any_case", {{Field::Rank, {" Error "}}}, "", ""},
                    RankCase{"yield_alone", {{Field::Rank, {"yield"}}}, "rank needs samples", "rank needs samples"},
                    RankCase{"yield_sampled", {{Field::Rank, {"YIELD"}}, {Field::Yield, {"100"}}}, "", ""},
                    RankCase{"margin_alone",
                             {{Field::Rank, {"margin"}}},
                             "rank must be error or yield, not \"margin\"",
                             "rank margin needs Vout min or Vout max"},
                    RankCase{"margin_in_a_window",
                             {{Field::Rank, {"margin"}}, {Field::VoutMax, {"3.4"}}},
                             "rank must be error or yield, not \"margin\"",
                             ""},
                    RankCase{"both",
                             {{Field::Rank, {"margin", "yield"}}, {Field::VoutMax, {"3.4"}}, {Field::Yield, {"100"}}},
                             "rank takes one ranking, not both yield and margin",
                             "rank takes one ranking, not both yield and margin"}),
    [](const auto& info) { return std::string(info.param.name); });

// MustFit and Matched are flags read one way: a form's or the command line's
// "true", or a batch line's text in any of these spellings.
struct FlagCase {
    const char* text;
    std::optional<bool> value;  // nothing: refused
};

class FlagFields : public testing::TestWithParam<FlagCase> {};

// Each flag comes with the fields it depends on, a package for must fit and TCR with temperature
// for matched. Without them a true flag would be refused for its missing partner, and the test
// would not reach its spelling.
TEST_P(FlagFields, ReadTheSameForMustFitAndMatched)
{
    const FlagCase& c = GetParam();
    const auto fits = read_divider_request(
        {{Field::Vin, {"12"}}, {Field::Vout, {"3.3"}}, {Field::Package, {"0402"}}, {Field::MustFit, {c.text}}});
    const auto drifts = read_divider_request(
        {{Field::Ratio, {"0.5"}}, {Field::Tcr, {"50"}}, {Field::Temp, {"0..70"}}, {Field::Matched, {c.text}}});
    if (!c.value) {
        const std::string quoted_text = "\"" + std::string(c.text) + "\"";
        ASSERT_TRUE(std::holds_alternative<FieldError>(fits));
        EXPECT_EQ(std::get<FieldError>(fits).message, "must fit must be true or false, not " + quoted_text);
        ASSERT_TRUE(std::holds_alternative<FieldError>(drifts));
        EXPECT_EQ(std::get<FieldError>(drifts).message, "matched must be true or false, not " + quoted_text);
        // A refused text yields no request, so the lines below, which unpack one, must not run.
        return;
    }
    ASSERT_TRUE(std::holds_alternative<DividerRequest>(fits));
    EXPECT_EQ(std::get<DividerRequest>(fits).spec.ratings->must_fit, *c.value);
    ASSERT_TRUE(std::holds_alternative<DividerRequest>(drifts));
    // The drift is present for false as well as true, because TCR and temperature ask for it and
    // the flag only sets a detail of it. The same holds for the ratings above, which the package
    // asks for.
    EXPECT_EQ(std::get<DividerRequest>(drifts).yield.drift->matched, *c.value);
}

// Three spellings stand for each answer, whatever their case and surrounding blanks. An empty text
// is refused and not taken as false, and so is a number other than 0 or 1.
INSTANTIATE_TEST_SUITE_P(Texts, FlagFields,
                         testing::Values(FlagCase{"true", true}, FlagCase{" YES ", true}, FlagCase{"1", true},
                                         FlagCase{"false", false}, FlagCase{"No", false}, FlagCase{"0", false},
                                         FlagCase{"maybe", std::nullopt}, FlagCase{"", std::nullopt},
                                         FlagCase{"2", std::nullopt}));

TEST(YieldRequest, TextsInTheirSpellingsAndDefaults)
{
    // The local name hides the empty optional of the same name that the tables above use.
    const auto none = std::get<NetworkRequest>(read_network_request(with_target({})));
    EXPECT_FALSE(none.yield.asked());

    // Samples may be written with an exponent and blanks around them, unlike the number of
    // results, for which " 1e3" is refused.
    const auto sampled = std::get<NetworkRequest>(read_network_request(with_target({{Field::Yield, {" 1e5 "}}})));
    ASSERT_TRUE(sampled.yield.sampling);
    EXPECT_EQ(sampled.yield.sampling->samples, 100000U);
    EXPECT_EQ(sampled.yield.sampling->seed, kDefaultSeed);
    EXPECT_EQ(sampled.yield.sampling->distribution, Distribution::Uniform);
    EXPECT_FALSE(sampled.yield.spec);
    EXPECT_FALSE(sampled.yield.rank_by_yield);
    EXPECT_FALSE(sampled.yield.drift);

    // Several texts sit on the last accepted value: 10000000 samples and the largest 64-bit seed.
    // The others try spellings: a decimal comma and a percent sign in "0,5 %", which must give
    // exactly 1/2, a unit after the TCR, and a plus sign on the upper temperature.
    const auto all = std::get<NetworkRequest>(read_network_request(with_target({{Field::Yield, {"10000000"}},
                                                                                {Field::Spec, {"0,5 %"}},
                                                                                {Field::Seed, {"18446744073709551615"}},
                                                                                {Field::Distribution, {"Normal"}},
                                                                                {Field::Rank, {"YIELD"}},
                                                                                {Field::Tcr, {" 25 ppm/K"}},
                                                                                {Field::Temp, {"-55..+125"}},
                                                                                {Field::Matched, {"true"}}})));
    EXPECT_EQ(all.yield.sampling->samples, kMaxSamples);
    EXPECT_EQ(all.yield.sampling->seed, 18446744073709551615ULL);
    EXPECT_EQ(all.yield.sampling->distribution, Distribution::Normal);
    EXPECT_EQ(all.yield.spec, Exact(1, 2));
    EXPECT_TRUE(all.yield.rank_by_yield);
    ASSERT_TRUE(all.yield.drift);
    EXPECT_EQ(all.yield.drift->tcr_ppm, 25);
    EXPECT_EQ(all.yield.drift->span.lo, -55);
    EXPECT_EQ(all.yield.drift->span.hi, 125);
    EXPECT_TRUE(all.yield.drift->matched);

    // The lower ends are accepted too: a TCR of 0 still counts as asking for drift, and a span may
    // start at -273.15. Matched was not given, so it is false.
    const auto cold = std::get<DividerRequest>(
        read_divider_request({{Field::Ratio, {"0.5"}}, {Field::Tcr, {"0ppm"}}, {Field::Temp, {"-273.15..0,5"}}}));
    EXPECT_EQ(cold.yield.drift->tcr_ppm, 0);
    EXPECT_EQ(cold.yield.drift->span.lo, kLowestCelsius);
    EXPECT_EQ(cold.yield.drift->span.hi, Exact(1, 2));
    EXPECT_FALSE(cold.yield.drift->matched);

    // A flag given as false asks for nothing, so it needs nothing either.
    const auto unmatched = std::get<NetworkRequest>(read_network_request(with_target({{Field::Matched, {"false"}}})));
    EXPECT_FALSE(unmatched.yield.asked());
}

}  // namespace
}  // namespace ohmweave::finder
