/*
 * Answers a colour-code request given as JSON text with one line of JSON. The text is parsed, then
 * its keys and value types are checked as a whole, and the two halves of the answer are built
 * after that. The later steps convert values without checking them again, so the check has to come
 * first. An error inside one half stays there and leaves the other half intact.
 */
#include "finder_view/colour_json.hpp"

#include <array>
#include <vector>

#include "finder/candidates.hpp"
#include "finder_view/colour_code.hpp"
#include "finder_view/finder_json.hpp"

namespace ohmweave::finder {
namespace {

constexpr std::array<const char*, 3> kTextKeys = {"value", "series", "tolerance"};

// What is wrong with the request's keys, or "" when nothing is.
std::string refusal(const Json& request)
{
    if (!request.is_object()) return "not a JSON object";
    for (const auto& [key, value] : request.items()) {
        if (key == "bands") {
            if (!value.is_array()) return "\"bands\" must be a list of colour names";
            for (const auto& band : value)
                if (!band.is_string()) return "\"bands\" must be a list of colour names";
            continue;
        }
        bool text_key = false;
        // The key is a std::string, so == compares the text and not the pointers.
        for (const char* k : kTextKeys) text_key = text_key || key == k;
        if (!text_key) return "unknown key \"" + printable(key) + "\"";
        if (!value.is_string()) return "\"" + key + "\" must be a string";
    }
    return "";
}

// Expects a request that refusal() has passed, or get would throw on a value of another type. The
// test for the key is needed because [] on a const object must not be used with an absent key.
std::string text_of(const Json& request, const char* key)
{
    return request.contains(key) ? request[key].get<std::string>() : std::string();
}

Json marking_json(const std::string& value, const std::string& series, const std::string& tolerance)
{
    const auto m = value_marking(value, series_from_name(series).value_or(Series::E24), tolerance);
    if (const auto* e = std::get_if<FieldError>(&m))
        return Json{{"error", e->message}, {"field", e->field == Field::Value ? "value" : "tolerance"}};
    const auto& v = std::get<ValueMarking>(m);
    Json j{{"text", v.mark.text}, {"rkm", v.mark.rkm}, {"bands", v.mark.bands}};
    j["eia96"] = v.mark.eia96 ? Json(*v.mark.eia96) : Json(nullptr);
    j["standard"] = v.standard;
    return j;
}

Json reading_json(const std::vector<std::string>& bands)
{
    const auto r = read_bands(bands);
    if (!r) return Json{{"error", bands_refusal(bands)}};
    return Json{{"ohms", number_json(r->ohms)},
                {"exact", exact_text(r->ohms)},
                {"tolerance", number_json(r->tolerance_percent)},
                {"text", r->text},
                {"standard", r->standard}};
}

}  // namespace

std::string colour_answer(const std::string& request)
{
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which is tested before anything else reads it.
    const Json j = Json::parse(request, nullptr, false);
    if (j.is_discarded()) return line_of(Json{{"error", "not a JSON object"}});
    if (const std::string bad = refusal(j); !bad.empty()) return line_of(Json{{"error", bad}});
    Json answer;
    const std::string value = text_of(j, "value");
    // With no value, the series and tolerance texts are not read, so a bad tolerance alone gives
    // no error.
    answer["marking"] =
        value.empty() ? Json(nullptr) : marking_json(value, text_of(j, "series"), text_of(j, "tolerance"));
    // An empty list still counts as given and is answered with "4 or 5 bands, not 0".
    answer["reading"] = j.contains("bands") ? reading_json(j["bands"].get<std::vector<std::string>>()) : Json(nullptr);
    return line_of(answer);
}

}  // namespace ohmweave::finder
