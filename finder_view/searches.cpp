#include "finder_view/searches.hpp"

#include "finder/marking.hpp"

namespace ohmweave::finder {
namespace {

template <class Finder>
Finder& finder_for(std::optional<Finder>& finder, const std::vector<Exact>& values)
{
    // emplace ends the old finder, and frees its tables, before the new one builds its own.
    if (!finder || finder->values() != values) finder.emplace(values);
    return *finder;
}

}  // namespace

std::variant<FindResult, FieldError> NetworkSearch::find(const NetworkRequest& r)
{
    try {
        return finder_for(finder_, r.candidates.candidates.values).find(r.target, r.parts, r.top);
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
}

std::variant<std::vector<Divider>, FieldError> DividerSearch::find(const DividerRequest& r)
{
    std::vector<Divider> found;
    try {
        found = finder_for(finder_, r.candidates.candidates.values).find(r.query);
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
    if (found.empty())
        return FieldError{Field::MaxTotal,
                          "no divider of " + r.candidates.description + " has a total R1 + R2 within " +
                              value_text(r.query.min_total) + " \xe2\x80\xa6 " + value_text(r.query.max_total),
                          true};
    return found;
}

}  // namespace ohmweave::finder
