// One run in each mode, the way the window starts it (target 125 ohms): the
// search alone, and the whole calculate with the result texts and the band
// code worked out for a canvas that draws nothing.

#include <benchmark/benchmark.h>

#include "engine/calculation.hpp"
#include "fake_inputs.hpp"
#include "presentation/calculate.hpp"

namespace {

using ohmweave::Calculation;
using ohmweave::testing::FakeInputs;

class NullCanvas : public ohmweave::Canvas {
public:
    void set_brush_solid() override {}
    void set_brush_colour(ohmweave::Colour) override {}
    void set_pen_colour(ohmweave::Colour) override {}
    void set_pen_width(int) override {}
    void move_to(int, int) override {}
    void line_to(int, int) override {}
    void fill_rect(ohmweave::Rect) override {}
    void round_rect(ohmweave::Rect, int, int) override {}
};

class BenchWindow : public ohmweave::testing::BasicFakeInputs<ohmweave::WindowPort> {
public:
    std::array<std::string, 8> fields;
    ohmweave::BandCode band_code() const override { return ohmweave::BandCode::FourBand; }
    void set_text(ohmweave::ResultField f, const std::string& text) override { fields[std::size_t(f)] = text; }
    ohmweave::Canvas& surface(ohmweave::Picture) override { return canvas; }
    NullCanvas canvas;
};

void whole_run(benchmark::State& state, bool e12)
{
    Calculation c;
    ohmweave::make_tables(c.tables);
    BenchWindow window;
    window.e12 = e12;
    for (auto _ : state) {
        ohmweave::calculate(c, window);
        benchmark::DoNotOptimize(window.fields);
    }
}

void CalculateE12(benchmark::State& s)
{
    whole_run(s, true);
}
void CalculateE24(benchmark::State& s)
{
    whole_run(s, false);
}
BENCHMARK(CalculateE12)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateE24)->Unit(benchmark::kMillisecond);

void run(benchmark::State& state, ohmweave::Mode mode, bool e12)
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

void HighestAccuracyE12(benchmark::State& s)
{
    run(s, ohmweave::Mode::HighestAccuracy, true);
}
void HighestAccuracyE24(benchmark::State& s)
{
    run(s, ohmweave::Mode::HighestAccuracy, false);
}
void NearestValuesE24(benchmark::State& s)
{
    run(s, ohmweave::Mode::NearestValues, false);
}
void FixedValueE24(benchmark::State& s)
{
    run(s, ohmweave::Mode::FixedValue, false);
}

BENCHMARK(HighestAccuracyE12)->Unit(benchmark::kMillisecond);
BENCHMARK(HighestAccuracyE24)->Unit(benchmark::kMillisecond);
BENCHMARK(NearestValuesE24)->Unit(benchmark::kMillisecond);
BENCHMARK(FixedValueE24)->Unit(benchmark::kMicrosecond);

}  // namespace
