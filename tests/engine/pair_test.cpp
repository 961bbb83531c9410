/*
 * Checks the arithmetic on which the searches rest: the value of two resistors in parallel, the
 * percentage error against a reference, and the test for whether a candidate total is nearer the
 * target than the best so far. Arguments and results are Real6, so the expected values are those
 * after rounding to that format.
 */
#include "engine/pair.hpp"

#include <gtest/gtest.h>

#include "failure_of.hpp"

#include "engine/failure.hpp"
#include "real6_literals.hpp"

namespace ohmweave {
namespace {

using testing::hex;
using testing::ohms;
using testing::r6;

using testing::failure_of;

// 150 * 820 / 970 is 126.80412371134...; this is the nearest Real6, whose step at this size is
// 2^-33.
const long double k150x820 = 126.8041237113066017627716064453125L;

TEST(Parallel, ExactValuesAndSymmetry)
{
    EXPECT_EQ(ohms(parallel(r6(100), r6(100))), 50.0L);
    EXPECT_EQ(ohms(parallel(r6(150), r6(820))), k150x820);
    EXPECT_EQ(parallel(r6(820), r6(150)), parallel(r6(150), r6(820)));
    EXPECT_EQ(hex(parallel(r6(150), r6(820))), "87 64 1A B6 9B 7D");
}

// Product over sum would give 0 for a zero argument; here it has to fail. With -100 and 100 the
// reciprocals cancel, and there is nothing left to divide by.
TEST(Parallel, ZeroOrCancellingArgumentsFail)
{
    EXPECT_EQ(failure_of([] { parallel(Real6{}, r6(100)); }), "Floating point division by zero");
    EXPECT_EQ(failure_of([] { parallel(r6(100), Real6{}); }), "Floating point division by zero");
    EXPECT_EQ(failure_of([] { parallel(r6(-100), r6(100)); }), "Floating point division by zero");
}

TEST(PercentError, RelativeToTheReference)
{
    EXPECT_EQ(ohms(percent_error(r6(k150x820), r6(125))), 1.443298969044917612336575984954833984375L);
    EXPECT_EQ(ohms(percent_error(r6(47), r6(47))), 0.0L);
    // 0.05 is 5.05 away from -5, and dividing by the negative reference makes the error -101.
    EXPECT_EQ(ohms(percent_error(parallel(r6(0.1L), r6(0.1L)), r6(-5))), -101.0L);
}

TEST(PercentError, Failures)
{
    EXPECT_EQ(failure_of([] { percent_error(r6(5), Real6{}); }), "Floating point division by zero");
    EXPECT_EQ(failure_of([] { percent_error(Real6{}, Real6{}); }), "Invalid floating point operation");
    // 0.05 / 1e-38 * 100 is 5e38, beyond the Real6 limit of about 1.7e38.
    EXPECT_EQ(failure_of([] { percent_error(r6(0.05L), r6(1e-38L)); }), "Floating point overflow");
}

struct CloserCase {
    long double candidate, best, target;
    bool closer;
};

TEST(IsCloser, StrictlyNearer)
{
    const CloserCase cases[] = {
        {4, 6, 5, false},  // equal distances keep the best
        {4.9L, 5.2L, 5, true},
        {5.2L, 4.9L, 5, false},
        {7, 7, 5, false},
        {1e10L, 1e10L, 125, false},
        {11e6L, 1e10L, 5005500000.0L, false},  // exactly as near as the sentinel
        {11e6L, 1e10L, 5005499999.0L, true},
        {0.2L, 1e10L, -5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_closer(r6(c.candidate), r6(c.best), r6(c.target)), c.closer)
            << double(c.candidate) << " " << double(c.best) << " " << double(c.target);
}

}  // namespace
}  // namespace ohmweave
