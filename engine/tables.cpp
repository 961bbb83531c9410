#include "tables.hpp"

namespace ohmweave {
namespace {

constexpr int kDecades = 9;
// Entries of the ninth decade above 22 megohm are filled but never searched.
constexpr int kE12Unsearched = 7;
constexpr int kE24Unsearched = 15;

// Fills one table, decade by decade, from every step-th base value and
// returns the number of slots filled.
int fill(ValueTable& table, int step)
{
    int slot = 1;
    Real6 factor = kOneTenth;
    const Extended ten(10);
    for (int decade = 0; decade < kDecades; ++decade) {
        for (std::size_t pos = 0; pos < e24_base.size(); pos += std::size_t(step)) {
            table[std::size_t(slot - 1)] = to_real6(to_extended(e24_base[pos]) * to_extended(factor));
            ++slot;
        }
        factor = to_real6(to_extended(factor) * ten);
    }
    return slot - 1;
}

}  // namespace

PreparedTable prepare_table(const ValueTable& values, std::int32_t count)
{
    PreparedTable t;
    t.count = count;
    t.values = values;
    if (count < 1 || count > kTableSlots) return t;
    const Extended one(1);
    const Extended low = to_extended(power_of_two(-100));
    const Extended high = to_extended(power_of_two(100));
    for (std::size_t k = 0; k < std::size_t(count); ++k) {
        const Extended v = to_extended(values[k]);
        if (v < low || v > high) return t;
        if (k > 0 && !(t.value[k - 1] < v)) return t;
        t.value[k] = v;
        t.reciprocal[k] = one / v;
    }
    t.ready = true;
    return t;
}

void make_tables(Tables& tables)
{
    tables.e12_count = fill(tables.e12_values, 2) - kE12Unsearched;
    tables.e24_count = fill(tables.e24_values, 1) - kE24Unsearched;
    tables.e12_prepared = prepare_table(tables.e12_values, tables.e12_count);
    tables.e24_prepared = prepare_table(tables.e24_values, tables.e24_count);
}

}  // namespace ohmweave
