// Yield sampling of a listed page: 10⁵ samples for each of 20 rows, the rows
// being the best E24 networks of up to three parts and the best dividers of
// two-part legs, uniform and normal.

#include <benchmark/benchmark.h>

#include <vector>

#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder/yield.hpp"

namespace {

using namespace ohmweave::finder;

constexpr int kRows = 20;
constexpr std::uint64_t kSamples = 100000;

std::vector<Exact> e24()
{
    return series_values(Series::E24, Exact(1), Exact(10000000));
}

Distribution distribution_of(const benchmark::State& state)
{
    // The benchmarks' one argument picks the shape, 0 for uniform and 1 for normal, which is why
    // it is labelled "normal" where they are registered.
    return state.range(0) ? Distribution::Normal : Distribution::Uniform;
}

void BM_NetworkRows(benchmark::State& state)
{
    NetworkFinder finder(e24());
    const Exact target(4321);
    // The search runs once, before the timed loop, so its cost stays out of the figures.
    const auto rows = finder.find(target, 3, kRows).results;
    const Sampling s{kSamples, distribution_of(state), 1};
    const Window w = spec_window(target, 1);
    for (auto _ : state) {
        std::uint64_t passed = 0;
        // Each row's model is built inside the timed loop, so the figures hold that cost along
        // with the sampling.
        for (std::size_t i = 0; i < rows.size(); ++i)
            passed += sample_yield(network_model(rows[i].network, finder.values(), 5), w, s, i).passed;
        benchmark::DoNotOptimize(passed);
    }
    // Counted from the rows actually found, so the rate is samples per second: with 20 rows, one
    // iteration counts 20 × 100000 = 2000000 items.
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size() * kSamples));
}
BENCHMARK(BM_NetworkRows)->Arg(0)->Arg(1)->ArgName("normal")->Unit(benchmark::kMillisecond);

void BM_DividerRows(benchmark::State& state)
{
    DividerFinder finder(e24());
    DividerQuery q;
    // As an exact fraction, 11/40 is 0.275 with no rounding.
    q.ratio = Exact(11, 40);
    q.parts_per_leg = 2;
    q.top = kRows;
    const auto rows = finder.find(q);
    const DividerOutput out{DividerOutput::Kind::FromVin, 12};
    const Sampling s{kSamples, distribution_of(state), 1};
    // The window and the row models below take the same output description, so the limits and the
    // sampled values are in the same terms.
    const Window w = ratio_window(q.ratio, 1, out);
    for (auto _ : state) {
        std::uint64_t passed = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            passed += sample_yield(divider_model(rows[i].r1, rows[i].r2, finder.values(), 1, out), w, s, i).passed;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size() * kSamples));
}
BENCHMARK(BM_DividerRows)->Arg(0)->Arg(1)->ArgName("normal")->Unit(benchmark::kMillisecond);

}  // namespace
