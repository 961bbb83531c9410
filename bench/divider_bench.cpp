// The Finder's divider search: set-up (the sorted table of leg totals) and
// batches of wanted ratios, top 10, values over 1 Ω … 10 MΩ, the default
// window 1 kΩ … 1 MΩ and preferred total 10 kΩ.

#include <benchmark/benchmark.h>

#include <random>

#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/series.hpp"

namespace {

using ohmweave::finder::DividerFinder;
using ohmweave::finder::DividerQuery;
using ohmweave::finder::Exact;
using ohmweave::finder::Series;

std::vector<Exact> default_range(Series s)
{
    return ohmweave::finder::series_values(s, Exact(1), Exact(10000000));
}

// Ratios of four decimal places, uniform over 0.0001 … 0.9999, the same every
// run, and a few that series hit exactly (many ties to rank).
std::vector<Exact> ratios(std::size_t count)
{
    std::mt19937_64 random(60063);
    std::uniform_int_distribution<long> digits(1, 9999);
    std::vector<Exact> r = {Exact(1, 2), Exact(1, 3), Exact(8, 33), Exact(1, 11)};
    while (r.size() < count) r.push_back(Exact(digits(random), 10000));
    return r;
}

void BM_DividerSetUp(benchmark::State& state)
{
    const auto values = default_range(Series(state.range(0)));
    for (auto _ : state) {
        DividerFinder f(values);
        f.prepare(int(state.range(1)));
        benchmark::DoNotOptimize(f);
    }
}

// Time per wanted ratio, the set-up done once as in a batch.
void BM_DividerBatch(benchmark::State& state)
{
    DividerFinder f(default_range(Series(state.range(0))));
    f.prepare(int(state.range(1)));
    const auto list = ratios(100);
    DividerQuery q;
    q.parts_per_leg = int(state.range(1));
    for (auto _ : state)
        for (const auto& r : list) {
            q.ratio = r;
            benchmark::DoNotOptimize(f.find(q));
        }
    state.counters["per_ratio"] = benchmark::Counter(double(state.iterations()) * double(list.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

constexpr int kE96 = int(Series::E96), kE192 = int(Series::E192);

BENCHMARK(BM_DividerSetUp)
    ->Args({kE96, 1})
    ->Args({kE96, 2})
    ->Args({kE192, 1})
    ->Args({kE192, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DividerBatch)
    ->Args({kE96, 1})
    ->Args({kE96, 2})
    ->Args({kE192, 1})
    ->Args({kE192, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
