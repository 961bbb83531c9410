#include "finder_view/field.hpp"

namespace ohmweave::finder {

std::string field_label(Field field)
{
    switch (field) {
    case Field::Target: return "target";
    case Field::Series: return "series";
    case Field::Stock: return "stock";
    case Field::Min: return "min";
    case Field::Max: return "max";
    case Field::Exclude: return "exclude";
    case Field::Ratio: return "ratio";
    case Field::Vin: return "Vin";
    case Field::Vout: return "Vout";
    case Field::Vref: return "Vref";
    case Field::Total: return "total";
    case Field::MinTotal: return "min total";
    case Field::MaxTotal: return "max total";
    case Field::Value: return "value";
    case Field::Tolerance: return "tolerance";
    case Field::Parts: return "parts";
    case Field::Top: return "top";
    case Field::PartsPerLeg: return "parts per leg";
    }
    return "?";
}

std::optional<std::string> given(const FieldTexts& texts, Field field)
{
    const auto it = texts.find(field);
    if (it == texts.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

}  // namespace ohmweave::finder
