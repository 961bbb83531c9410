// A short differential run in every test pass; the long one is the program
// ohmweave-float80-differential.

#include "float80_differential.hpp"

#include <gtest/gtest.h>

namespace ohmweave::f80::differential {
namespace {

class Float80MatchesX87 : public ::testing::TestWithParam<Operation> {};

TEST_P(Float80MatchesX87, BitForBitWithTheSameFaults)
{
    int shown = 0;
    const std::uint64_t mismatches = run(GetParam(), 200000, 15, [&](Bits a, Bits b, Result want, Result got) {
        if (shown++ < 5)
            ADD_FAILURE() << hex(a) << " " << hex(b) << ": x87 " << hex(want.bits) << " fault " << int(want.fault)
                          << ", soft " << hex(got.bits) << " fault " << int(got.fault);
    });
    EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(Operations, Float80MatchesX87, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(name(info.param)); });

}  // namespace
}  // namespace ohmweave::f80::differential
