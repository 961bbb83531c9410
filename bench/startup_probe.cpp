// One start of the desktop program up to its main window's first frame, then
// out: for hyperfine, which times whole processes.
//
//   startup_probe classic|tools|program
//
// classic: the three windows without the Tools menu; tools: the same with it;
// program: the program's own start-up code (Program), which has the menu.

#include <memory>
#include <string_view>

#include <QApplication>
#include <QWindow>

#include "ui/dialogs.hpp"
#include "ui/look.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

using namespace ohmweave;

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "classic" && mode != "tools" && mode != "program") return 2;
    QApplication application(argc, argv);
    prepare_application();

    QtDialogs dialogs;
    std::unique_ptr<Program> program;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<TForm3> help;
    TForm1* shown = nullptr;
    if (mode == "program") {
        program = std::make_unique<Program>(dialogs);
        program->show();
        shown = &program->Form1();
    } else {
        main = std::make_unique<TForm1>(dialogs);
        about = std::make_unique<TAboutBox>();
        help = std::make_unique<TForm3>();
        main->attach(*about, *help);
        centre_on_screen(*about);
        centre_on_screen(*help);
        if (mode == "tools") add_tools_menu(*main, [] {});
        show_main_window(*main);
        shown = main.get();
    }
    while (!shown->windowHandle() || !shown->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The first frame: the paint the expose asked for.
    QCoreApplication::processEvents();
    shown->repaint();
    return 0;
}
