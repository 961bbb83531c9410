// A divider's outputs for each way of giving the ratio, and that every face
// shows the same ones: the JSON of divide and the window's rows.

#include "finder_view/divider_outputs.hpp"

#include <gtest/gtest.h>

#include "finder/tolerance.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/divider_json.hpp"
#include "finder_view/finder_rows.hpp"
#include "finder_view/request.hpp"
#include "finder_view/searches.hpp"

namespace ohmweave::finder {
namespace {

// 2 kΩ over 1 kΩ: ratio 1/3; at 5 % the ratio lies in 19/61 … 21/59.
Divider two_k_over_one_k()
{
    const std::vector<Exact> values = {Exact(1000), Exact(2000)};
    DividerQuery q;
    q.ratio = Exact(1, 3);
    return make_divider({Topology::Single, {1, 0, 0}}, {Topology::Single, {0, 0, 0}}, values, q);
}

struct Way {
    const char* name;
    WantedRatio wanted;
    std::optional<DividerOutputs> outputs;
};

class Outputs : public testing::TestWithParam<Way> {};

TEST_P(Outputs, FollowTheWayTheRatioWasGiven)
{
    const auto got = divider_outputs(GetParam().wanted, two_k_over_one_k(), 5);
    const auto& expected = GetParam().outputs;
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!got) return;
    EXPECT_EQ(got->vout, expected->vout);
    EXPECT_EQ(got->current, expected->current);
    EXPECT_EQ(got->worst_case_vout, expected->worst_case_vout);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Outputs,
    testing::Values(Way{"ratio", {Exact(1, 3), {}, {}, {}}, std::nullopt},
                    // Vin · ratio; Vin over both legs; Vin times the ratio's worst case.
                    Way{"vin",
                        {Exact(1, 3), Exact(9), {}, Exact(3)},
                        DividerOutputs{Exact(3), Exact(3, 1000), {Exact(9 * 19, 61), Exact(9 * 21, 59)}}},
                    // The feedback pin at 1 V: Vout = 1 V · 3 kΩ / 1 kΩ, the current through R2 alone, and the
                    // worst case the other way round: the highest ratio gives the lowest Vout.
                    Way{"vref",
                        {Exact(1, 3), {}, Exact(1), Exact(3)},
                        DividerOutputs{Exact(3), Exact(1, 1000), {Exact(59, 21), Exact(61, 19)}}},
                    // A ratio missed: Vout is what the divider gives, not what was asked.
                    Way{"vref_missed",
                        {Exact(3, 10), {}, Exact(3, 10), Exact(1)},
                        DividerOutputs{Exact(9, 10), Exact(3, 10000), {Exact(59, 70), Exact(183, 190)}}}),
    [](const auto& info) { return std::string(info.param.name); });

DividerForm vref_form()
{
    DividerForm f;
    f.way = DividerForm::Way::VrefVout;
    f.vref = "0.8";
    f.vout = "3.3";
    return f;
}

// divide --vref 0.8 --vout 3.3: every divider carries its Vout, current and
// worst case, Vref · (R1 + R2) / R2 and Vref / R2, and the window shows the
// same numbers in its rows.
TEST(VrefOutputs, JsonAndWindowRowsShowTheSameForEveryDivider)
{
    const auto request =
        std::get<DividerRequest>(read_divider_request({{Field::Vref, {"0.8"}}, {Field::Vout, {"3.3"}}}));
    DividerSearch search;
    const auto found = std::get<std::vector<Divider>>(search.find(request));
    const Json json = divide_json(request, found);
    DividerViewer viewer;
    const auto view = std::get<DividerView>(viewer.view(vref_form()));
    ASSERT_EQ(json["results"].size(), found.size());
    ASSERT_EQ(view.table.rows.size(), found.size());
    EXPECT_EQ(view.table.headers[6],
              "Worst-case Vout (\xc2\xb1"
              "5 %)");
    const Exact vref(4, 5);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Divider& d = found[i];
        const Json& j = json["results"][i];
        const Exact vout = vref * (d.r1_total + d.r2_total) / d.r2_total;
        const auto ratio = worst_case_ratio(d.r1_total, d.r2_total, 5);
        EXPECT_EQ(j["vout"], nearest_double(vout));
        EXPECT_EQ(j["current_amps"], nearest_double(vref / d.r2_total));
        EXPECT_EQ(j["worst_case_vout"],
                  Json::array({nearest_double(vref / ratio[1]), nearest_double(vref / ratio[0])}));
        const auto& row = view.table.rows[i];
        EXPECT_EQ(row[4].text, si_text(j["vout"].get<double>(), "V"));
        EXPECT_EQ(row[5].text, si_text(j["current_amps"].get<double>(), "A"));
        EXPECT_EQ(row[6].text, si_text(j["worst_case_vout"][0].get<double>(), "V") + " \xe2\x80\xa6 " +
                                   si_text(j["worst_case_vout"][1].get<double>(), "V"));
    }
}

TEST(DividerJson, WithoutVoltagesTheOutputsAreNull)
{
    const Divider d = two_k_over_one_k();
    const Json j = divider_json(d, {Exact(1000), Exact(2000)}, {Series::E24, Exact(5)}, {Exact(1, 4), {}, {}, {}});
    EXPECT_EQ(j["r1"]["resistors"][0]["rkm"], "2K0");
    EXPECT_EQ(j["r2"]["network"], "R1");
    EXPECT_EQ(j["ratio_exact"], "1/3");
    EXPECT_EQ(j["error_percent"], 100.0 / 3);
    EXPECT_EQ(j["total_ohms"], 3000.0);
    EXPECT_EQ(j["worst_case_ratio"], Json::array({19.0 / 61, 21.0 / 59}));
    EXPECT_TRUE(j["vout"].is_null());
    EXPECT_TRUE(j["current_amps"].is_null());
    EXPECT_TRUE(j["worst_case_vout"].is_null());
}

}  // namespace
}  // namespace ohmweave::finder
