/*
 * Refills the working table and its length together, so both describe one series.
 */
#include "engine/calculation_state.hpp"

namespace ohmweave {

void load_values(Calculation& c, bool e12)
{
    c.values = e12 ? c.tables.e12_values : c.tables.e24_values;
    c.value_count = e12 ? c.tables.e12_count : c.tables.e24_count;
}

}  // namespace ohmweave
