// The searches' pair loops in every mode and series, three ways over the same
// targets: the plain scan of every pair (as the searches were written first),
// the engine's loops, and a plain double-precision brute force for scale.
// Then the whole calculate run, and the command line's batch mode end to end
// (reading the line, searching, texts, pictures, JSON).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <streambuf>

#include "cli/cli.hpp"
#include "engine/calculation.hpp"
#include "engine/searches.hpp"
#include "fake_inputs.hpp"
#include "plain_scan.hpp"
#include "presentation/calculate.hpp"
#include "real6_literals.hpp"

namespace {

using ohmweave::Calculation;
using ohmweave::Real6;
using ohmweave::testing::FakeInputs;

// Log-uniform targets from 1 ohm to 10 megohm, the same for every variant.
const std::vector<Real6>& targets()
{
    static const std::vector<Real6> t = [] {
        std::mt19937_64 rng(125);
        std::uniform_real_distribution<double> exponent(0, 7);
        std::vector<Real6> out;
        for (int k = 0; k < 256; ++k) out.push_back(ohmweave::testing::r6(std::pow(10.0L, exponent(rng))));
        return out;
    }();
    return t;
}

const Real6 kAllowed = ohmweave::testing::r6(5);
const Real6 kFixed = ohmweave::testing::r6(100);

Calculation loaded(bool e12)
{
    Calculation c;
    ohmweave::make_tables(c.tables);
    ohmweave::load_values(c, e12);
    return c;
}

void start(Calculation& c, Real6 target)
{
    ohmweave::CalculationState& s = c.state;
    s.best_par_spread = s.best_ser_spread = s.best_par_total = s.best_ser_total = ohmweave::kNotFound;
    s.target = target;
}

// How often each measured function ran, written to standard error at the
// end when OHMWEAVE_BENCH_CALLS is set: callgrind's instructions of one
// function (--toggle-collect) divided by its calls give instructions per call.
struct CallCounts {
    std::size_t plain = 0, fast = 0, double_ = 0, batch = 0;
    ~CallCounts()
    {
        if (std::getenv("OHMWEAVE_BENCH_CALLS"))
            std::fprintf(stderr, "calls: plain %zu fast %zu double %zu batch %zu\n", plain, fast, double_, batch);
    }
} calls;

// One search per call; not inlined, so that callgrind can count each
// variant's instructions on its own.
// mode: 1 highest accuracy, 2 nearest values (5 %), 3 fixed value (100 ohm)
[[gnu::noinline]] void plain_search(Calculation& c, int mode)
{
    ++calls.plain;
    if (mode == 1) ohmweave::testing::plain_accuracy_pairs(c.values, c.value_count, c.state);
    if (mode == 2) ohmweave::testing::plain_nearest_pairs(c.values, c.value_count, kAllowed, c.state);
    if (mode == 3) ohmweave::testing::plain_fixed_pairs(c.values, c.value_count, kFixed, c.state);
}

[[gnu::noinline]] void fast_search(Calculation& c, int mode)
{
    ++calls.fast;
    if (mode == 1) ohmweave::accuracy_pairs(c);
    if (mode == 2) ohmweave::nearest_pairs(c, kAllowed);
    if (mode == 3) ohmweave::fixed_pairs(c, kFixed);
}

void Plain(benchmark::State& state)
{
    const int mode = int(state.range(0));
    Calculation c = loaded(state.range(1) == 12);
    std::size_t k = 0;
    for (auto _ : state) {
        start(c, targets()[k++ % targets().size()]);
        plain_search(c, mode);
        benchmark::DoNotOptimize(c.state);
    }
}

void Fast(benchmark::State& state)
{
    const int mode = int(state.range(0));
    Calculation c = loaded(state.range(1) == 12);
    std::size_t k = 0;
    for (auto _ : state) {
        start(c, targets()[k++ % targets().size()]);
        fast_search(c, mode);
        benchmark::DoNotOptimize(c.state);
    }
}

// The same searches in plain doubles: every pair, no shortcuts.
struct DoubleResult {
    double par_best = 1e10, ser_best = 1e10;
    double par_r1 = 0, par_r2 = 0, ser_r1 = 0, ser_r2 = 0;
};

[[gnu::noinline]] DoubleResult double_search(const std::vector<double>& v, double t, int mode)
{
    ++calls.double_;
    DoubleResult r;
    const double allowed = 5, fixed = 100;
    const std::size_t n = v.size();
    if (mode == 3) {
        for (std::size_t j = 0; j < n; ++j) {
            const double p = 1.0 / (1.0 / v[j] + 1.0 / fixed);
            if (std::fabs(p - t) < std::fabs(r.par_best - t)) r = {p, r.ser_best, fixed, v[j], r.ser_r1, r.ser_r2};
            const double s = v[j] + fixed;
            if (std::fabs(s - t) < std::fabs(r.ser_best - t)) r = {r.par_best, s, r.par_r1, r.par_r2, fixed, v[j]};
        }
        return r;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double a = v[i], b = v[j];
            const double p = 1.0 / (1.0 / b + 1.0 / a);
            const double s = b + a;
            if (mode == 1) {
                if (std::fabs(p - t) < std::fabs(r.par_best - t)) r = {p, r.ser_best, a, b, r.ser_r1, r.ser_r2};
                if (std::fabs(s - t) < std::fabs(r.ser_best - t)) r = {r.par_best, s, r.par_r1, r.par_r2, a, b};
            } else {
                const double spread = std::fabs(a - b);
                if (spread < r.par_best && std::fabs(t - p) / t * 100 < allowed)
                    r = {spread, r.ser_best, a, b, r.ser_r1, r.ser_r2};
                if (spread < r.ser_best && std::fabs(t - s) / t * 100 < allowed)
                    r = {r.par_best, spread, r.par_r1, r.par_r2, a, b};
            }
        }
    }
    return r;
}

void Double(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const Calculation c = loaded(state.range(1) == 12);
    std::vector<double> v;
    for (int k = 0; k < c.value_count; ++k) v.push_back(double(ohmweave::testing::ohms(c.values[std::size_t(k)])));
    std::vector<double> t;
    for (Real6 r : targets()) t.push_back(double(ohmweave::testing::ohms(r)));
    std::size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(double_search(v, t[k++ % t.size()], mode));
}

void modes_and_series(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"mode", "E"});
    for (int mode : {1, 2, 3})
        for (int series : {12, 24}) b->Args({mode, series});
}

BENCHMARK(Plain)->Apply(modes_and_series)->Unit(benchmark::kMicrosecond);
BENCHMARK(Fast)->Apply(modes_and_series)->Unit(benchmark::kMicrosecond);
BENCHMARK(Double)->Apply(modes_and_series)->Unit(benchmark::kMicrosecond);

// ---- whole runs -------------------------------------------------------------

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
    void set_text(ohmweave::ResultField f, const std::string& text) override { fields[std::size_t(f)] = text; }
    ohmweave::Canvas& surface(ohmweave::Picture) override { return canvas; }
    ohmweave::BandCode band_code() const override { return ohmweave::BandCode::FourBand; }
    NullCanvas canvas;
};

// One calculate (search, result texts, band code) per iteration, target 125 ohms.
void Calculate(benchmark::State& state)
{
    Calculation c;
    ohmweave::make_tables(c.tables);
    BenchWindow window;
    window.current_mode = ohmweave::Mode(state.range(0));
    window.e12 = state.range(1) == 12;
    for (auto _ : state) {
        ohmweave::calculate(c, window);
        benchmark::DoNotOptimize(window.fields);
    }
}
BENCHMARK(Calculate)->Apply(modes_and_series)->Unit(benchmark::kMicrosecond);

// Takes the answers and keeps none of them, as a terminal or a pipe would:
// collecting 1000 answers in memory would time that store's growth too.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// ohmweave-cli --batch over 1000 lines of the benchmark's targets; the time
// is given per line.
void Batch(benchmark::State& state)
{
    const char* modes[] = {"", "1", "2", "3"};
    // 1000 different targets: a target seen again would find its texts' digits remembered.
    std::mt19937_64 rng(125);
    std::uniform_real_distribution<double> exponent(0, 7);
    std::ostringstream lines;
    for (std::size_t k = 0; k < 1000; ++k) {
        char target[64];
        std::snprintf(target, sizeof target, "%.6g", std::pow(10.0, exponent(rng)));
        lines << R"({"target": ")" << target << R"(", "mode": )" << modes[state.range(0)] << R"(, "series": "E)"
              << state.range(1) << "\"}\n";
    }
    const std::string input = lines.str();
    for (auto _ : state) {
        std::istringstream in(input);
        Discard sink;
        std::ostream out(&sink);
        std::ostringstream err;
        ++calls.batch;
        benchmark::DoNotOptimize(ohmweave::cli::run_cli({"--batch"}, in, out, err, "."));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 1000);
}
BENCHMARK(Batch)->Apply(modes_and_series)->Unit(benchmark::kMillisecond);

}  // namespace
