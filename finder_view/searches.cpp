#include "finder_view/searches.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "finder/exact.hpp"
#include "finder/marking.hpp"
#include "finder/ratings.hpp"
#include "finder/voltage_text.hpp"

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

// The ratios a divider of margin m or more may have: those of the window
// narrowed by m at each given end, within the query's own bounds. Empty
// (lo > hi) when none.
std::array<Exact, 2> margin_band(const DividerSpec& spec, const DividerQuery& q, const Exact& m)
{
    DividerSpec narrowed = spec;
    if (spec.vout_min) narrowed.vout_min = *spec.vout_min + m;
    if (spec.vout_max) narrowed.vout_max = *spec.vout_max - m;
    auto band = *window_ratio_bounds(narrowed);
    if (q.min_ratio && *q.min_ratio > band[0]) band[0] = *q.min_ratio;
    if (q.max_ratio && *q.max_ratio < band[1]) band[1] = *q.max_ratio;
    return band;
}

// Where the band closes as m grows: near there lie the largest margins. Only
// where the search starts; any ratio would give the same list.
Exact margin_centre(const DividerSpec& spec, const DividerQuery& q)
{
    const auto is_open = [&](const Exact& m) {
        const auto band = margin_band(spec, q, m);
        return band[0] <= band[1];
    };
    Exact open = 0, closed = 1;  // the band is open at m = open, closed at m = closed
    for (int k = 0; k < 64 && is_open(closed); ++k) {
        open = closed;
        closed *= 2;
    }
    for (int k = 0; k < 40; ++k) {
        const Exact m = (open + closed) / 2;
        (is_open(m) ? open : closed) = m;
    }
    const auto band = margin_band(spec, q, open);
    // A short fraction, so that the exact errors measured from it stay cheap.
    // Its numerator is read from digits: where a long has 32 bits (the web
    // page's build), 10^12 does not fit one.
    const long long scaled = std::llround(nearest_double((band[0] + band[1]) / 2) * 1e12);
    return Exact(integer_of_digits(std::to_string(scaled))) * power_of_ten(-12);
}

// The first q.top dividers by the larger margin, then the ranking, started
// from those nearest the ratio where the margins are largest.
std::vector<Divider> by_margin(DividerFinder& finder, const DividerQuery& q, const DividerSpec& spec,
                               const DividerFilter& accept, const DividerScreen& screen)
{
    const auto open = margin_band(spec, q, 0);
    if (open[0] > open[1]) return {};
    DividerQuery near = q;
    near.ratio = margin_centre(spec, q);
    auto seed = finder.find(near, accept, screen);
    for (auto& d : seed) d.error = abs(d.ratio - q.ratio);  // measured from the wanted ratio again
    return finder.by_margin(q, spec, std::move(seed), accept, screen);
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
        return run_on(finder_, r.candidates, [&r, &accept](NetworkFinder& f) {
            return f.find(r.target, r.parts, searched_rows(r.yield, r.top), accept);
        });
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
        found = run_on(finder_, r.candidates, [&](DividerFinder& f) {
            q.top = searched_rows(r.yield, q.top);
            return r.spec.rank_margin ? by_margin(f, q, spec, accept, screen) : f.find(q, accept, screen);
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
