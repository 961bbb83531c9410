#pragma once
// The colour code both ways, as the Finder's faces show it: a value's
// marking (letter code, bands, EIA-96 code) and the value that bands read as,
// each with the standard series it belongs to. The band colours themselves
// are finder/bands.hpp.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "finder/bands.hpp"
#include "finder/exact.hpp"
#include "finder/series.hpp"
#include "finder_view/field.hpp"

namespace ohmweave::finder {

// How one part is marked.
struct PartMark {
    std::string text;                  // "4.7 kΩ"
    std::string rkm;                   // "4K7"
    std::vector<std::string> bands;    // empty when the value has no colour code
    std::optional<std::string> eia96;  // "65B"
};

// The marking of a value of the series (nothing: a stock value, its own digits) at that tolerance.
PartMark part_mark(const Exact& ohms, std::optional<Series> series, const Exact& tolerance_percent);

// The colour code of one value: typed value → marking.
struct ValueMarking {
    PartMark mark;         // bands for the series' digits and tolerance
    std::string standard;  // "standard: E24, E48 …" or the nearest values
};
// An error on Value for a text that is no resistance, on Tolerance for a
// tolerance that has no band (empty: the series' default).
std::variant<ValueMarking, FieldError> value_marking(const std::string& text, Series series,
                                                     const std::string& tolerance);

// Bands → value: 4 or 5 colour names (digits, multiplier, tolerance); 4 bands
// have two digits, 5 bands three. Nothing when a colour cannot stand where it is.
struct BandReading {
    Exact ohms;
    Exact tolerance_percent;
    std::string text;      // "4.7 kΩ ±5 %"
    std::string standard;  // "standard: E24" or "not a standard value; nearest E24 4.7 kΩ, E96 4.64 kΩ, E192 4.7 kΩ"
};
std::optional<BandReading> read_bands(const std::vector<std::string>& bands);
// Why read_bands gives nothing for these bands: "4 or 5 bands, not 3",
// "band 1: gold is no digit", "band 4: yellow gives no tolerance",
// "band 2: no band is \"purple\"", "no value: every digit band is black".
std::string bands_refusal(const std::vector<std::string>& bands);

}  // namespace ohmweave::finder
