/*
 * Builds the JSON answer of a share run from the request, its targets and the result. The result
 * names values by their index into the candidates, and its choices run parallel to the targets, so
 * all three arguments must come from the same run.
 */
#include "finder_view/share_json.hpp"

#include "finder_view/divider_json.hpp"

namespace ohmweave::finder {

WantedRatio wanted_of(const ShareTarget& target)
{
    return WantedRatio{target.wanted, target.vin, target.vref, target.vout};
}

Json share_json(const ShareRequest& request, const std::vector<ShareTarget>& targets, const ShareResult& result)
{
    const Marking marking = request.candidates.marking();
    const auto& items = request.candidates.items;
    const auto& values = request.candidates.candidates.values;
    Json shared = Json::array();
    for (auto v : result.values) {
        // The same index serves items and values, which hold one entry per candidate in the same
        // order.
        const Json r = resistor_json(items[v].value, marking);
        Json j;
        // Copies just these keys, leaving out whatever else resistor_json gives.
        for (const char* key : {"exact", "ohms", "text", "rkm", "bands"}) j[key] = r[key];
        j["fee"] = number_json(items[v].fee);
        shared.push_back(std::move(j));
    }
    Json list = Json::array();
    for (std::size_t t = 0; t < targets.size(); ++t) {
        Json j;
        j["name"] = targets[t].name;
        const auto& choice = result.choices[t];
        // The target, not the choice, picks the key, so an unmet target still shows its kind, with
        // null.
        if (targets[t].divider)
            j["divider"] =
                choice ? divider_json(*choice->divider, values, marking, wanted_of(targets[t])) : Json(nullptr);
        else
            j["network"] =
                choice ? network_json(choice->network->network, values, marking, &targets[t].wanted) : Json(nullptr);
        list.push_back(std::move(j));
    }
    Json j;
    j["values"] = std::move(shared);
    j["targets"] = std::move(list);
    j["fees"] = number_json(result.fees);
    j["distinct"] = result.distinct;
    j["resistors"] = result.resistors;
    j["optimal"] = result.optimal;
    return j;
}

}  // namespace ohmweave::finder
