// The main window driven as the user drives it: keys, clicks and picks sent
// to its controls, found by object name. How many runs an action starts is
// read from the error boxes that the runs show: with an empty target every
// run shows "Enter a value >0 or use a piece of wire!" once.

#include <memory>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "recording_dialogs.hpp"
#include "ui/program.hpp"
#include "ui/qt_canvas.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

using namespace ohmweave;
using ohmweave::testing::RecordingDialogs;

namespace {

// Compared with the recorded error texts character by character, so a changed wording in the
// program makes the run counts fail as well.
const QString kWire = QStringLiteral("Enter a value >0 or use a piece of wire!");
const QString kFixed = QStringLiteral("Enter a fixed value");

// One enumerator per user input, so that a data row can name what to do. perform() turns it into
// real key and mouse events; a new enumerator needs a case there.
enum class Action {
    EnterEdit1,
    ShiftEnterEdit1,
    CtrlKeypadEnterEdit1,
    HeldEnterEdit1,  // a press and two auto-repeats
    LetterEdit1,
    EnterEdit10,
    EnterEdit11,
    PickComboBox1,
    PickComboBox2,
    ClickRadioButton3,
    ClickRadioButton4,
    ClickRadioButton5,
    ClickRadioButton6,
    ClickRadioButton7,
    ClickRadioButton8,
    ClickRadioButton9,
    ClickCalculate,
    EnterOnCalculate,
    ShiftEnterOnCalculate,
};

}  // namespace

// QtTest stores row values in QVariant, so both enums must be declared as metatypes at global
// scope, ahead of the first addColumn() or QFETCH that uses them. That is why Mode is written with
// its namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(ohmweave::Mode)

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<Program> program;
    // Borrowed from program, which owns the form; start() points it at the new one before a test
    // row uses it.
    TForm1* form = nullptr;

    // Stops the test program when the name or the type doesn't match, so callers can use the
    // result without a check. T may be a base class: control<QWidget>("Edit1") finds the line edit
    // too.
    template <class T>
    T* control(const char* name)
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    void click(const char* radio_button)
    {
        QRadioButton* b = control<QRadioButton>(radio_button);
        // Aims at the left edge, where the indicator is. The default position is the widget's
        // centre, which may lie outside the clickable part when the label is short.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void key(const char* edit, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Sends the press and release straight to the named control, so the caller need not move
        // the focus there first.
        QTest::keyClick(control<QWidget>(edit), k, m);
    }
    void start()
    {
        dialogs = std::make_unique<RecordingDialogs>();
        program = std::make_unique<Program>(*dialogs);
        form = &program->Form1();
        program->show();
        // The first activation is what fills in the start values and sets the mode, so tests must
        // not begin before it. A failure here leaves just start(), but it marks init() as failed
        // and QtTest then skips the row.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void perform(Action action);

private slots:
    void init() { start(); }
    void cleanup()
    {
        // The program refers to the dialogs, so it is released before them.
        program.reset();
        dialogs.reset();
    }

    void startUpStateBeforeAnyRun();
    void activationPreparesOnlyOnce();
    void tabReachesEachRadioGroupAtItsCheckedButton();
    void handlersRunTheCalculation_data();
    void handlersRunTheCalculation();
    void checkRunsTheButtonsOwnHandler_data();
    void checkRunsTheButtonsOwnHandler();
    void decimalSeparatorFollowsTheLocale();
    void resultTexts_data();
    void resultTexts();
    void resistorPictures_data();
    void resistorPictures();
};

void MainWindowTest::startUpStateBeforeAnyRun()
{
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("125.00"));
    // The selection covers the whole text, so the first typed character replaces the start value.
    QCOMPARE(control<QLineEdit>("Edit1")->selectedText(), QStringLiteral("125.00"));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Edit1"));
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Ohms"));
    QCOMPARE(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Ohms"));
    // The mode is already set although no calculation has run: activation alone provides it.
    QCOMPARE(form->mode(), Mode::HighestAccuracy);
    for (const char* on : {"RadioButton3", "RadioButton6", "RadioButton8"})
        QVERIFY2(control<QRadioButton>(on)->isChecked(), on);

    // Some result fields start empty and others hold a single space. The comparison is exact, so
    // the two must not be mixed up here.
    const std::pair<const char*, const char*> layout_texts[] = {
        {"Edit10", "5"},   {"Edit11", "100"}, {"BestPR1", ""}, {"BestPR2", " "},    {"BestPtotal", ""},
        {"BestPerr", " "}, {"BestSR1", ""},   {"BestSR2", ""}, {"BestStotal", " "}, {"BestSerr", " "},
    };
    for (const auto& [name, text] : layout_texts) QCOMPARE(control<QLineEdit>(name)->text(), QString::fromLatin1(text));

    // No run has happened: no box, and no picture has a surface yet.
    QVERIFY(dialogs->errors.isEmpty() && dialogs->failures.isEmpty());
    QVERIFY(!control<ImageView>("Image1")->has_surface());
    QVERIFY(!control<ImageView>("Image2")->has_surface());
    QVERIFY(program->AboutBox().isHidden());
    QVERIFY(program->Form3().isHidden());
}

void MainWindowTest::activationPreparesOnlyOnce()
{
    // These three settings differ from the start-up state: 47 against 125.00, index 2 against 0,
    // and NearestValues against HighestAccuracy. A second preparation would put at least one of
    // them back and be noticed.
    control<QLineEdit>("Edit1")->setText(QStringLiteral("47"));
    control<QComboBox>("ComboBox1")->setCurrentIndex(2);
    click("RadioButton4");
    // The mode click above is a user action that starts a run. Dropping what was recorded so far
    // makes the final check cover the window switch alone.
    dialogs->clear();

    // Another window takes the activation and gives it back.
    TForm3& other = program->Form3();
    other.show();
    other.activateWindow();
    // Waiting here proves that the main window really lost the activation; otherwise the return
    // below would not be a new activation.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));

    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("47"));
    QCOMPARE(control<QComboBox>("ComboBox1")->currentIndex(), 2);
    QCOMPARE(form->mode(), Mode::NearestValues);
    QVERIFY(dialogs->errors.isEmpty());
}

void MainWindowTest::tabReachesEachRadioGroupAtItsCheckedButton()
{
    // Moves the check away from the group's default, RadioButton3. The tab stop has to follow it,
    // so RadioButton4 is expected in the list.
    click("RadioButton4");
    control<QWidget>("Edit1")->setFocus();
    QStringList visited;
    // 17 steps make one full round: starting from Edit1, the last Tab has to come back to it.
    for (int i = 0; i < 17; ++i) {
        // The focus widget is looked up anew at every step, since the Tab just sent has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The order is part of the check, not just the membership. Each radio group shows up once,
    // through its checked button; the unchecked ones are skipped.
    const QStringList expected = {
        "Button1",   "RadioButton4", "Edit10",     "Edit11",     "RadioButton6", "ComboBox1",
        "ComboBox2", "BestSR1",      "BestSR2",    "BestStotal", "BestSerr",     "RadioButton8",
        "BestPR1",   "BestPR2",      "BestPtotal", "BestPerr",   "Edit1",
    };
    QCOMPARE(visited, expected);
}

void MainWindowTest::perform(Action action)
{
    switch (action) {
    case Action::EnterEdit1: key("Edit1", Qt::Key_Return); break;
    case Action::ShiftEnterEdit1: key("Edit1", Qt::Key_Return, Qt::ShiftModifier); break;
    case Action::CtrlKeypadEnterEdit1: key("Edit1", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier); break;
    case Action::HeldEnterEdit1:
        // Three presses without a release in between, the last two flagged as auto-repeat, imitate
        // a key held down. They are built by hand because keyClick() sends an unflagged press with
        // a release after it.
        for (bool repeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(control<QWidget>("Edit1"), &press);
        }
        break;
    case Action::LetterEdit1: key("Edit1", Qt::Key_A); break;
    case Action::EnterEdit10: key("Edit10", Qt::Key_Return); break;
    case Action::EnterEdit11: key("Edit11", Qt::Key_Return); break;
    // A Down key counts as a pick by the user and makes the box emit its activated signal, which
    // setCurrentIndex() does not. From index 0 it selects index 1.
    case Action::PickComboBox1: key("ComboBox1", Qt::Key_Down); break;
    case Action::PickComboBox2: key("ComboBox2", Qt::Key_Down); break;
    case Action::ClickRadioButton3: click("RadioButton3"); break;
    case Action::ClickRadioButton4: click("RadioButton4"); break;
    case Action::ClickRadioButton5: click("RadioButton5"); break;
    case Action::ClickRadioButton6: click("RadioButton6"); break;
    case Action::ClickRadioButton7: click("RadioButton7"); break;
    case Action::ClickRadioButton8: click("RadioButton8"); break;
    case Action::ClickRadioButton9: click("RadioButton9"); break;
    case Action::ClickCalculate: QTest::mouseClick(control<QWidget>("Button1"), Qt::LeftButton); break;
    case Action::EnterOnCalculate: key("Button1", Qt::Key_Return); break;
    case Action::ShiftEnterOnCalculate: key("Button1", Qt::Key_Return, Qt::ShiftModifier); break;
    }
}

// A row gives the state before the action (mode, target, unit, fixed value) and what must be
// recorded after it. The number of entries in errors is the number of runs, and the last column is
// the mode at the end.
void MainWindowTest::handlersRunTheCalculation_data()
{
    QTest::addColumn<int>("start_mode");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("target_unit");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<int>("mode");

    // An expected list holds one message per run, so twice means that two runs took place, each
    // with an empty target.
    const QStringList none;
    const QStringList once = {kWire};
    const QStringList twice = {kWire, kWire};
    const QStringList thrice = {kWire, kWire, kWire};
    const QString ok = QStringLiteral("125.00");
    const QString hundred = QStringLiteral("100");

    // clang-format off
    QTest::newRow("Enter in Edit1")              << 1 << "" << 0 << hundred << Action::EnterEdit1 << once << none << 1;
    QTest::newRow("Shift+Enter in Edit1")        << 1 << "" << 0 << hundred << Action::ShiftEnterEdit1 << once << none << 1;
    // Starts in mode 3 to show that Enter in Edit1 keeps the current mode instead of going back to
    // a default.
    QTest::newRow("Ctrl+keypad Enter in Edit1")  << 3 << "" << 0 << hundred << Action::CtrlKeypadEnterEdit1 << once << none << 3;
    QTest::newRow("Enter held down in Edit1")    << 1 << "" << 0 << hundred << Action::HeldEnterEdit1 << thrice << none << 1;
    QTest::newRow("a letter in Edit1")           << 1 << "" << 0 << hundred << Action::LetterEdit1 << none << none << 1;
    // Edit10 belongs to mode 2. Coming from mode 1, checking that mode's button starts one run, as
    // in the RadioButton4 row below, and the Enter itself starts the second.
    QTest::newRow("Enter in Edit10, mode 1")     << 1 << "" << 0 << hundred << Action::EnterEdit10 << twice << none << 2;
    // Mode 2 is already on, so no button changes and just the run of the Enter remains.
    QTest::newRow("Enter in Edit10, mode 2")     << 2 << "" << 0 << hundred << Action::EnterEdit10 << once << none << 2;
    // Edit11 follows the same pattern for mode 3: two runs when the mode has to change, one when
    // it is already set.
    QTest::newRow("Enter in Edit11, mode 2")     << 2 << "" << 0 << hundred << Action::EnterEdit11 << twice << none << 3;
    QTest::newRow("Enter in Edit11, mode 3")     << 3 << "" << 0 << hundred << Action::EnterEdit11 << once << none << 3;
    // With a valid target the runs report the missing fixed value instead. Both messages are
    // kFixed, so the mode had already changed to 3 when the first run read its input.
    QTest::newRow("no fixed value, mode 1")      << 1 << ok << 0 << "" << Action::EnterEdit11 << QStringList{kFixed, kFixed} << none << 3;
    QTest::newRow("no fixed value, mode 3")      << 3 << ok << 0 << "" << Action::EnterEdit11 << QStringList{kFixed} << none << 3;
    // ComboBox2 acts like Edit11: a pick switches to mode 3, with an extra run if another mode was
    // on.
    QTest::newRow("ComboBox2 pick, mode 2")      << 2 << "" << 0 << hundred << Action::PickComboBox2 << twice << none << 3;
    QTest::newRow("ComboBox2 pick, mode 3")      << 3 << "" << 0 << hundred << Action::PickComboBox2 << once << none << 3;
    // The target's unit has no mode of its own, so a pick runs once and mode 2 stays.
    QTest::newRow("ComboBox1 pick")              << 2 << "" << 0 << hundred << Action::PickComboBox1 << once << none << 2;
    // Clicking a radio button that is already checked changes nothing, so no run starts.
    // RadioButton6 and RadioButton8 below behave the same way in their groups.
    QTest::newRow("checked RadioButton3")        << 1 << "" << 0 << hundred << Action::ClickRadioButton3 << none << none << 1;
    QTest::newRow("RadioButton3, mode 3")        << 3 << "" << 0 << hundred << Action::ClickRadioButton3 << once << none << 1;
    QTest::newRow("RadioButton4")                << 1 << "" << 0 << hundred << Action::ClickRadioButton4 << once << none << 2;
    QTest::newRow("RadioButton5")                << 2 << "" << 0 << hundred << Action::ClickRadioButton5 << once << none << 3;
    QTest::newRow("checked RadioButton6")        << 1 << "" << 0 << hundred << Action::ClickRadioButton6 << none << none << 1;
    // This button and RadioButton9 start a run but leave the mode alone.
    QTest::newRow("RadioButton7 (series)")       << 1 << "" << 0 << hundred << Action::ClickRadioButton7 << once << none << 1;
    QTest::newRow("checked RadioButton8")        << 1 << "" << 0 << hundred << Action::ClickRadioButton8 << none << none << 1;
    QTest::newRow("RadioButton9 (band count)")   << 1 << "" << 0 << hundred << Action::ClickRadioButton9 << once << none << 1;
    QTest::newRow("Calculate clicked")           << 1 << "" << 0 << hundred << Action::ClickCalculate << once << none << 1;
    QTest::newRow("Enter on Calculate")          << 1 << "" << 0 << hundred << Action::EnterOnCalculate << once << none << 1;
    // Unlike Edit1, where Shift+Enter still runs the calculation, the button ignores the chord.
    QTest::newRow("Shift+Enter on Calculate")    << 1 << "" << 0 << hundred << Action::ShiftEnterOnCalculate << none << none << 1;
    // A failure in the first of two runs ends the handler: no second run,
    // but the new mode's button is checked and mode follows it.
    QTest::newRow("failure in first run")        << 1 << "1E36" << 1 << hundred << Action::EnterEdit10 << none << QStringList{"Floating point overflow."} << 2;
    // The unit starts at index 0 and the Down key moves it to 1, the same unit with which the row
    // above overflows. The expected failure therefore comes from the pick, and the mode stays 1.
    QTest::newRow("failure on unit pick")        << 1 << "1E36" << 0 << hundred << Action::PickComboBox1 << none << QStringList{"Floating point overflow."} << 1;
    // clang-format on
}

void MainWindowTest::handlersRunTheCalculation()
{
    QFETCH(int, start_mode);
    QFETCH(QString, target);
    QFETCH(int, target_unit);
    QFETCH(QString, fixed);
    QFETCH(Action, action);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, failures);
    QFETCH(int, mode);

    // Target, fixed value and unit are in place before the mode click, so a run started by that
    // click already sees the row's input.
    control<QLineEdit>("Edit1")->setText(target);
    control<QLineEdit>("Edit11")->setText(fixed);
    control<QComboBox>("ComboBox1")->setCurrentIndex(target_unit);
    const char* mode_buttons[] = {"RadioButton3", "RadioButton4", "RadioButton5"};
    // Modes count from 1 and the array from 0: start_mode 3 takes index 2, RadioButton5. For mode
    // 1 the button is already checked and the click has no effect.
    click(mode_buttons[start_mode - 1]);
    QCOMPARE(form->mode(), Mode(start_mode));
    // The mode click may have run the calculation and recorded a box; without this, it would be
    // counted as the action's.
    dialogs->clear();

    perform(action);

    // Comparing whole lists checks the number of runs and the text of every message at once.
    QCOMPARE(dialogs->errors, errors);
    QCOMPARE(dialogs->failures, failures);
    QCOMPARE(form->mode(), Mode(mode));
    // The mode and the checked button are two separate pieces of state, so both are compared.
    QVERIFY(control<QRadioButton>(mode_buttons[mode - 1])->isChecked());
}

void MainWindowTest::checkRunsTheButtonsOwnHandler_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("runs");
    QTest::addColumn<Mode>("mode");

    // Before the first activation mode is still unset: only set_mode, the
    // handler of the mode buttons, gives it a value.
    // clang-format off
    QTest::newRow("checked RadioButton3") << "RadioButton3" << 0 << Mode::Unset;
    QTest::newRow("RadioButton4")         << "RadioButton4" << 1 << Mode::NearestValues;
    QTest::newRow("RadioButton5")         << "RadioButton5" << 1 << Mode::FixedValue;
    QTest::newRow("checked RadioButton6") << "RadioButton6" << 0 << Mode::Unset;
    // Runs once yet leaves the mode Unset, which shows that this button doesn't go through the
    // mode buttons' handler.
    QTest::newRow("RadioButton7")         << "RadioButton7" << 1 << Mode::Unset;
    QTest::newRow("checked RadioButton8") << "RadioButton8" << 0 << Mode::Unset;
    QTest::newRow("RadioButton9")         << "RadioButton9" << 1 << Mode::Unset;
    // clang-format on
}

void MainWindowTest::checkRunsTheButtonsOwnHandler()
{
    QFETCH(QString, button);
    QFETCH(int, runs);
    QFETCH(Mode, mode);

    RecordingDialogs local_dialogs;
    // A window of its own, not the one from start(): it isn't shown, so no activation gives it a
    // mode or a target. It is declared after local_dialogs and so destroyed before them.
    TForm1 window(local_dialogs);
    QRadioButton* b = window.findChild<QRadioButton*>(button);
    QVERIFY(b);
    // Checks the button from code instead of by a click. A button that was unchecked must start
    // its run just the same, and one already checked must start none.
    window.check(b);

    QVERIFY(b->isChecked());
    // Each run shows the empty target's message once.
    QCOMPARE(local_dialogs.errors.size(), runs);
    QVERIFY(local_dialogs.failures.isEmpty());
    QCOMPARE(window.mode(), mode);
}

void MainWindowTest::decimalSeparatorFollowsTheLocale()
{
    QString point = QStringLiteral(",");
    RecordingDialogs local_dialogs;
    // The callback holds point by reference, so assigning to point changes what the window gets
    // the next time it asks. For this, point has to outlive the window, hence its place before it.
    TForm1 window(local_dialogs, [&point] { return point; });
    QCOMPARE(window.decimal_separator(), std::string(","));

    point = QString();  // a locale without one
    // Tells the window that the locale changed, upon which it asks again. An empty answer falls
    // back to "."; as the value before was ",", the "." can't be left over.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.decimal_separator(), std::string("."));
}

// The first four texts describe the parallel pair and the last four the series pair: two values,
// their total and the error in percent. For the E24 row, 150 * 750 / (150 + 750) = 125.0 in
// parallel and 15 + 110 = 125 in series, so both errors are 0.0.
void MainWindowTest::resultTexts_data()
{
    QTest::addColumn<bool>("e24");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");  // BestPR1, BestPR2, BestPtotal, BestPerr, BestSR1 ... BestSerr

    // Target 125 ohm; allowed error 5 and fixed value 100 ohm as laid out.
    // clang-format off
    QTest::newRow("mode 1, E24") << true << 1
        << QStringList{"150 Ohms", "750 Ohms", "125.0 Ohms", "0.0", "15 Ohms", "110 Ohms", "125.0 Ohms", "0.0"};
    // 150 and 820 in parallel give 123000 / 970 = 126.8, which is 1.4% off 125. In series 4.7 +
    // 120 = 124.7, 0.2% off. The error is shown without a sign, although one total is above the
    // target and the other below.
    QTest::newRow("mode 1, E12") << false << 1
        << QStringList{"150 Ohms", "820 Ohms", "126.8 Ohms", "1.4", "4.7 Ohms", "120 Ohms", "124.7 Ohms", "0.2"};
    // Here the two values of a pair lie close together: 220 and 270 give 59400 / 490 = 121.2, 3.0%
    // off, and 56 + 68 = 124 is 0.8% off. Both stay within the allowed error of 5.
    QTest::newRow("mode 2, E12") << false << 2
        << QStringList{"220 Ohms", "270 Ohms", "121.2 Ohms", "3.0", "56 Ohms", "68 Ohms", "124.0 Ohms", "0.8"};
    // The first value of both pairs is the fixed 100. A parallel resistor can only lower the
    // total, so 125 is out of reach; the best partner is a very large one, leaving 100.0 and an
    // error of 25 / 125 = 20%.
    QTest::newRow("mode 3, E12") << false << 3
        << QStringList{"100 Ohms", "22 MOhms", "100.0 Ohms", "20.0", "100 Ohms", "27 Ohms", "127.0 Ohms", "1.6"};
    // clang-format on
}

void MainWindowTest::resultTexts()
{
    QFETCH(bool, e24);
    QFETCH(int, mode);
    QFETCH(QStringList, texts);

    if (e24) click("RadioButton7");
    const char* mode_buttons[] = {"RadioButton3", "RadioButton4", "RadioButton5"};
    click(mode_buttons[mode - 1]);
    // Needed for mode 1, whose button is already checked so that the click above starts nothing.
    // In the other modes it repeats the calculation with the same input.
    perform(Action::EnterEdit1);

    QStringList shown;
    // The names must stay in the order of the texts column, since the two lists are compared entry
    // by entry.
    for (const char* name :
         {"BestPR1", "BestPR2", "BestPtotal", "BestPerr", "BestSR1", "BestSR2", "BestStotal", "BestSerr"}) {
        shown << control<QLineEdit>(name)->text();
        QCOMPARE(control<QLineEdit>(name)->cursorPosition(), 0);  // shown from the start of the text
    }
    QCOMPARE(shown, texts);
    QVERIFY(dialogs->errors.isEmpty() && dialogs->failures.isEmpty());
}

// Each row samples a single pixel, chosen well inside a band, a strip or the bare body. The x
// offsets repeat from body to body: band 2 is sampled at 50 - 25 = 25 in the left one and at 165 -
// 140 = 25 in the right one.
void MainWindowTest::resistorPictures_data()
{
    QTest::addColumn<bool>("five_band");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("colour");

    // E12, target 125 ohm, mode 1: Image1 shows 150 ohm above 820 ohm,
    // Image2 4.7 ohm left of 120 ohm. Bodies start at x 25 (140), y 10 (50);
    // row y + 20 lies below the bands' highlight strips (rows y + 4 to y + 7).
    const QRgb white = qRgb(255, 255, 255), body = qRgb(65, 172, 207);
    // clang-format off
    QTest::newRow("white background")          << false << "Image1" << QPoint(0, 0)    << white;
    QTest::newRow("150: body")                 << false << "Image1" << QPoint(27, 30)  << body;
    QTest::newRow("150: band 1 brown")         << false << "Image1" << QPoint(36, 30)  << qRgb(136, 68, 68);
    // y 15 is 10 + 5, inside the strip. Its colour is the band's with 15 added to each channel:
    // 136, 68, 68 becomes 151, 83, 83.
    QTest::newRow("150: band 1 strip")         << false << "Image1" << QPoint(36, 15)  << qRgb(151, 83, 83);
    QTest::newRow("150: band 2 green")         << false << "Image1" << QPoint(50, 30)  << qRgb(64, 207, 48);
    // y 70 is 50 + 20, the same height within the lower body as y 30 in the upper one.
    QTest::newRow("820: band 1 grey")          << false << "Image1" << QPoint(36, 70)  << qRgb(128, 128, 128);
    // With four bands 4.7 is written 4, 7 and a multiplier of 0.1, which is gold.
    QTest::newRow("4.7: band 3 gold")          << false << "Image2" << QPoint(64, 30)  << qRgb(255, 200, 72);
    // The gold band's strip is plain white, not the band's colour plus 15 as for brown and black.
    QTest::newRow("4.7: gold band's strip")    << false << "Image2" << QPoint(64, 15)  << white;
    QTest::newRow("120: band 2 red")           << false << "Image2" << QPoint(165, 30) << qRgb(217, 0, 0);
    // With five bands 150 has three digits, 1, 5 and 0, so the third band is black and no longer
    // the multiplier.
    QTest::newRow("5-band 150: band 3 black")  << true  << "Image1" << QPoint(57, 30)  << qRgb(0, 0, 0);
    QTest::newRow("5-band 150: black's strip") << true  << "Image1" << QPoint(57, 15)  << qRgb(15, 15, 15);
    // Lies between the sampled bands 3 (x 57) and 4 (x 69) of the 5-band picture, close to x 64
    // where the 4-band picture has its third band. Body colour here shows that the redraw covered
    // the earlier bands.
    QTest::newRow("5-band: no 4-band trace")   << true  << "Image1" << QPoint(62, 30)  << body;
    // 4.7 becomes 4, 7, 0 and a multiplier of 0.01, so the fourth band is silver where the 4-band
    // code used gold.
    QTest::newRow("5-band 4.7: band 4 silver") << true  << "Image2" << QPoint(69, 30)  << qRgb(217, 223, 236);
    // clang-format on
}

void MainWindowTest::resistorPictures()
{
    QFETCH(bool, five_band);
    QFETCH(QString, image);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, colour);

    // The 4-band picture is drawn first even for the 5-band rows; the row that looks for traces of
    // it depends on this order.
    perform(Action::EnterEdit1);
    if (five_band) click("RadioButton9");  // runs again, now in the 5-band code

    const QImage shown = control<ImageView>(image.toLatin1().constData())->image();
    // Checked before the pixel, because QImage::pixel() gives no valid colour for a point outside
    // the image.
    QCOMPARE(shown.size(), image == QLatin1String("Image1") ? QSize(129, 89) : QSize(249, 41));
    QCOMPARE(shown.pixel(pixel), colour);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
