#include "finder_view/searches.hpp"

#include "finder/marking.hpp"

namespace ohmweave::finder {
namespace {

// What `run` gives for the finder of the request's values and quantities,
// set up anew only when either changed. A search that throws (out of memory
// while building its tables, say) takes the finder with it, so that what it
// had half built is freed before the next request.
template <class Finder, class Run>
auto run_on(std::optional<Finder>& finder, const CandidateRequest& c, const Run& run)
{
    const auto& values = c.candidates.values;
    auto quantities = c.quantities();
    // emplace ends the old finder, and frees its tables, before the new one builds its own.
    if (!finder || finder->values() != values || finder->quantities() != quantities)
        finder.emplace(values, std::move(quantities));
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
        return run_on(finder_, r.candidates,
                      [&r](NetworkFinder& f) { return f.find(r.target, r.parts, searched_rows(r.yield, r.top)); });
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
}

std::variant<std::vector<Divider>, FieldError> DividerSearch::find(const DividerRequest& r)
{
    std::vector<Divider> found;
    try {
        found = run_on(finder_, r.candidates, [&r](DividerFinder& f) {
            DividerQuery q = r.query;
            q.top = searched_rows(r.yield, q.top);
            return f.find(q);
        });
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
