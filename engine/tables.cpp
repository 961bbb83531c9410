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

void make_tables(Tables& tables)
{
    tables.e12_count = fill(tables.e12_values, 2) - kE12Unsearched;
    tables.e24_count = fill(tables.e24_values, 1) - kE24Unsearched;
}

}  // namespace ohmweave
