#pragma once
// The program's start-up: its three windows, created in this order and kept
// until the program ends: the main window Form1, then the About box and the
// Help window, both hidden. The Finder window, opened from the main window's
// Tools menu, is made when first asked for and belongs to the main window.

#include <functional>
#include <memory>

#include "ui/dialogs.hpp"

namespace ohmweave {

class TForm1;
class TAboutBox;
class TForm3;
class FinderWindow;

class Program {
public:
    explicit Program(Dialogs& dialogs);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, centred on the screen. Once its first frame is
    // drawn, the windows take the icon theme's icon if it has one.
    void show();

    TForm1& Form1() { return *form1_; }
    TAboutBox& AboutBox() { return *about_box_; }
    TForm3& Form3() { return *form3_; }
    // The one Finder window, made on first use.
    FinderWindow& finder();
    bool has_finder() const { return finder_ != nullptr; }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TAboutBox> about_box_;
    std::unique_ptr<TForm3> form3_;
    FinderWindow* finder_ = nullptr;  // owned by Form1
};

// Inserts the Tools menu between Options and Help of the main window's menu
// bar, its one item "Finder..." (Ctrl+F) calling `open_finder`.
void add_tools_menu(TForm1& main, std::function<void()> open_finder);

// Lays the main window out with its client area 592 x 472 below the menu bar,
// centres it on the screen and shows it.
void show_main_window(TForm1& main);

// The application's name, desktop file, icon (the compiled-in one) and style,
// as the program sets them before it makes any window; also starts reading
// the font list on a second thread, for the first window to find it ready.
void prepare_application();

// The whole program: sets up the application (title, icon), creates the
// windows, shows the main window and runs the message loop until Exit or the
// main window is closed. Returns the exit code, 0.
int run_program(int argc, char** argv);

}  // namespace ohmweave
