/*
 * Checks the two resistor value tables that make_tables builds and the copy that load_values puts
 * into a Calculation. Expected values come from decimal texts: nominal turns a slot number into a
 * text and nearest turns that into a Real6, so the expectation does not pass through the
 * arithmetic under test. Table entries are compared bit for bit, because some differ from their
 * nominal value in the last place and those differences are pinned here as required results. Slots
 * are numbered from 1 in messages and lists, while arrays are indexed from 0.
 */
#include "engine/tables.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/calculation.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::hex;
using testing::ohms;
using testing::r6;

const char* const kE24Decimals[24] = {"1.0", "1.1", "1.2", "1.3", "1.5", "1.6", "1.8", "2.0",
                                      "2.2", "2.4", "2.7", "3.0", "3.3", "3.6", "3.9", "4.3",
                                      "4.7", "5.1", "5.6", "6.2", "6.8", "7.5", "8.2", "9.1"};

// The Real6 nearest a decimal text, independent of make_tables.
Real6 nearest(const std::string& decimal)
{
    return r6(std::strtold(decimal.c_str(), nullptr));
}

// Nominal value of a slot (1-based) of a table holding every step-th base value.
std::string nominal(int slot, int per_decade)
{
    const int decade = (slot - 1) / per_decade;  // 0 is 0.1 to 0.91
    // The E12 table takes every second base value. Slot 26 with 12 per decade gives decade 2 and
    // pos 1 * 2 = 2, hence "1.2E1", 12 ohms.
    const int pos = ((slot - 1) % per_decade) * (24 / per_decade);
    return std::string(kE24Decimals[pos]) + "E" + std::to_string(decade - 1);
}

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { make_tables(t); }
    Tables t;
};

TEST(E24Base, EachEntryIsTheReal6NearestItsDecimalValue)
{
    for (int pos = 0; pos < 24; ++pos)
        EXPECT_EQ(hex(e24_base[std::size_t(pos)]), hex(nearest(kE24Decimals[pos]))) << pos + 1;
}

TEST_F(TablesTest, CountsAndLandmarkSlots)
{
    EXPECT_EQ(t.e12_count, 101);
    EXPECT_EQ(t.e24_count, 201);
    EXPECT_EQ(hex(t.e12_values[0]), "7D CD CC CC CC 4C");
    EXPECT_EQ(hex(t.e24_values[0]), "7D CD CC CC CC 4C");
    EXPECT_EQ(ohms(t.e12_values[12]), 1.0L);
    EXPECT_EQ(ohms(t.e24_values[24]), 1.0L);
    EXPECT_EQ(ohms(t.e12_values[100]), 22000000.0L);
    EXPECT_EQ(ohms(t.e24_values[200]), 22000000.0L);
    // The tables are filled past their counts: the counts end at 22M, slots 101 and 201, yet the
    // decade runs on to slots 108 and 216.
    EXPECT_EQ(ohms(t.e12_values[107]), 82000000.0L);
    EXPECT_EQ(ohms(t.e24_values[215]), 91000000.0L);
    for (int slot = 109; slot <= kTableSlots; ++slot)
        EXPECT_TRUE(t.e12_values[std::size_t(slot - 1)].is_zero()) << slot;
    for (int slot = 217; slot <= kTableSlots; ++slot)
        EXPECT_TRUE(t.e24_values[std::size_t(slot - 1)].is_zero()) << slot;
}

TEST_F(TablesTest, EntriesAreProductsNotNearestValues)
{
    EXPECT_EQ(hex(t.e12_values[1]), "7D 2A 5C 8F C2 75");
    EXPECT_EQ(ohms(t.e12_values[1]), 0.120000000000118234311230480670928955078125L);
    EXPECT_EQ(ohms(t.e12_values[25]), 12.000000000014551915228366851806640625L);
    EXPECT_EQ(ohms(t.e12_values[44]), 469.9999999995343387126922607421875L);
    EXPECT_EQ(ohms(t.e24_values[3]), 0.129999999999881765688769519329071044921875L);
}

// Every entry lies within one unit of the last place of its nominal value,
// and exactly these slots are off by that unit.
TEST_F(TablesTest, SlotsOneUnitAwayFromNominal)
{
    const auto off_slots = [](const ValueTable& table, int filled, int per_decade) {
        std::vector<int> off;
        for (int slot = 1; slot <= filled; ++slot) {
            const Real6 want = nearest(nominal(slot, per_decade));
            const Real6 got = table[std::size_t(slot - 1)];
            if (got == want) continue;
            off.push_back(slot);
            // One unit in the last place: the first byte is the exponent, biased by 129, and 39
            // fraction bits follow the leading one. For 0.12 that byte is 7D, 125, so the unit is
            // 2^-43.
            const long double ulp = std::ldexp(1.0L, int(want.bytes[0]) - 129 - 39);
            EXPECT_EQ(std::fabs(ohms(got) - ohms(want)), ulp) << "slot " << slot;
        }
        return off;
    };
    EXPECT_EQ(off_slots(t.e12_values, 108, 12), (std::vector<int>{2, 8, 26, 38, 45, 74, 81}));
    EXPECT_EQ(off_slots(t.e24_values, 216, 24), (std::vector<int>{3,  4,  10, 15, 16,  24,  51,  58,  64,  72, 75,
                                                                  82, 88, 89, 96, 147, 148, 154, 160, 161, 168}));
    // Whole ohms from 1M up: the last off slot, 81, is 470k.
    for (int slot = 1; slot <= 108; ++slot) {
        const long double v = ohms(t.e12_values[std::size_t(slot - 1)]);
        if (v >= 1e6L) {
            EXPECT_EQ(v, std::floor(v)) << slot;
        }
    }
}

TEST_F(TablesTest, EveryCallComputesTheSameTables)
{
    Tables again;
    make_tables(again);
    // The second call writes over filled tables, so a result that depended on earlier contents
    // would show.
    make_tables(again);
    EXPECT_EQ(again.e12_values, t.e12_values);
    EXPECT_EQ(again.e24_values, t.e24_values);
}

TEST(LoadValues, OverwritesEverySlotWithTheChosenTable)
{
    Calculation c;
    make_tables(c.tables);
    load_values(c, false);
    EXPECT_EQ(c.value_count, 201);
    EXPECT_EQ(c.values, c.tables.e24_values);
    // The shorter table must come second, or leftovers from the longer one could not be noticed.
    load_values(c, true);
    EXPECT_EQ(c.value_count, 101);
    EXPECT_EQ(c.values, c.tables.e12_values);  // slots 109-250 zero again, 201-216 gone
}

}  // namespace
}  // namespace ohmweave
