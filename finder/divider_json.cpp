/*
 * Turns found dividers and the request they answer into JSON. The list is built first, each
 * divider measured against the same wanted ratio and input voltage, and is then placed in an
 * object that repeats the request. Arithmetic stays in Exact until a value is handed to
 * number_json, so the derived voltages and currents carry no earlier rounding.
 */
#include "finder/divider_json.hpp"

#include "finder/series.hpp"
#include "finder/tolerance.hpp"

namespace ohmweave::finder {
namespace {

Json optional_number(const std::optional<Exact>& value)
{
    return value ? number_json(*value) : Json(nullptr);
}

Json pair_json(const std::array<Exact, 2>& range)
{
    return Json::array({number_json(range[0]), number_json(range[1])});
}

}  // namespace

Json divider_json(const Divider& d, const std::vector<Exact>& values, const Marking& marking, const Exact& wanted,
                  const std::optional<Exact>& vin)
{
    const Exact sum = d.r1_total + d.r2_total;
    const auto range = worst_case_ratio(d.r1_total, d.r2_total, marking.tolerance_percent);
    Json j;
    j["r1"] = network_json(d.r1, values, marking, nullptr);
    j["r2"] = network_json(d.r2, values, marking, nullptr);
    j["ratio"] = number_json(d.ratio);
    j["ratio_exact"] = exact_text(d.ratio);
    j["error_percent"] = number_json(error_percent(d.ratio, wanted));
    j["total_ohms"] = number_json(sum);
    // The input voltage counts as exact here. With legs of 3000 and 1000 ohms, a ratio of 1/4 and
    // 12 V in, this gives 3 V, and the current below is 12/4000 = 0.003 A.
    j["vout"] = vin ? number_json(*vin * d.ratio) : Json(nullptr);
    j["current_amps"] = vin ? number_json(*vin / sum) : Json(nullptr);
    j["worst_case_ratio"] = pair_json(range);
    // Only the ratio's range spreads this one; vin adds no tolerance of its own.
    j["worst_case_vout"] = vin ? pair_json({Exact(*vin * range[0]), Exact(*vin * range[1])}) : Json(nullptr);
    return j;
}

Json divide_json(const WantedRatio& wanted, const Marking& marking, const std::vector<Divider>& results,
                 const std::vector<Exact>& values)
{
    Json list = Json::array();
    for (const auto& d : results) list.push_back(divider_json(d, values, marking, wanted.ratio, wanted.vin));
    Json j;
    j["ratio"] = number_json(wanted.ratio);
    j["ratio_exact"] = exact_text(wanted.ratio);
    j["vin"] = optional_number(wanted.vin);
    j["vout"] = optional_number(wanted.vout);
    j["series"] = marking.series ? series_name(*marking.series) : "stock";
    j["tolerance"] = number_json(marking.tolerance_percent);
    j["results"] = std::move(list);
    return j;
}

}  // namespace ohmweave::finder
