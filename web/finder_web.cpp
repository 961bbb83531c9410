// What the web page asks of the Finder, through Embind. The module runs in
// the page's Web Worker (worker.js), so a long search never stalls the page.
// A find or divide request is a batch line, answered with the very line the
// command-line program's batch writes for it; the page draws that line and
// does no arithmetic of its own.

#include <emscripten/bind.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "finder/bands.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"
#include "finder_view/batch_line.hpp"
#include "finder_view/colour_json.hpp"
#include "finder_view/request.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/wiring.hpp"
#include "finder_view/yield_json.hpp"
#include "finder_view/yield_rows.hpp"

namespace {

using namespace ohmweave::finder;

// Where the page keeps a stock list typed into it; a line names it as "stock".
constexpr const char* kStockFile = "stock.txt";

// An answer line, and the key of the field it refuses ("" when it names none).
struct Answer {
    std::string line;
    std::string field;
};

Answer refused(const std::string& message, std::string field = "")
{
    return {line_of(Json{{"error", message}}), std::move(field)};
}

// A line's answer, as `ohmweave-cli find|divide --batch` with no options
// writes it: its options read, the request read from them, searched, its
// rows sampled when asked, written as JSON.
template <class Request, class Search, class ToJson>
Answer answered(const std::variant<OptionTexts, std::string>& options, Request read_request, Search& search,
                ToJson to_json)
{
    if (auto* bad = std::get_if<std::string>(&options)) return refused(*bad);
    auto request = read_request(field_texts(std::get<OptionTexts>(options)), option_name);
    if (auto* e = std::get_if<FieldError>(&request)) return refused(e->message, batch_key(e->field));
    auto found = search.find(std::get<0>(request));
    if (auto* e = std::get_if<FieldError>(&found)) return refused(e->message, batch_key(e->field));
    return {line_of(to_json(std::get<0>(request), std::get<0>(found))), ""};
}

// The searches keep their tables between requests: a person typing mostly
// keeps the candidate values, and then pays only for the search itself.
NetworkSearch network_search;
DividerSearch divider_search;

// kind: "find" or "divide". stock: the typed stock list, when the page has one.
Answer answer_line(const std::string& kind, const std::string& line, bool has_stock, const std::string& stock)
{
    if (has_stock)
        std::ofstream(kStockFile, std::ios::binary | std::ios::trunc) << stock;
    else
        std::remove(kStockFile);
    try {
        if (kind == "find")
            return answered(find_line_options(line, {}), read_network_request, network_search,
                            [](const NetworkRequest& r, FindResult& f) {
                                const YieldRows y = network_yields(r, f.results);
                                return find_json(r, f, y);
                            });
        return answered(divide_line_options(line, {}), read_divider_request, divider_search,
                        [](const DividerRequest& r, std::vector<Divider>& d) {
                            const YieldRows y = divider_yields(r, d);
                            return divide_json(r, d, y);
                        });
    } catch (const std::bad_alloc&) {
        return {R"({"error":"out of memory"})", ""};
    } catch (const std::exception& e) {
        return refused(std::string("line not handled: ") + e.what());
    }
}

// "#rrggbb" for a band's name (a light grey for a name no band has).
std::string band_colour(std::string_view name)
{
    const Rgb c = band_rgb(name);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

Json drawing_json(const Drawing& d)
{
    Json shapes = Json::array();
    for (const auto& s : d.shapes)
        shapes.push_back({{"kind", s.kind == Shape::Kind::Wire ? "wire" : "resistor"},
                          {"x1", s.x1},
                          {"y1", s.y1},
                          {"x2", s.x2},
                          {"y2", s.y2},
                          {"part", s.part}});
    return Json{{"width", d.width}, {"height", d.height}, {"shapes", shapes}};
}

// All the page draws with, sent once as the Finder starts, so that drawing an
// answer needs no further round trip to the worker the Finder runs in:
// {"choices": {"digits", "multipliers", "tolerances"}: the names each band of a
//  picker may take; "colours": {name: "#rrggbb"} for every band, "other_colour"
//  for any other name; "wirings": {network name as the JSON gives it:
//  {"width", "height", "shapes": [{"kind", "x1", "y1", "x2", "y2", "part"}]}}}
std::string page_tables()
{
    Json colours = Json::object();
    for (const auto& b : kBands) colours[std::string(b.name)] = band_colour(b.name);
    Json wirings = Json::object();
    for (int i = 0; i < kTopologyCount; ++i) {
        const auto t = static_cast<Topology>(i);
        wirings[topology_name(t)] = drawing_json(wiring(t));
    }
    return line_of(Json{{"choices",
                         {{"digits", digit_colours()},
                          {"multipliers", multiplier_colours()},
                          {"tolerances", tolerance_colour_names()}}},
                        {"colours", colours},
                        {"other_colour", band_colour("")},
                        {"wirings", wirings}});
}

}  // namespace

EMSCRIPTEN_BINDINGS(ohmweave)
{
    emscripten::value_object<Answer>("Answer").field("line", &Answer::line).field("field", &Answer::field);
    emscripten::function("answer", &answer_line);
    emscripten::function("colour", &colour_answer);
    emscripten::function("pageTables", &page_tables);
}
