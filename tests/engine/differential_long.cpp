// The long differential run: every generated input of the quick test, filled
// up with random targets to the given number per mode and series, the fast
// pair loops against the plain scan. Prints one line per mode and series and
// the first differences; the exit status is 1 when there is any.
//
//   differential_long [targets per mode and series, default 1000000] [1|2|3] [E12|E24]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "differential.hpp"

namespace {

using namespace ohmweave;
using namespace ohmweave::testing;

// Compares the fast pair loops with the plain scan over large numbers of targets and counts the
// outcome in a Tally. For each series, main builds one Differential and one random generator, then
// runs the chosen modes through timed, which reports each tally and remembers whether any
// difference occurred. Callers compute the difference text and pass it to check, where an empty
// text means agreement. Since last_failure() is read there, check has to be called right after the
// comparison it counts. Only the first five differences of a tally are printed; later ones are
// just counted.
struct Tally {
    std::size_t calls = 0, structured = 0, failures = 0, differences = 0;

    void check(const Differential& d, const std::string& diff, const std::string& what)
    {
        ++calls;
        if (!d.last_failure().empty()) ++failures;
        if (calls % 100000 == 0) {
            std::printf("  ... %zu inputs, %zu differences\n", calls, differences);
            std::fflush(stdout);
        }
        if (diff.empty()) return;
        if (++differences <= 5) std::printf("DIFFERENCE at %s\n%s\n", what.c_str(), diff.c_str());
    }
};

// Targets for modes 1 and 2: every generated one, then random ones.
template <class Check>
Tally over_pair_targets(const Differential& d, std::size_t n, std::mt19937_64& rng, Check check)
{
    Tally tally;
    for (const auto& group : pair_targets(d, rng, 0)) {
        for (Real6 target : group.values) check(tally, target, group.name);
        tally.structured = tally.calls;
    }
    // Generated targets are never cut short: if they already reach n, no random ones follow.
    // Otherwise one random input in sixteen comes from any_positive and the rest from 0.001 to
    // 1e11.
    while (tally.calls < n) {
        const Real6 target = tally.calls % 16 == 0 ? any_positive(rng) : log_uniform(rng, 1e-3L, 1e11L);
        check(tally, target, "random");
    }
    return tally;
}

void report(const char* mode, bool e12, const Tally& t, double seconds)
{
    std::printf("mode %s %s: %zu inputs (%zu generated, %zu random), %zu failed alike, %zu differences, %.0f s\n", mode,
                e12 ? "E12" : "E24", t.calls, t.structured, t.calls - t.structured, t.failures, t.differences, seconds);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0; modes 1 and 2 then run their generated targets alone,
    // and mode 3 runs nothing.
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::string only_mode = argc > 2 ? argv[2] : "";
    const std::string only_series = argc > 3 ? argv[3] : "";
    bool any_difference = false;
    for (bool e12 : {true, false}) {
        if (!only_series.empty() && only_series != (e12 ? "E12" : "E24")) continue;
        Differential d(e12);
        // Each series has its own fixed seed, but its modes share the generator. Running mode 2
        // alone therefore draws other random targets than mode 2 after mode 1.
        std::mt19937_64 rng(e12 ? 1212 : 2424);
        const auto timed = [&](const char* mode, auto body) {
            if (!only_mode.empty() && only_mode != mode) return;
            const auto start = std::chrono::steady_clock::now();
            const Tally t = body();
            report(mode, e12, t, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            any_difference = any_difference || t.differences > 0;
        };

        timed("1", [&] {
            return over_pair_targets(d, n, rng, [&](Tally& t, Real6 target, const std::string& group) {
                CalculationState start = start_state(target);
                // One in eight starts from a pair's totals as its best records.
                if (t.calls % 8 == 7) {
                    // t.calls has not yet counted this input, so inputs 7, 15, 23 and so on,
                    // counted from 0, start from a pair's totals.
                    const auto& p = d.scan().pairs()[rng() % d.scan().pairs().size()];
                    start.best_par_total = p.par;
                    start.best_ser_total = p.ser;
                }
                t.check(d, d.accuracy(start), group + " target " + hex(target));
            });
        });

        timed("2", [&] {
            return over_pair_targets(d, n, rng, [&](Tally& t, Real6 target, const std::string& group) {
                const std::vector<Real6> allowed = allowed_errors(d, target, rng);
                // Each target is tried with one allowed error, taken in turn: with five in the
                // list, input 12 would use index 2.
                const Real6 a = allowed[t.calls % allowed.size()];
                const CalculationState start = start_state(target);
                t.check(d, d.nearest(start, a), group + " target " + hex(target) + " allowed " + hex(a));
            });
        });

        timed("3", [&] {
            Tally t;
            std::size_t round = 0;
            const std::vector<Real6> generated = fixed_values(d, rng, 0);
            while (t.calls < n) {
                // Generated fixed values come first, then random ones. Each is finished with all
                // its targets before n is checked again, so the total can pass n.
                const Real6 fixed = round < generated.size() ? generated[round] : log_uniform(rng, 1e-3L, 1e11L);
                for (Real6 target : fixed_targets(d, fixed, rng, 64))
                    t.check(d, d.fixed(start_state(target), fixed), "fixed " + hex(fixed) + " target " + hex(target));
                if (++round == generated.size()) t.structured = t.calls;
            }
            return t;
        });
    }
    return any_difference ? 1 : 0;
}
