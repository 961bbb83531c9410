// Sharing values across a design, end to end (the searches for every
// target's networks, the programme and its solves): 8 targets in E96 at 1 %
// and 20 in E24 at 2 %, two parts each, over 1 Ω … 10 MΩ. The counters give
// the solver's side: candidates found, columns and rows of the programme,
// stages solved, branch-and-bound nodes, and whether the answer was proven;
// then for each stage (named by the keys it decides) its elapsed and CPU
// seconds, nodes, best objective, the solver's bound, and the optimum of its
// linear relaxation, this last from one more run outside the timing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "finder/candidates.hpp"
#include "finder/series.hpp"
#include "finder/share.hpp"

namespace {

using namespace ohmweave::finder;

// The designs' seed: 24, or OHMWEAVE_SHARE_SEED to see how other designs of
// the same kind fare (they vary widely).
std::uint64_t seed()
{
    const char* given = std::getenv("OHMWEAVE_SHARE_SEED");
    return given ? std::strtoull(given, nullptr, 10) : 24;
}

// Log-uniform over 10 Ω … 1 MΩ, four significant digits, the same every run.
std::vector<ShareTarget> targets(std::size_t count, const Exact& limit_percent)
{
    std::mt19937_64 random(seed());
    std::uniform_real_distribution<double> exponent(1.0, 6.0);
    std::vector<ShareTarget> t;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = exponent(random);
        const int decade = int(std::floor(x));
        const long mantissa = std::lround(std::pow(10.0, x - decade) * 1000);
        ShareTarget target;
        target.name = "t" + std::to_string(i);
        target.wanted = Exact(mantissa) * power_of_ten(decade - 3);
        target.limit_percent = limit_percent;
        t.push_back(target);
    }
    return t;
}

// Arguments: the series, the number of targets, the limit in tenths of a percent.
void BM_Share(benchmark::State& state)
{
    std::vector<StockItem> items;
    for (const auto& v : series_values(Series(state.range(0)), Exact(1), Exact(10000000)))
        items.push_back(StockItem{v, kUnlimited, 0, ""});
    const auto design = targets(std::size_t(state.range(1)), Exact(state.range(2), 10));
    ShareOptions options;
    options.parts = 2;
    ShareResult r;
    for (auto _ : state) {
        r = share(design, items, options);
        benchmark::DoNotOptimize(r);
    }
    state.counters["distinct"] = r.distinct;
    state.counters["resistors"] = r.resistors;
    state.counters["optimal"] = r.optimal;
    state.counters["proven_keys"] = r.proven_keys;
    state.counters["candidates"] = double(r.stats.candidates);
    state.counters["columns"] = double(r.stats.columns);
    state.counters["rows"] = double(r.stats.rows);
    state.counters["solves"] = r.stats.solves;
    state.counters["nodes"] = double(r.stats.nodes);
    state.counters["solver_s"] = r.stats.seconds;
    options.relaxations = true;
    const ShareResult measured = share(design, items, options);
    for (const auto& stage : measured.stats.stages) {
        state.counters[stage.keys + "_s"] = stage.seconds;
        state.counters[stage.keys + "_cpu"] = stage.cpu_seconds;
        state.counters[stage.keys + "_nodes"] = double(stage.nodes);
        state.counters[stage.keys + "_best"] = stage.best;
        state.counters[stage.keys + "_bound"] = stage.bound;
        state.counters[stage.keys + "_lp"] = stage.relaxation;
    }
}

}  // namespace

BENCHMARK(BM_Share)
    ->Args({int(Series::E96), 8, 10})
    ->Args({int(Series::E24), 20, 20})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
