// The long differential run of the integer extended arithmetic against the
// x87: ohmweave-float80-differential [operations per operation] [seed] [operation]
// Prints, per operation, the operations run, the mismatches and the time;
// exits 1 if anything differed.

#include "float80_differential.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    using namespace ohmweave::f80::differential;
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000u;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::string only = argc > 3 ? argv[3] : "";
    std::uint64_t total_mismatches = 0;
    for (Operation op : kOperations) {
        if (!only.empty() && only != name(op)) continue;
        const auto start = std::chrono::steady_clock::now();
        int shown = 0;
        const std::uint64_t mismatches = run(
            op, count, seed,
            [&](ohmweave::f80::Bits a, ohmweave::f80::Bits b, ohmweave::f80::Result want, ohmweave::f80::Result got) {
                if (shown++ < 10)
                    std::printf("  %s %s %s: x87 %s fault %d, soft %s fault %d\n", name(op), hex(a).c_str(),
                                hex(b).c_str(), hex(want.bits).c_str(), int(want.fault), hex(got.bits).c_str(),
                                int(got.fault));
            });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-12s %llu operations, %llu mismatches, %.1f s\n", name(op), (unsigned long long)count,
                    (unsigned long long)mismatches, seconds);
        std::fflush(stdout);
        total_mismatches += mismatches;
    }
    return total_mismatches == 0 ? 0 : 1;
}
