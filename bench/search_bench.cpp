// One complete run in each mode, the way the window starts it (target 125 ohms).

#include <benchmark/benchmark.h>

#include "engine/calculation.hpp"
#include "fake_inputs.hpp"

namespace {

using ohmweave::Calculation;
using ohmweave::testing::FakeInputs;

void run(benchmark::State& state, std::uint8_t mode, bool e12)
{
    Calculation c;
    ohmweave::make_tables(c.tables);
    FakeInputs window;
    window.current_mode = mode;
    window.e12 = e12;
    for (auto _ : state) {
        ohmweave::run_search(c, window);
        benchmark::DoNotOptimize(c.state);
    }
}

void HighestAccuracyE12(benchmark::State& s) { run(s, 1, true); }
void HighestAccuracyE24(benchmark::State& s) { run(s, 1, false); }
void NearestValuesE24(benchmark::State& s) { run(s, 2, false); }
void FixedValueE24(benchmark::State& s) { run(s, 3, false); }

BENCHMARK(HighestAccuracyE12)->Unit(benchmark::kMillisecond);
BENCHMARK(HighestAccuracyE24)->Unit(benchmark::kMillisecond);
BENCHMARK(NearestValuesE24)->Unit(benchmark::kMillisecond);
BENCHMARK(FixedValueE24)->Unit(benchmark::kMicrosecond);

}  // namespace
