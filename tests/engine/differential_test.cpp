// The searches' pair loops, which examine only the pairs that can win,
// against the plain scan of every pair: the whole calculation state byte for
// byte, and the failures. A quick sample of the generated inputs here; the
// long run over all of them is the program differential_long.

#include <gtest/gtest.h>

#include "differential.hpp"
#include "failure_of.hpp"

namespace ohmweave {
namespace {

using testing::difference;
using testing::Differential;
using testing::Outcome;
using testing::outcome_of;
using testing::r6;
using testing::sample;
using testing::start_state;

// Inputs taken from each generated group: the sanitizer build runs the plain
// scan many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPerGroup = 12;
#else
constexpr std::size_t kPerGroup = 80;
#endif

class FastAgainstPlain : public ::testing::TestWithParam<bool> {
protected:
    FastAgainstPlain() : d(GetParam()) {}
    Differential d;
    std::mt19937_64 rng{GetParam() ? 12u : 24u};
};

std::string series_name(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "E12" : "E24";
}

TEST_P(FastAgainstPlain, HighestAccuracy)
{
    for (const auto& group : testing::pair_targets(d, rng, kPerGroup)) {
        int k = 0;
        for (Real6 target : sample(group.values, kPerGroup)) {
            CalculationState start = start_state(target);
            ASSERT_EQ(d.accuracy(start), "") << group.name << ", target " << testing::hex(target);
            // Called directly, a search may start from any best records.
            const auto& pair = d.scan().pairs()[std::size_t(k++) * 7919 % d.scan().pairs().size()];
            start.best_par_total = pair.par;
            start.best_ser_total = pair.ser;
            ASSERT_EQ(d.accuracy(start), "") << group.name << ", target " << testing::hex(target) << " from a best";
        }
    }
}

TEST_P(FastAgainstPlain, NearestValues)
{
    for (const auto& group : testing::pair_targets(d, rng, kPerGroup)) {
        for (Real6 target : sample(group.values, kPerGroup)) {
            for (Real6 allowed : testing::allowed_errors(d, target, rng))
                ASSERT_EQ(d.nearest(start_state(target), allowed), "")
                    << group.name << ", target " << testing::hex(target) << ", allowed " << testing::hex(allowed);
        }
    }
}

TEST_P(FastAgainstPlain, FixedValue)
{
    for (Real6 fixed : testing::fixed_values(d, rng, kPerGroup / 4)) {
        for (Real6 target : sample(testing::fixed_targets(d, fixed, rng, kPerGroup / 8), kPerGroup / 2))
            ASSERT_EQ(d.fixed(start_state(target), fixed), "")
                << "fixed " << testing::hex(fixed) << ", target " << testing::hex(target);
    }
}

// The failures come from the scan, which the fast loops hand tiny targets
// (mode 2) and fixed values that are not positive (mode 3) to.
TEST_P(FastAgainstPlain, FailuresKeepTheirPartialState)
{
    EXPECT_EQ(d.nearest(start_state(r6(1e-38L)), r6(5)), "");
    EXPECT_EQ(d.fixed(start_state(r6(125)), r6(-100)), "");  // -100 in parallel with 100
    Calculation c = d.calculation();
    c.state = start_state(r6(1e-38L));
    EXPECT_EQ(testing::failure_of([&] { nearest_pairs(c, r6(5)); }), kOverflow);
    c.state = start_state(r6(125));
    EXPECT_EQ(testing::failure_of([&] { fixed_pairs(c, r6(-100)); }), kDivisionByZero);
}

INSTANTIATE_TEST_SUITE_P(Series, FastAgainstPlain, ::testing::Bool(), series_name);

// The cached reference is the plain loop, comparison for comparison.
TEST(PlainScan, AgreesWithTheLiteralLoops)
{
    for (bool e12 : {true, false}) {
        Differential d(e12);
        const Calculation& c = d.calculation();
        for (long double t : {125.0L, 50.0L, 4.3L, 1000.0L, 0.07L, 3e7L, 5005500000.0L, -5.0L, 1e-38L}) {
            const CalculationState start = start_state(r6(t));
            EXPECT_EQ(difference(outcome_of(start, [&](CalculationState& s) { d.scan().accuracy(s); }),
                                 outcome_of(start,
                                            [&](CalculationState& s) {
                                                testing::plain_accuracy_pairs(c.values, c.value_count, s);
                                            })),
                      "")
                << t;
            EXPECT_EQ(difference(outcome_of(start, [&](CalculationState& s) { d.scan().nearest(r6(5), s); }),
                                 outcome_of(start,
                                            [&](CalculationState& s) {
                                                testing::plain_nearest_pairs(c.values, c.value_count, r6(5), s);
                                            })),
                      "")
                << t;
        }
    }
}

// Without the prepared table's data the fast loops would not find these
// pairs: they really are the ones at work, not the scan.
TEST(FastLoops, WorkFromThePreparedTable)
{
    Differential d(false);
    Calculation c = d.calculation();
    for (auto& r : c.tables.e24_prepared.reciprocal) r = c.tables.e24_prepared.reciprocal[0];
    for (auto& v : c.tables.e24_prepared.value) v = c.tables.e24_prepared.value[0];
    c.state = start_state(r6(125));
    accuracy_pairs(c);
    Calculation plain = d.calculation();
    plain.state = start_state(r6(125));
    testing::plain_accuracy_pairs(plain.values, plain.value_count, plain.state);
    EXPECT_NE(c.state.best_par_total, plain.state.best_par_total);
    EXPECT_NE(c.state.best_ser_total, plain.state.best_ser_total);
}

// Tables that break an assumption of the fast loops are scanned pair by
// pair, failures and partial states included.
struct BrokenTable {
    const char* name;
    int slot;  // 0-based slot of the E12 table to overwrite
    long double value;
};

void PrintTo(const BrokenTable& b, std::ostream* os)
{
    *os << b.name;
}

class ScannedTable : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(ScannedTable, GivesThePlainResults)
{
    const BrokenTable& b = GetParam();
    Calculation c;
    make_tables(c.tables);
    c.tables.e12_values[std::size_t(b.slot)] = r6(b.value);
    c.tables.e12_prepared = prepare_table(c.tables.e12_values, c.tables.e12_count);
    EXPECT_FALSE(c.tables.e12_prepared.ready);
    load_values(c, true);
    const auto compare = [&](const CalculationState& start, auto fast, auto plain) {
        c.state = start;
        Outcome f{start, testing::failure_of([&] { fast(); })};
        f.state = c.state;
        return difference(f, outcome_of(start, plain));
    };
    for (long double t : {125.0L, 0.3L, 5e6L}) {
        const CalculationState start = start_state(r6(t));
        EXPECT_EQ(compare(
                      start, [&] { accuracy_pairs(c); },
                      [&](CalculationState& s) { testing::plain_accuracy_pairs(c.values, c.value_count, s); }),
                  "")
            << t;
        EXPECT_EQ(compare(
                      start, [&] { nearest_pairs(c, r6(5)); },
                      [&](CalculationState& s) { testing::plain_nearest_pairs(c.values, c.value_count, r6(5), s); }),
                  "")
            << t;
        EXPECT_EQ(compare(
                      start, [&] { fixed_pairs(c, r6(100)); },
                      [&](CalculationState& s) { testing::plain_fixed_pairs(c.values, c.value_count, r6(100), s); }),
                  "")
            << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Broken, ScannedTable,
                         ::testing::Values(BrokenTable{"zero entry", 30, 0}, BrokenTable{"negative entry", 30, -470},
                                           BrokenTable{"cancelling entry", 0, -0.1L},
                                           BrokenTable{"out of order", 30, 5000},
                                           BrokenTable{"repeated entry", 30, 39},  // the next slot holds 39 too
                                           BrokenTable{"huge entry", 100, 1e38L},
                                           BrokenTable{"tiny entry", 0, 1e-35L}));

// The working table changed after the tables were made: the prepared data no
// longer describes it, so the scan runs.
TEST(ScannedTable, WhenTheWorkingTableIsNotThePreparedOne)
{
    Calculation c;
    make_tables(c.tables);
    load_values(c, false);
    c.values[10] = r6(0);
    c.state = start_state(r6(125));
    const CalculationState start = c.state;
    EXPECT_EQ(testing::failure_of([&] { accuracy_pairs(c); }), kDivisionByZero);
    CalculationState plain = start;
    EXPECT_EQ(testing::failure_of([&] { testing::plain_accuracy_pairs(c.values, c.value_count, plain); }),
              kDivisionByZero);
    EXPECT_EQ(difference({c.state, ""}, {plain, ""}), "");
}

struct Preparation {
    const char* name;
    int count;
    int slot;  // -1: table unchanged
    long double value;
    bool ready;
};

void PrintTo(const Preparation& p, std::ostream* os)
{
    *os << p.name;
}

class PrepareTable : public ::testing::TestWithParam<Preparation> {};

TEST_P(PrepareTable, ReadyOnlyForAscendingModerateTables)
{
    const Preparation& p = GetParam();
    Tables t;
    make_tables(t);
    ValueTable v = t.e24_values;
    if (p.slot >= 0) v[std::size_t(p.slot)] = r6(p.value);
    const PreparedTable prepared = prepare_table(v, p.count);
    EXPECT_EQ(prepared.ready, p.ready);
    if (prepared.ready)
        for (int k = 0; k < p.count; ++k) {
            EXPECT_EQ(prepared.value[std::size_t(k)], to_extended(v[std::size_t(k)]));
            EXPECT_EQ(prepared.reciprocal[std::size_t(k)], Extended(1) / to_extended(v[std::size_t(k)]));
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PrepareTable,
    ::testing::Values(Preparation{"the E24 table", 201, -1, 0, true},
                      Preparation{"every filled slot", 216, -1, 0, true}, Preparation{"one entry", 1, -1, 0, true},
                      Preparation{"no entry", 0, -1, 0, false}, Preparation{"zero slots counted", 217, -1, 0, false},
                      Preparation{"past the slots", 251, -1, 0, false}, Preparation{"zero", 201, 5, 0, false},
                      Preparation{"negative", 201, 0, -0.05L, false},
                      Preparation{"equal neighbours", 201, 1, 0.1L, false},
                      Preparation{"descending step", 201, 100, 1e10L, false},
                      Preparation{"above 2^100", 201, 200, 1.3e30L, false},
                      Preparation{"at 2^100", 201, 200, 1267650600228229401496703205376.0L, true},
                      Preparation{"below 2^-100", 201, 0, 7.8e-31L, false}));

}  // namespace
}  // namespace ohmweave
