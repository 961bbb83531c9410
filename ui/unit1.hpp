#pragma once
// The main window: the inputs of a calculation, the results, the two resistor
// pictures and the menu, with the handlers that turn every change of an input
// into a run of calculate.
//
// The window system's behaviours the handlers rely on are made here rather
// than left to Qt's defaults:
// - a radio button's click handler runs each time the button goes from
//   unchecked to checked, by the user or by the program (check()), and never
//   otherwise;
// - a unit selector's change handler runs for the user's pick only;
// - the key-down handlers of Edit1, Edit10 and Edit11 see every key press,
//   auto-repeats included, before the edit acts on it;
// - FormActivate runs once, at the first activation of the window.
// Every handler entered from Qt goes through guarded(), so a failure ends the
// handler and is shown in the failure report.

#include <cstdint>
#include <functional>
#include <string>

#include <QMainWindow>

#include "engine/calculation.hpp"
#include "presentation/window_port.hpp"
#include "ui/dialogs.hpp"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace ohmweave {

class Edit;
class ImageView;
class TAboutBox;
class TForm3;

// The decimal separator of the user's locale, "." when it gives none.
QString system_decimal_point();

class TForm1 : public QMainWindow, public WindowPort {
    Q_OBJECT
public:
    // decimal_point is asked for the user's decimal separator now and again
    // whenever Qt announces a change of locale.
    explicit TForm1(Dialogs& dialogs, std::function<QString()> decimal_point = system_decimal_point);
    ~TForm1() override;

    // The windows that the Help menu opens; they are created after this one.
    void attach(TAboutBox& about_box, TForm3& help);

    // The handlers, named after their control and event.
    void FormActivate();
    void calculate();
    void set_mode();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void ComboBox1Change();
    void ComboBox2Change();
    // key is a virtual-key code (13 for Enter); shift the modifier keys held.
    void Edit1KeyDown(std::uint16_t key, Qt::KeyboardModifiers shift);
    void Edit10KeyDown(std::uint16_t key, Qt::KeyboardModifiers shift);
    void Edit11KeyDown(std::uint16_t key, Qt::KeyboardModifiers shift);
    void Exit1Click();
    void About1Click();
    void Help2Click();

    // Sets a radio button checked from the program; when it was not checked
    // before, its click handler runs, and its failure reaches our caller.
    void check(QRadioButton* button);

    // WindowPort: the inputs, results and pictures by their layout names.
    std::string text(InputField field) const override;
    int unit_index(UnitField unit) const override;
    Series series() const override;
    Mode mode() const override { return mode_; }
    std::string decimal_separator() const override { return separator_; }
    void show_error(const std::string& message) override;
    BandCode band_code() const override;
    void set_text(ResultField field, const std::string& text) override;
    Canvas& surface(Picture picture) override;

    const Calculation& calculation() const { return calculation_; }

    // The controls, in the order of the layout.
    QLabel* Label1;
    Edit* Edit1;
    QPushButton* Button1;
    QMenuBar* MainMenu1;
    QMenu* Options1;
    QAction* Exit1;
    QMenu* Help1;
    QAction* About1;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    Edit* Edit10;
    QLabel* Label10;
    Edit* Edit11;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QFrame* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QGroupBox* GroupBox3;
    Edit* BestSR1;
    QLabel* Label7;
    Edit* BestSR2;
    QLabel* Label8;
    Edit* BestStotal;
    Edit* BestSerr;
    QLabel* Label5;
    QGroupBox* GroupBox4;
    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label9;
    Edit* BestPR1;
    Edit* BestPR2;
    Edit* BestPtotal;
    Edit* BestPerr;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QFrame* Panel2;
    ImageView* Image1;
    QFrame* Panel3;
    ImageView* Image2;
    QAction* Help2;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void connect_handlers();
    // The click handler a radio button is bound to.
    using Handler = void (TForm1::*)();
    Handler click_handler(const QRadioButton* button) const;
    // Only the checked button of a radio group is reached by Tab.
    void update_tab_stops();
    void read_decimal_separator();

    Dialogs& dialogs_;
    std::function<QString()> decimal_point_;
    std::string separator_ = ".";
    TAboutBox* about_box_ = nullptr;
    TForm3* help_ = nullptr;
    bool activated_ = false;
    Mode mode_ = Mode::Unset;
    Calculation calculation_;
};

}  // namespace ohmweave
