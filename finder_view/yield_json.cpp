/*
 * Adds yield and drift results to the JSON of found networks or dividers, taking the base document
 * from the overloads without yields.
 */
#include "finder_view/yield_json.hpp"

namespace ohmweave::finder {
namespace {

Json range_json(const std::array<Exact, 2>& range)
{
    return Json::array({number_json(range[0]), number_json(range[1])});
}

}  // namespace

void add_yield_keys(Json& list, const YieldRows& y, bool divider)
{
    // Rows and results are matched by position, so both must keep the same order; surplus entries
    // on either side are ignored.
    for (std::size_t i = 0; i < y.rows.size() && i < list.size(); ++i) {
        const RowYield& row = y.rows[i];
        Json& j = list[i];
        if (row.yield) {
            j["yield"] = row.yield->yield;
            j["yield_interval"] = Json::array({row.yield->interval[0], row.yield->interval[1]});
        }
        if (row.drift) {
            j["drift"] = range_json(*row.drift);
            // A divider with drift always gets this key, null when there is no output voltage; a
            // network never does.
            if (divider) j["drift_vout"] = row.drift_vout ? range_json(*row.drift_vout) : Json(nullptr);
        }
    }
}

Json find_json(const NetworkRequest& request, const FindResult& found, const YieldRows& y)
{
    // Two arguments select the other overload, so this does not recurse.
    Json j = find_json(request, found);
    add_yield_keys(j["results"], y, false);
    return j;
}

Json divide_json(const DividerRequest& request, const std::vector<Divider>& found, const YieldRows& y)
{
    Json j = divide_json(request, found);
    add_yield_keys(j["results"], y, true);
    return j;
}

}  // namespace ohmweave::finder
