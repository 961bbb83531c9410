#include "finder_view/searches.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "finder/marking.hpp"
#include "finder/ratings.hpp"
#include "finder/voltage_text.hpp"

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

// Keeps the search to dividers whose parts may fit: the ratios that keep
// each leg's voltage within its parts' limit, and, without a load, the
// totals that keep the nominal power, Vin² / (R1 + R2), within what all
// parts together may take (each part's worst case is at least its nominal).
void narrow_to_fit(DividerQuery& q, const DividerSpec& spec, const PartLimits& limits)
{
    if (const auto fit = fit_ratio_bounds(spec, limits, q.parts_per_leg)) {
        std::array<Exact, 2> bounds = *fit;
        if (q.min_ratio && q.max_ratio) bounds = both(bounds, {*q.min_ratio, *q.max_ratio});
        q.min_ratio = bounds[0];
        q.max_ratio = bounds[1];
    }
    if (spec.vin && !spec.load && limits.watts) {
        const Exact lowest = *spec.vin * *spec.vin / (*limits.watts * 2 * q.parts_per_leg);
        if (lowest > q.min_total) q.min_total = lowest;
    }
}

Exact margin_of(const Divider& d, const DividerSpec& spec)
{
    return *evaluate_divider(d.r1_total, d.r2_total, spec).margin;
}

// The first q.top dividers by the larger margin, then the ranking. Every
// divider of margin m or more meets the window narrowed by m at each given
// end, so its ratio lies within that window's bounds: a search there with the
// filter "margin ≥ m" finds all of them when it stops short of its list's
// length. m starts at the window's half width (or its one end) and halves
// until that complete set holds q.top dividers; below a millionth of its
// start it becomes 0, every divider in the window. Too many at one m (the
// list filled) moves m back up halfway.
std::vector<Divider> by_margin(DividerFinder& finder, const DividerQuery& q, const DividerSpec& spec,
                               const FitTest* fit, const DividerScreen& screen)
{
    constexpr int kMost = 5000;
    const Exact start = spec.vout_min && spec.vout_max ? Exact((*spec.vout_max - *spec.vout_min) / 2)
                                                       : (spec.vout_max ? *spec.vout_max : *spec.vout_min);
    Exact m = start, above = start * 2;
    for (int round = 0; round < 200; ++round) {
        DividerSpec narrowed = spec;
        if (spec.vout_min) narrowed.vout_min = *spec.vout_min + m;
        if (spec.vout_max) narrowed.vout_max = *spec.vout_max - m;
        DividerQuery wide = q;
        wide.top = kMost;
        const auto bounds = *window_ratio_bounds(narrowed);
        wide.min_ratio = q.min_ratio && *q.min_ratio > bounds[0] ? *q.min_ratio : bounds[0];
        wide.max_ratio = q.max_ratio && *q.max_ratio < bounds[1] ? *q.max_ratio : bounds[1];
        std::vector<Divider> found;
        if (*wide.min_ratio <= *wide.max_ratio)
            found = finder.find(
                wide,
                [&](const Divider& d) {
                    const auto e = evaluate_divider(d.r1_total, d.r2_total, spec);
                    return e.in_window && *e.margin >= m && (!fit || fit->fits(d.r1, d.r2));
                },
                screen);
        const bool complete = found.size() < std::size_t(kMost);
        if (complete && (found.size() >= std::size_t(q.top) || sgn(m) == 0)) {
            std::vector<std::pair<Exact, Divider>> ranked;
            for (auto& d : found) ranked.emplace_back(margin_of(d, spec), std::move(d));
            std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
                if (const int c = cmp(a.first, b.first); c != 0) return c > 0;
                return divider_ranks_before(a.second, b.second);
            });
            std::vector<Divider> list;
            for (std::size_t i = 0; i < ranked.size() && i < std::size_t(q.top); ++i)
                list.push_back(std::move(ranked[i].second));
            return list;
        }
        if (complete) {
            above = m;
            m = m * 1000000 < start ? Exact(0) : Exact(m / 2);
        } else {
            m = (m + above) / 2;
        }
    }
    throw InputError("too many dividers tie on their margin to rank them");
}

}  // namespace

std::variant<FindResult, FieldError> NetworkSearch::find(const NetworkRequest& r)
{
    try {
        const auto& values = r.candidates.candidates.values;
        NetworkFilter accept;
        if (r.ratings && r.ratings->ratings.must_fit) {
            auto test =
                std::make_shared<FitTest>(values, r.candidates.tolerance, r.ratings->drive, r.ratings->ratings.limits);
            accept = [test](const Network& n) { return test->fits(n); };
        }
        return run_on(finder_, values,
                      [&r, &accept](NetworkFinder& f) { return f.find(r.target, r.parts, r.top, accept); });
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
}

std::variant<std::vector<Divider>, FieldError> DividerSearch::find(const DividerRequest& r)
{
    std::vector<Divider> found;
    const auto& values = r.candidates.candidates.values;
    const auto& spec = r.spec.spec;
    const bool must_fit = r.spec.ratings && r.spec.ratings->must_fit;
    std::optional<FitTest> fit;
    if (must_fit) fit.emplace(values, spec, r.spec.ratings->limits);
    DividerFilter accept;
    DividerScreen screen;
    if (r.spec.window() || must_fit)
        accept = [&](const Divider& d) {
            return (!r.spec.window() || evaluate_divider(d.r1_total, d.r2_total, spec).in_window) &&
                   (!fit || fit->fits(d.r1, d.r2));
        };
    if (fit) screen = [&](const Network& r1, const Network& r2) { return fit->may_fit(r1, r2); };
    DividerQuery q = r.query;
    if (must_fit) narrow_to_fit(q, spec, r.spec.ratings->limits);
    try {
        found = run_on(finder_, values, [&](DividerFinder& f) {
            return r.spec.rank_margin ? by_margin(f, q, spec, fit ? &*fit : nullptr, screen)
                                      : f.find(q, accept, screen);
        });
    } catch (const InputError& e) {
        return FieldError{Field::Max, e.what()};
    }
    if (found.empty() && !accept)
        return FieldError{Field::MaxTotal,
                          "no divider of " + r.candidates.description + " has a total R1 + R2 within " +
                              value_text(r.query.min_total) + " \xe2\x80\xa6 " + value_text(r.query.max_total),
                          true};
    if (found.empty()) {
        std::string why = "no divider of " + r.candidates.description + " with a total R1 + R2 within " +
                          value_text(r.query.min_total) + " \xe2\x80\xa6 " + value_text(r.query.max_total);
        if (r.spec.window())
            why +=
                " keeps Vout " +
                (spec.vout_min ? "at or above " + voltage_text(*spec.vout_min) + (spec.vout_max ? " and " : "") : "") +
                (spec.vout_max ? "at or below " + voltage_text(*spec.vout_max) : "") + " under every tolerance";
        if (must_fit) why += std::string(r.spec.window() ? " with" : " has") + " every part within its ratings";
        return FieldError{r.spec.window() ? Field::VoutMin : Field::MustFit, why, true};
    }
    return found;
}

}  // namespace ohmweave::finder
