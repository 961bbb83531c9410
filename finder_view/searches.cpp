#include "finder_view/searches.hpp"

#include "finder/marking.hpp"

namespace ohmweave::finder {
namespace {

// What `run` gives for the finder of `values`, set up anew only when the
// values changed. A search that throws (out of memory while building its
// tables, say) takes the finder with it, so that what it had half built is
// freed before the next request.
template <class Finder, class Run>
auto run_on(std::optional<Finder>& finder, const std::vector<Exact>& values, const Run& run)
{
    // emplace ends the old finder, and frees its tables, before the new one builds its own.
    if (!finder || finder->values() != values) finder.emplace(values);
    try {
        return run(*finder);
    } catch (...) {
        finder.reset();
        throw;
    }
}

}  // namespace

std::variant<FindResult, FieldError> NetworkSearch::find(const NetworkRequest& r)
{
    try {
        return run_on(finder_, r.candidates.candidates.values,
                      [&r](NetworkFinder& f) { return f.find(r.target, r.parts, r.top); });
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
}

std::variant<std::vector<Divider>, FieldError> DividerSearch::find(const DividerRequest& r)
{
    std::vector<Divider> found;
    try {
        found = run_on(finder_, r.candidates.candidates.values, [&r](DividerFinder& f) { return f.find(r.query); });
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
