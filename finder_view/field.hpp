#pragma once
// The fields of the Finder's requests, their texts, and the error that names
// one of them.
//
// Every face gives the same fields: the window (and a web page) as widgets,
// the command line as options. It hands their texts over by field; a reader
// that refuses one says which field and why, and the face marks the field or
// prints the message. A message names fields as the face calls them
// (`FieldNames`): the command line says "--min 10 kΩ is above --max 1 kΩ", a
// form "min 10 kΩ is above max 1 kΩ".

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ohmweave::finder {

enum class Field {
    Target,
    Series,
    Stock,
    Min,
    Max,
    Exclude,
    Ratio,
    Vin,
    Vout,
    Vref,
    Total,
    MinTotal,
    MaxTotal,
    Value,
    Tolerance,
    Parts,
    Top,
    PartsPerLeg,
    MaxError,
    TimeLimit,
    // Yield and drift (finder_view/yield_request.hpp).
    Yield,
    Spec,
    Distribution,
    Seed,
    Rank,  // also the ranking by margin (finder_view/spec_request.hpp)
    Tcr,
    Temp,
    Matched,
    // A divider to a specification (finder_view/spec_request.hpp).
    Gain,
    InvertingGain,
    VrefTolerance,
    FeedbackCurrent,
    Load,
    VinTolerance,
    VoutMin,
    VoutMax,
    // The ratings of each part.
    Package,
    MaxPower,
    MaxVolts,
    Derate,
    MustFit,
    Across,
    Through,
};

struct FieldError {
    Field field;          // the field to mark
    std::string message;  // why, for people
    // The texts are all good, but there is nothing to list: no candidate
    // value in the range, no divider within the totals.
    bool nothing_found = false;
};

// How a face names a field in messages.
using FieldNames = std::string (*)(Field);

// The names a form shows: "target", "min", "max total", "Vout".
std::string field_label(Field field);

// The texts of a request by field. A field that is not there was not given,
// and its default applies; only Exclude holds more than one text, the others
// their last.
using FieldTexts = std::map<Field, std::vector<std::string>>;

// The field's last text, or nothing when it was not given.
std::optional<std::string> given(const FieldTexts& texts, Field field);

}  // namespace ohmweave::finder
