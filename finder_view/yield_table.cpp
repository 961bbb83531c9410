/*
 * Carries the form's yield and drift inputs into the request's field texts, and the computed rows
 * back into the table as extra columns.
 */
#include "finder_view/yield_table.hpp"

#include "finder_view/finder_rows.hpp"

namespace ohmweave::finder {

void add_yield_texts(FieldTexts& texts, const YieldForm& f)
{
    if (!f.samples.empty()) {
        texts[Field::Yield] = {f.samples};
        // An empty Spec is left out rather than passed on as empty text, so that the tolerance
        // applies.
        if (!f.spec.empty()) texts[Field::Spec] = {f.spec};
        texts[Field::Distribution] = {f.distribution};
        texts[Field::Seed] = {f.seed};
        // Beside a ranking by margin from another field, so that both are refused.
        if (f.rank_by_yield) texts[Field::Rank].push_back("yield");
    }
    if (!f.tcr.empty()) {
        texts[Field::Tcr] = {f.tcr};
        texts[Field::Temp] = {f.temp};
        if (f.matched) texts[Field::Matched] = {"true"};
    }
}

void add_yield_columns(Table& table, const YieldRows& y)
{
    if (y.rows.empty()) return;
    // The first row can speak for all, since drift is set on every row or on none.
    const bool sampled = y.sampling.has_value(), drifting = y.rows.front().drift.has_value();
    if (sampled) table.headers.push_back("Yield (95 %)");
    if (drifting) table.headers.push_back("Drift");
    for (std::size_t i = 0; i < y.rows.size() && i < table.rows.size(); ++i) {
        auto& row = table.rows[i];
        const bool alert = !row.empty() && row.front().alert;  // a row whose parts do not fit stays marked
        // Every row has a yield once sampling is set, so the dereference holds.
        if (sampled) row.push_back({yield_text(*y.rows[i].yield), {}, std::nullopt, alert});
        if (drifting) row.push_back({drift_text(y, y.rows[i]), {}, std::nullopt, alert});
    }
}

}  // namespace ohmweave::finder
