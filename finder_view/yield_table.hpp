#pragma once
// The yield and drift inputs of a form and the columns they add to its table.
//
// A form always holds every input; a field is handed over only when it
// matters: Spec, Distribution, Seed and Rank with a number of samples, Temp
// and Matched with a TCR. Empty samples or TCR: nothing is sampled, nothing
// drifts, and the table is as without them.

#include <string>

#include "finder_view/field.hpp"
#include "finder_view/yield_rows.hpp"

namespace ohmweave::finder {

struct YieldForm {
    std::string samples;  // empty: no yield
    std::string spec;     // empty: the tolerance
    std::string distribution = "uniform";
    std::string seed = "1";
    bool rank_by_yield = false;
    std::string tcr;  // empty: no drift
    std::string temp = "-40..85";
    bool matched = false;
};

void add_yield_texts(FieldTexts& texts, const YieldForm& form);

struct Table;
// "Yield (95 %)" and "Drift" after the table's own columns, as asked.
void add_yield_columns(Table& table, const YieldRows& y);

}  // namespace ohmweave::finder
