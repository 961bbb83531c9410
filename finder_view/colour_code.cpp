/*
 * Turns a resistance into its markings and a list of band colours back into a resistance; both
 * directions describe the result's place in the E-series with the same helper. A typed value must
 * pass the resistance reader and then the tolerance reader before any marking is built. Bands get
 * a plain yes or no from one function, and a second one walks the same list again to word the
 * refusal.
 */
#include "finder_view/colour_code.hpp"

#include <algorithm>

#include "finder/candidates.hpp"
#include "finder/marking.hpp"
#include "finder/value_text.hpp"
#include "finder_view/request.hpp"
#include "finder_view/result_text.hpp"

namespace ohmweave::finder {
namespace {

// For 4.7 kΩ this gives "standard: E3, E6, E12, E24, E192; nearest E96 4.75 kΩ", since 4.75 is
// 0.05 away and 4.64 is 0.06.
std::string standard_text(const Exact& ohms)
{
    std::string in, near;
    for (Series s : {Series::E3, Series::E6, Series::E12, Series::E24, Series::E48, Series::E96, Series::E192}) {
        // A decade to each side leaves neighbours both below and above; the binary search needs
        // these values in ascending order.
        const auto values = series_values(s, ohms / 10, ohms * 10);
        if (std::binary_search(values.begin(), values.end(), ohms)) {
            in += (in.empty() ? "" : ", ") + series_name(s);
            continue;
        }
        // The coarser series are named when they hold the value, but give no nearest value.
        if (s != Series::E24 && s != Series::E96 && s != Series::E192) continue;
        const Exact* best = nullptr;
        Exact best_gap;
        for (const auto& v : values) {
            const Exact gap = abs(Exact(v - ohms));
            // The strict comparison keeps the earlier value on a tie. The pointer looks into this
            // pass's list, so it is used before the pass ends.
            if (!best || gap < best_gap) best = &v, best_gap = gap;
        }
        if (best) near += (near.empty() ? "" : ", ") + series_name(s) + " " + value_text(*best);
    }
    if (in.empty()) return "not a standard value; nearest " + near;
    return "standard: " + in + (near.empty() ? "" : "; nearest " + near);
}

}  // namespace

PartMark part_mark(const Exact& ohms, std::optional<Series> series, const Exact& tolerance_percent)
{
    PartMark m;
    const int digits = marking_digits(ohms, series);
    m.text = value_text(ohms);
    m.rkm = rkm_code(ohms, digits);
    if (auto bands = colour_bands(ohms, digits, tolerance_percent)) m.bands = std::move(*bands);
    m.eia96 = eia96_code(ohms);
    return m;
}

std::variant<ValueMarking, FieldError> value_marking(const std::string& text, Series series,
                                                     const std::string& tolerance)
{
    const auto v = read_resistance_or_refusal(text);
    // The value is checked first, so when both texts are bad the error names the value.
    if (!v) return FieldError{Field::Value, not_a_resistance(printable(text), v.refusal)};
    auto t = read_tolerance_field(tolerance.empty() ? std::nullopt : std::optional<std::string>(tolerance), series);
    if (auto* e = std::get_if<FieldError>(&t)) return std::move(*e);
    ValueMarking m;
    m.mark = part_mark(*v, series, std::get<Exact>(t));
    m.standard = standard_text(*v);
    return m;
}

std::optional<BandReading> read_bands(const std::vector<std::string>& bands)
{
    const auto read = read_colour_bands(bands);
    if (!read) return std::nullopt;
    BandReading r;
    r.ohms = read->ohms;
    r.tolerance_percent = read->tolerance_percent;
    r.text = value_text(r.ohms) + " \xc2\xb1" + percent_text(r.tolerance_percent) + " %";
    r.standard = standard_text(r.ohms);
    return r;
}

// Meant for bands that read_bands has refused: the last message is what remains when no check
// finds a fault, so good bands would get it too.
std::string bands_refusal(const std::vector<std::string>& bands)
{
    if (bands.size() != 4 && bands.size() != 5) return "4 or 5 bands, not " + std::to_string(bands.size());
    // The size check above keeps this from wrapping below zero. With 5 bands, indexes 0 to 2 are
    // digits, 3 the multiplier and 4 the tolerance.
    const std::size_t digits = bands.size() - 2;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::string place = "band " + std::to_string(i + 1) + ": ";
        const Band* b = band_named(bands[i]);
        if (!b) return place + "no band is \"" + printable(bands[i]) + "\"";
        if (i < digits && !b->digit) return place + bands[i] + " is no digit";
        if (i == digits + 1 && !b->tolerance_hundredths) return place + bands[i] + " gives no tolerance";
    }
    return "no value: every digit band is black";
}

}  // namespace ohmweave::finder
