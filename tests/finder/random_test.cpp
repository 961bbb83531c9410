// The sampler's generator against the published reference outputs, its
// logarithm against the C library's, and golden draws that every build
// (x87, integer Extended, ARM64 under qemu) must repeat bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "finder/random.hpp"

namespace ohmweave::finder {
namespace {

TEST(Random, Xoshiro256StarStarGivesTheReferenceOutputs)
{
    // The first outputs of xoshiro256starstar.c from the state {1, 2, 3, 4}.
    Random r = Random::from_state({1, 2, 3, 4});
    const std::vector<std::uint64_t> expected = {11520ULL,
                                                 0ULL,
                                                 1509978240ULL,
                                                 1215971899390074240ULL,
                                                 1216172134540287360ULL,
                                                 607988272756665600ULL,
                                                 16172922978634559625ULL,
                                                 8476171486693032832ULL,
                                                 10595114339597558777ULL,
                                                 2904607092377533576ULL};
    for (const auto e : expected) EXPECT_EQ(r.next(), e);
}

TEST(Random, SplitMix64GivesTheReferenceOutputs)
{
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint64_t> outputs;
    };
    const std::vector<Case> cases = {
        {0, {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL}},
        {1234567,
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL, 4593380528125082431ULL,
          16408922859458223821ULL}},
    };
    for (const auto& c : cases) {
        std::uint64_t state = c.seed;
        for (const auto e : c.outputs) EXPECT_EQ(splitmix64_next(state), e) << c.seed;
    }
}

TEST(Random, NaturalLogAgreesWithTheLibraryWithinAFewUnitsInTheLastPlace)
{
    std::vector<double> xs = {
        1, 0.5, 0.25, 0.70710678118654752440, 0.7071067811865476, 1 - 0x1p-53, 0x1p-104, 0x1.fffffffffffffp-1, 1e-300,
        2, 10,  1e300};
    Random r(7, 0);
    for (int i = 0; i < 100000; ++i) xs.push_back(r.uniform() + 0x1p-60);
    for (double x : xs) {
        const double want = std::log(x);
        EXPECT_LE(std::fabs(natural_log(x) - want), 4 * 0x1p-53 * std::fabs(want)) << x;
    }
}

TEST(Random, StreamsOfOneSeedAndSeedsDiffer)
{
    const auto first = [](std::uint64_t seed, std::uint64_t stream) { return Random(seed, stream).next(); };
    EXPECT_EQ(first(1, 0), first(1, 0));
    EXPECT_NE(first(1, 0), first(1, 1));
    EXPECT_NE(first(1, 0), first(2, 0));
    EXPECT_NE(first(1, 1), first(2, 0));
}

TEST(Random, NormalDrawsHaveMeanZeroAndDeviationOne)
{
    Random r(3, 0);
    const int n = 400000;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        const double z = r.normal();
        sum += z;
        squares += z * z;
    }
    // Five standard errors: the mean's is 1/√n, the variance's √(2/n).
    EXPECT_NEAR(sum / n, 0, 5 / std::sqrt(double(n)));
    EXPECT_NEAR(squares / n, 1, 5 * std::sqrt(2.0 / n));
}

// Golden draws: the very bits every build must give. Only IEEE-rounded
// +, −, ×, ÷ and sqrt lie between the 64-bit words and these doubles.
TEST(Random, GoldenDrawsOfSeedOne)
{
    Random r(1, 0);
    EXPECT_EQ(r.next(), 0xbed39bb864d51ef8U);
    EXPECT_EQ(r.uniform(), 0x1.2b86c37aec3bp-3);
    EXPECT_EQ(r.symmetric(), 0x1.a03a624b1ca9cp-2);
    EXPECT_EQ(r.normal(), 0x1.6e9e68605eb5ep-1);
    EXPECT_EQ(r.normal(), 0x1.45e42fa428ffp-2);
    Random row(1, 5);
    EXPECT_EQ(row.uniform(), 0x1.e2f60d1aba646p-2);
}

}  // namespace
}  // namespace ohmweave::finder
