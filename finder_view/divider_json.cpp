/*
 * Writes found dividers as JSON, one object each, inside an object that repeats what was asked.
 * The exact values become numbers at this last step, after the outputs and errors have been worked
 * out exactly. The marking is taken once from the request, so each divider is drawn and toleranced
 * alike.
 */
#include "finder_view/divider_json.hpp"

#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder_view/spec_outputs.hpp"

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

Json divider_json(const Divider& d, const std::vector<Exact>& values, const Marking& marking, const WantedRatio& wanted,
                  const std::optional<Exact>& load)
{
    // Empty when neither Vin nor Vref was given; the three fields that depend on it then become
    // null, so the keys stay the same.
    const auto outputs = divider_outputs(wanted, d, marking.tolerance_percent, load);
    Json j;
    j["r1"] = network_json(d.r1, values, marking, nullptr);
    j["r2"] = network_json(d.r2, values, marking, nullptr);
    j["ratio"] = number_json(d.ratio);
    j["ratio_exact"] = exact_text(d.ratio);
    j["error_percent"] = number_json(error_percent(d.ratio, wanted.ratio));
    // The two legs alone; a load is not counted.
    j["total_ohms"] = number_json(d.r1_total + d.r2_total);
    j["vout"] = outputs ? number_json(outputs->vout) : Json(nullptr);
    j["current_amps"] = outputs ? number_json(outputs->current) : Json(nullptr);
    // Needs no voltage, so it is present even for a ratio given alone.
    j["worst_case_ratio"] = pair_json(divider_ratio_range(d, marking.tolerance_percent, load));
    j["worst_case_vout"] = outputs ? pair_json(outputs->worst_case_vout) : Json(nullptr);
    return j;
}

Json divide_json(const DividerRequest& r, const std::vector<Divider>& found)
{
    const Marking marking = r.candidates.marking();
    Json list = Json::array();
    for (const auto& d : found) {
        list.push_back(divider_json(d, r.candidates.candidates.values, marking, r.wanted, r.spec.spec.load));
        // Adds to the object just stored in the list, so it has to follow the push_back.
        add_divider_spec_json(list.back(), r, d);
    }
    Json j;
    j["ratio"] = number_json(r.wanted.ratio);
    j["ratio_exact"] = exact_text(r.wanted.ratio);
    j["vin"] = optional_number(r.wanted.vin);
    // The output asked for, while a divider's own "vout" is the one it reaches. For a request by
    // Vref, "vin" is null here.
    j["vout"] = optional_number(r.wanted.vout);
    j["series"] = marking.series ? series_name(*marking.series) : "stock";
    j["tolerance"] = number_json(marking.tolerance_percent);
    j["results"] = std::move(list);
    return j;
}

}  // namespace ohmweave::finder
