#include "cli/batch.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace ohmweave::cli {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 3> kUnits = {"Ohms", "Kilohms", "Megohms"};

struct Bad {
    std::string message;
};

std::string string_of(const json& v, const std::string& key)
{
    if (!v.is_string()) throw Bad{"\"" + key + "\" must be a string"};
    return v.get<std::string>();
}

int unit_of(const json& v, const std::string& key)
{
    if (v.is_string())
        for (std::size_t i = 0; i < kUnits.size(); ++i)
            if (v.get<std::string>() == kUnits[i]) return int(i);
    throw Bad{"\"" + key + "\" must be \"Ohms\", \"Kilohms\" or \"Megohms\""};
}

int integer_of(const json& v, const std::string& key, int low, int high, const std::string& allowed)
{
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n >= low && n <= high) return int(n);
    }
    throw Bad{"\"" + key + "\" must be " + allowed};
}

}  // namespace

std::variant<Settings, std::string> apply_line(const std::string& line, const Settings& settings)
{
    const json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return std::string("not a JSON object");
    Settings s = settings;
    try {
        for (const auto& [key, value] : object.items()) {
            if (key == "target")
                s.target = string_of(value, key);
            else if (key == "unit")
                s.unit = unit_of(value, key);
            else if (key == "mode")
                s.mode = std::uint8_t(integer_of(value, key, 1, 3, "1, 2 or 3"));
            else if (key == "series") {
                if (value == "E12" || value == "E24")
                    s.e12 = value == "E12";
                else
                    throw Bad{"\"series\" must be \"E12\" or \"E24\""};
            } else if (key == "error")
                s.allowed_error = string_of(value, key);
            else if (key == "fixed")
                s.fixed = string_of(value, key);
            else if (key == "fixed_unit")
                s.fixed_unit = unit_of(value, key);
            else if (key == "bands") {
                const int bands = integer_of(value, key, 4, 5, "4 or 5");
                s.bands = bands;
            } else
                throw Bad{"unknown key \"" + key + "\""};
        }
    } catch (const Bad& bad) {
        return bad.message;
    }
    return s;
}

}  // namespace ohmweave::cli
