/*
 * Looks up colour bands in kBands by name, and builds each list of colour names by filtering and
 * sorting that same table on one optional key.
 */
#include "finder/bands.hpp"

#include <algorithm>

namespace ohmweave::finder {
namespace {

// The names of the bands that have `key`, ordered by it.
template <class Key>
std::vector<std::string> names_by(Key key)
{
    std::vector<const Band*> bands;
    for (const auto& b : kBands)
        if (key(b)) bands.push_back(&b);
    // Dereferencing is safe only because bands without a key were dropped above; equal keys keep
    // their kBands order.
    std::stable_sort(bands.begin(), bands.end(), [&](const Band* a, const Band* b) { return *key(*a) < *key(*b); });
    std::vector<std::string> names;
    names.reserve(bands.size());
    for (const Band* b : bands) names.emplace_back(b->name);
    return names;
}

// Negated so the ascending sort puts wide tolerances first: 200 gives -200, ahead of 100 as -100.
// Zero means no tolerance, which drops the band.
std::optional<int> widest_first(const Band& b)
{
    return b.tolerance_hundredths ? std::optional<int>(-b.tolerance_hundredths) : std::nullopt;
}

}  // namespace

const Band* band_named(std::string_view name)
{
    for (const auto& b : kBands)
        if (b.name == name) return &b;
    return nullptr;
}

Rgb band_rgb(std::string_view name)
{
    // An unmatched name gets plain grey instead of failing.
    const Band* b = band_named(name);
    return b ? b->rgb : Rgb{160, 160, 160};
}

const std::vector<std::string>& digit_colours()
{
    static const std::vector<std::string> names = names_by([](const Band& b) { return b.digit; });
    return names;
}

const std::vector<std::string>& multiplier_colours()
{
    // Wrapped in an optional, so even a multiplier of 0 keeps its band.
    static const std::vector<std::string> names =
        names_by([](const Band& b) { return std::optional<int>(b.multiplier); });
    return names;
}

const std::vector<std::string>& tolerance_colour_names()
{
    static const std::vector<std::string> names = names_by(widest_first);
    return names;
}

}  // namespace ohmweave::finder
