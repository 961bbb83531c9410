#pragma once
// The program's start-up: its three windows, created in this order and kept
// until the program ends: the main window Form1, then the About box and the
// Help window, both hidden.

#include <memory>

#include "ui/dialogs.hpp"

namespace ohmweave {

class TForm1;
class TAboutBox;
class TForm3;

class Program {
public:
    explicit Program(Dialogs& dialogs);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, centred on the screen.
    void show();

    TForm1& Form1() { return *form1_; }
    TAboutBox& AboutBox() { return *about_box_; }
    TForm3& Form3() { return *form3_; }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TAboutBox> about_box_;
    std::unique_ptr<TForm3> form3_;
};

// The whole program: sets up the application (title, icon), creates the
// windows, shows the main window and runs the message loop until Exit or the
// main window is closed. Returns the exit code, 0.
int run_program(int argc, char** argv);

}  // namespace ohmweave
