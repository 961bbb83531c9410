/*
 * Builds the JSON answer of a find from exact values, bottom up: find_json walks the search's
 * networks, network_json builds each one, and resistor_json each part in it. The networks hold
 * indices, not ohms, so the same candidate values the search used must be passed along with them.
 * One Marking taken from the request gives the series and tolerance throughout. Keys come out in
 * the order they are assigned, since Json is an ordered_json.
 */
#include "finder_view/finder_json.hpp"

#include "finder/tolerance.hpp"
#include "finder_view/colour_code.hpp"
#include "finder_view/spec_outputs.hpp"

namespace ohmweave::finder {

std::string line_of(const Json& j)
{
    // An indent of -1 keeps the whole value on one line; the replace handler is needed because
    // dump would otherwise throw on invalid UTF-8.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json number_json(const Exact& value)
{
    return nearest_double(value);
}

Json resistor_json(const Exact& ohms, const Marking& marking)
{
    const PartMark m = part_mark(ohms, marking.series, marking.tolerance_percent);
    Json j;
    j["ohms"] = number_json(ohms);
    j["exact"] = exact_text(ohms);
    j["text"] = m.text;
    j["rkm"] = m.rkm;
    j["bands"] = m.bands.empty() ? Json(nullptr) : Json(m.bands);
    j["eia96"] = m.eia96 ? Json(*m.eia96) : Json(nullptr);
    return j;
}

Json network_json(const Network& network, const std::vector<Exact>& values, const Marking& marking, const Exact* wanted)
{
    const int parts = part_count(network.topology);
    const Exact sum = total(network, values);
    Json resistors = Json::array();
    // Only the first `parts` entries of index are read; each is a position in values.
    for (int i = 0; i < parts; ++i) resistors.push_back(resistor_json(values[network.index[std::size_t(i)]], marking));
    const auto range = worst_case(sum, marking.tolerance_percent);
    Json j;
    j["network"] = topology_name(network.topology);
    j["parts"] = parts;
    j["resistors"] = std::move(resistors);
    j["total"] = number_json(sum);
    j["total_exact"] = exact_text(sum);
    j["error_percent"] = wanted ? number_json(error_percent(sum, *wanted)) : Json(nullptr);
    j["worst_case"] = Json::array({number_json(range[0]), number_json(range[1])});
    return j;
}

Json find_json(const NetworkRequest& r, const FindResult& found)
{
    const Marking marking = r.candidates.marking();
    const auto& values = r.candidates.candidates.values;
    Json best = Json::array(), results = Json::array();
    for (const auto& b : found.best) {
        best.push_back(network_json(b.network, values, marking, &r.target));
        // Ratings go onto the element just pushed, so this call must follow push_back.
        add_network_ratings_json(best.back(), r, b.network);
    }
    for (const auto& x : found.results) {
        results.push_back(network_json(x.network, values, marking, &r.target));
        add_network_ratings_json(results.back(), r, x.network);
    }
    Json j;
    j["target"] = number_json(r.target);
    j["target_exact"] = exact_text(r.target);
    j["series"] = marking.series ? series_name(*marking.series) : "stock";
    j["tolerance"] = number_json(marking.tolerance_percent);
    j["best"] = std::move(best);
    j["results"] = std::move(results);
    return j;
}

}  // namespace ohmweave::finder
