// The Finder's network search: set-up (the two-resistor tables) and searches
// of three and four parts, top 10, over 1 Ω … 10 MΩ: one target, and a batch
// of 1000 log-uniform targets on one finder, with every value unlimited and
// with one of each.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "finder/candidates.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"

namespace {

using ohmweave::finder::Exact;
using ohmweave::finder::NetworkFinder;
using ohmweave::finder::Series;

std::vector<Exact> default_range(Series s)
{
    return ohmweave::finder::series_values(s, Exact(1), Exact(10000000));
}

// Log-uniform over the default range, four significant digits, the same every run.
std::vector<Exact> targets(std::size_t count)
{
    std::mt19937_64 random(60063);
    std::uniform_real_distribution<double> exponent(0.0, 7.0);
    std::vector<Exact> t;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = exponent(random);
        const int decade = int(std::floor(x));
        const long mantissa = std::lround(std::pow(10.0, x - decade) * 1000);  // 1000 … 10000
        t.push_back(Exact(mantissa) * ohmweave::finder::power_of_ten(decade - 3));
    }
    return t;
}

// Arguments: the series, the number of parts.
void BM_SetUp(benchmark::State& state)
{
    const auto values = default_range(Series(state.range(0)));
    for (auto _ : state) {
        NetworkFinder f(values);
        f.prepare(int(state.range(1)));
        benchmark::DoNotOptimize(f);
    }
}

void BM_Find(benchmark::State& state)
{
    NetworkFinder f(default_range(Series(state.range(0))));
    const int parts = int(state.range(1));
    f.prepare(parts);
    const Exact target(12345);
    for (auto _ : state) benchmark::DoNotOptimize(f.find(target, parts, 10));
}

// Set-up and one search on a new finder: what a single command costs.
void BM_OneShot(benchmark::State& state)
{
    const auto values = default_range(Series(state.range(0)));
    const int parts = int(state.range(1));
    const Exact target(12345);
    for (auto _ : state) {
        NetworkFinder f(values);
        benchmark::DoNotOptimize(f.find(target, parts, 10));
    }
}

// 1000 targets on one finder, set up beforehand.
void batch(benchmark::State& state, NetworkFinder& f)
{
    const int parts = int(state.range(1));
    f.prepare(parts);
    const auto list = targets(1000);
    for (auto _ : state)
        for (const auto& t : list) benchmark::DoNotOptimize(f.find(t, parts, 10));
    state.counters["per_target"] = benchmark::Counter(double(state.iterations()) * 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Batch1000(benchmark::State& state)
{
    NetworkFinder f(default_range(Series(state.range(0))));
    batch(state, f);
}

// Every value limited to one part: a drawer of one of each.
void BM_Batch1000OneOfEach(benchmark::State& state)
{
    const auto values = default_range(Series(state.range(0)));
    NetworkFinder f(values, std::vector<ohmweave::finder::Quantity>(values.size(), 1));
    batch(state, f);
}

constexpr int kE24 = int(Series::E24), kE96 = int(Series::E96), kE192 = int(Series::E192);

void series_and_parts(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"series", "parts"});
    for (int parts : {3, 4})
        for (int series : {kE24, kE96, kE192}) b->Args({series, parts});
}

BENCHMARK(BM_SetUp)->Apply(series_and_parts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find)->Apply(series_and_parts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneShot)->Apply(series_and_parts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch1000)->Apply(series_and_parts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Batch1000OneOfEach)->Apply(series_and_parts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
