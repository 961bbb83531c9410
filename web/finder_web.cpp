// What the web page asks of the Finder, through Embind. A find or divide
// request is a batch line, answered with the very line the command-line
// program's batch writes for it; the page draws that line and does no
// arithmetic of its own.

#include <emscripten/bind.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <variant>

#include "finder/bands.hpp"
#include "finder/network.hpp"
#include "finder/series.hpp"
#include "finder_view/batch_line.hpp"
#include "finder_view/colour_code.hpp"
#include "finder_view/divider_json.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/request.hpp"
#include "finder_view/searches.hpp"
#include "finder_view/wiring.hpp"

namespace {

using namespace ohmweave::finder;

// Where the page keeps a stock list typed into it; a line names it as "stock".
constexpr const char* kStockFile = "stock.txt";

// An answer line, and the key of the field it refuses ("" when it names none).
struct Answer {
    std::string line;
    std::string field;
};

// The key a batch line gives the field under: "min_total" for --min-total.
std::string field_key(Field field)
{
    std::string name = option_name(field);
    if (name == "TARGET") return "target";
    if (name.rfind("--", 0) != 0) return "";
    name.erase(0, 2);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

Answer refused(const std::string& message, std::string field = "")
{
    return {line_of(Json{{"error", message}}), std::move(field)};
}

// A line's answer, as `ohmweave-cli find|divide --batch` with no options writes it.
template <class Request, class Search, class ToJson>
Answer answered(const FieldTexts& texts, Request read_request, Search& search, ToJson to_json)
{
    auto request = read_request(texts, option_name);
    if (auto* e = std::get_if<FieldError>(&request)) return refused(e->message, field_key(e->field));
    auto found = search.find(std::get<0>(request));
    if (auto* e = std::get_if<FieldError>(&found)) return refused(e->message, field_key(e->field));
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
    const bool find = kind == "find";
    try {
        auto applied = apply_batch_line(line, {}, find ? find_options() : divide_options(), find ? "target" : "ratio");
        if (auto* bad = std::get_if<std::string>(&applied)) return refused(*bad);
        const FieldTexts texts = field_texts(std::get<OptionTexts>(applied));
        if (find)
            return answered(texts, read_network_request, network_search,
                            [](const NetworkRequest& r, const FindResult& f) { return find_json(r, f); });
        return answered(texts, read_divider_request, divider_search,
                        [](const DividerRequest& r, const std::vector<Divider>& d) { return divide_json(r, d); });
    } catch (const std::bad_alloc&) {
        return {R"({"error":"out of memory"})", ""};
    } catch (const std::exception& e) {
        return refused(std::string("line not handled: ") + e.what());
    }
}

// The colour code of a typed value: {"text", "rkm", "bands", "eia96", "standard"},
// or {"error", "field"}.
std::string marking_of(const std::string& value, const std::string& series, const std::string& tolerance)
{
    const auto s = series_from_name(series);
    auto m = value_marking(value, s.value_or(Series::E24), tolerance);
    if (auto* e = std::get_if<FieldError>(&m)) {
        Json j{{"error", e->message}, {"field", e->field == Field::Value ? "value" : "tolerance"}};
        return line_of(j);
    }
    const auto& v = std::get<ValueMarking>(m);
    Json j{{"text", v.mark.text}, {"rkm", v.mark.rkm}, {"bands", v.mark.bands}};
    j["eia96"] = v.mark.eia96 ? Json(*v.mark.eia96) : Json(nullptr);
    j["standard"] = v.standard;
    return line_of(j);
}

// "#rrggbb" for a band's name.
std::string band_colour(const std::string& name)
{
    const Rgb c = band_rgb(name);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The wiring of a network named as its JSON names it ("R1+(R2||R3)"):
// {"width", "height", "shapes": [{"kind", "x1", "y1", "x2", "y2", "part"}]}, or null.
std::string wiring_of(const std::string& network)
{
    for (int i = 0; i < kTopologyCount; ++i) {
        const auto t = static_cast<Topology>(i);
        if (network != topology_name(t)) continue;
        const Drawing d = wiring(t);
        Json shapes = Json::array();
        for (const auto& s : d.shapes)
            shapes.push_back({{"kind", s.kind == Shape::Kind::Wire ? "wire" : "resistor"},
                              {"x1", s.x1},
                              {"y1", s.y1},
                              {"x2", s.x2},
                              {"y2", s.y2},
                              {"part", s.part}});
        return line_of(Json{{"width", d.width}, {"height", d.height}, {"shapes", shapes}});
    }
    return "null";
}

}  // namespace

EMSCRIPTEN_BINDINGS(ohmweave)
{
    emscripten::value_object<Answer>("Answer").field("line", &Answer::line).field("field", &Answer::field);
    emscripten::function("answer", &answer_line);
    emscripten::function("marking", &marking_of);
    emscripten::function("bandColour", &band_colour);
    emscripten::function("wiring", &wiring_of);
}
