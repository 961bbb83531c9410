/*
 * Gives the form's names for the fields and looks up the text that counts for a field.
 */
#include "finder_view/field.hpp"

namespace ohmweave::finder {

// Has the shape of FieldNames, so a form can hand it to the readers, which put the name into their
// messages. The names are wording for people and may differ from the enumerator: Yield reads
// "samples".
std::string field_label(Field field)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new field that has no name here.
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
    case Field::MaxError: return "max error";
    case Field::TimeLimit: return "time limit";
    case Field::Yield: return "samples";
    case Field::Spec: return "spec";
    case Field::Distribution: return "distribution";
    case Field::Seed: return "seed";
    case Field::Rank: return "rank";
    case Field::Tcr: return "TCR";
    case Field::Temp: return "temperature";
    case Field::Matched: return "matched";
    case Field::Gain: return "gain";
    case Field::InvertingGain: return "inverting gain";
    case Field::VrefTolerance: return "Vref tolerance";
    case Field::FeedbackCurrent: return "feedback current";
    case Field::Load: return "load";
    case Field::VinTolerance: return "Vin tolerance";
    case Field::VoutMin: return "Vout min";
    case Field::VoutMax: return "Vout max";
    case Field::Package: return "package";
    case Field::MaxPower: return "max power";
    case Field::MaxVolts: return "max volts";
    case Field::Derate: return "derate";
    case Field::MustFit: return "must fit";
    case Field::Across: return "across";
    case Field::Through: return "through";
    }
    // Reached when the value matches no case; without it the function would end with no return
    // value.
    return "?";
}

// For Exclude, which may hold several texts, this gives just the last, so a caller that needs them
// all must read the map itself.
std::optional<std::string> given(const FieldTexts& texts, Field field)
{
    const auto it = texts.find(field);
    // A field with an empty list counts as not given. A list holding an empty string does count as
    // given, and the reader of that field has to deal with the empty text.
    if (it == texts.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

}  // namespace ohmweave::finder
