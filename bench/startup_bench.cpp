// Start-up of the main window, with and without the Tools menu, on Qt's
// offscreen platform: the three windows made as the program makes them, the
// main window shown and painted once. The cost of the menu is the difference
// between the first two; the third is the program's own start-up code.
//
//   QT_QPA_PLATFORM=offscreen ohmweave_startup_bench --benchmark_repetitions=10
//       --benchmark_enable_random_interleaving=true   (one command line)

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QWindow>

#include "ui/dialogs.hpp"
#include "ui/finder_window.hpp"
#include "ui/look.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

namespace {

using namespace ohmweave;

// Until the window is on the screen and its first frame is drawn.
void wait_shown(QWidget& window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    benchmark::DoNotOptimize(window.grab());
}

// The windows as Program makes them, the Tools menu inserted or not.
struct Windows {
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<TForm3> help;

    Windows(Dialogs& dialogs, bool tools)
        : main(std::make_unique<TForm1>(dialogs)),
          about(std::make_unique<TAboutBox>()),
          help(std::make_unique<TForm3>())
    {
        main->attach(*about, *help);
        centre_on_screen(*about);
        centre_on_screen(*help);
        if (tools) add_tools_menu(*main, [] {});
    }
};

// Apart, so that callgrind can count its instructions alone
// (--toggle-collect='*start_main_window*').
[[gnu::noinline]] std::unique_ptr<Windows> start_main_window(Dialogs& dialogs, bool tools)
{
    auto w = std::make_unique<Windows>(dialogs, tools);
    show_main_window(*w->main);
    wait_shown(*w->main);
    return w;
}

void BM_MainWindow(benchmark::State& state)
{
    QtDialogs dialogs;
    const bool tools = state.range(0) != 0;
    for (auto _ : state) {
        auto w = start_main_window(dialogs, tools);
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindow)->ArgName("tools")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The program's own start-up; the Finder window is not among what it makes.
void BM_Program(benchmark::State& state)
{
    QtDialogs dialogs;
    for (auto _ : state) {
        auto program = std::make_unique<Program>(dialogs);
        program->show();
        wait_shown(program->Form1());
        state.PauseTiming();
        if (program->has_finder() || !program->Form1().findChildren<FinderWindow*>().isEmpty())
            state.SkipWithError("the Finder window was made at start-up");
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Program)->Unit(benchmark::kMillisecond);

// What the first Ctrl+F costs instead: the Finder window made, searched and shown.
void BM_FinderFirstOpen(benchmark::State& state)
{
    QtDialogs dialogs;
    Program program(dialogs);
    program.show();
    wait_shown(program.Form1());
    for (auto _ : state) {
        auto finder = std::make_unique<FinderWindow>(QString(), nullptr, [](bool) { return QString(); });
        finder->refresh();
        finder->show();
        wait_shown(*finder);
        state.PauseTiming();
        finder.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinderFirstOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The program's own set-up: its style and icon shape every window.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setWindowIcon(compiled_in_icon());
    use_classic_style();
    {
        // Fonts, style and platform are set up once per process: not in the first benchmark's figures.
        QtDialogs dialogs;
        Program warm_up(dialogs);
        warm_up.show();
        wait_shown(warm_up.Form1());
    }
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
