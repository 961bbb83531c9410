// The program as a whole: its windows, the Help menu's modal windows, and
// its ends.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "recording_dialogs.hpp"
#include "ui/edit.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

using namespace ohmweave;
using ohmweave::testing::RecordingDialogs;

// Runs the complete program to check that both ways of ending it leave the event loop with code 0,
// that the Help menu's windows don't disturb the main window, and that text typed into the help
// stays. init() builds and activates a new Program for every row and cleanup() removes it. Menu
// entries are triggered through their QAction, found by object name, and the RecordingDialogs
// notes which windows were opened. Its while_open hook lets a test act on such a window, so it has
// to be set before the entry is triggered.
class ProgramTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingDialogs> dialogs;
    // Declared after dialogs, to which it was given a reference, so that it is destroyed first.
    std::unique_ptr<Program> program;

    QAction* action(const char* name) { return program->Form1().findChild<QAction*>(QString::fromLatin1(name)); }

private slots:
    void init()
    {
        dialogs = std::make_unique<RecordingDialogs>();
        program = std::make_unique<Program>(*dialogs);
        program->show();
        QVERIFY(QTest::qWaitForWindowActive(&program->Form1()));
    }
    void cleanup()
    {
        program.reset();
        dialogs.reset();
    }

    void theProgramEndsWithExitCodeZero_data();
    void theProgramEndsWithExitCodeZero();
    void helpMenuWindowsLeaveTheMainWindowAlone_data();
    void helpMenuWindowsLeaveTheMainWindowAlone();
    void helpTextIsKeptBetweenShowings();
};

void ProgramTest::theProgramEndsWithExitCodeZero_data()
{
    QTest::addColumn<bool>("by_menu");
    QTest::newRow("Exit menu entry") << true;
    QTest::newRow("main window closed") << false;
}

void ProgramTest::theProgramEndsWithExitCodeZero()
{
    QFETCH(bool, by_menu);
    // exec() blocks, so the ending is queued beforehand; the zero timer fires once the loop is
    // running. Capturing by reference works because exec() returns before by_menu goes out of
    // scope.
    QTimer::singleShot(0, [&] {
        if (by_menu)
            action("Exit1")->trigger();
        else
            program->Form1().close();
    });
    // Only the end of the message loop can return here; a question to the
    // user would never be answered.
    QCOMPARE(QApplication::exec(), 0);
    // An ending that first opened a window or an error box would be recorded here.
    QVERIFY(dialogs->opened.isEmpty() && dialogs->errors.isEmpty());
}

void ProgramTest::helpMenuWindowsLeaveTheMainWindowAlone_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << "About1"
                           << "AboutBox";
    QTest::newRow("Help") << "Help2"
                          << "Form3";
}

void ProgramTest::helpMenuWindowsLeaveTheMainWindowAlone()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    TForm1& form = program->Form1();
    // Input that differs from the start-up state, so that a reset by the help windows would show.
    // Messages from this setup are cleared before the entry is triggered.
    form.Edit1->setText(QStringLiteral("4.7"));
    form.RadioButton9->setChecked(true);
    dialogs->clear();

    action(entry.toLatin1().constData())->trigger();

    // Comparing the whole list demands exactly one opened window, and the right one.
    QCOMPARE(dialogs->opened, QStringList{window});
    QCOMPARE(form.Edit1->text(), QStringLiteral("4.7"));
    QCOMPARE(form.mode(), Mode::HighestAccuracy);
    QVERIFY(form.RadioButton9->isChecked());
    QVERIFY(dialogs->errors.isEmpty() && dialogs->failures.isEmpty());
}

void ProgramTest::helpTextIsKeptBetweenShowings()
{
    TForm3& help = program->Form3();
    // split() keeps empty parts, so blank lines count and an index equals the line's position: 29
    // lines, the last at index 28.
    const QStringList lines = help.Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 29);
    QCOMPARE(lines[22], QStringLiteral(" Resistor Colour Codes are also shown. Choose 4 or 5 band.  "));
    QCOMPARE(lines[28], QStringLiteral("  means nothing!  Most resistors are 2% nowadays."));

    // Typed into at the first showing, closed with OK...
    dialogs->while_open = [](QDialog& window) {
        auto& form3 = static_cast<TForm3&>(window);
        // The cursor goes to the start so that the typed text ends up ahead of the first line.
        form3.Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(form3.Memo1, QStringLiteral("note"));
        // The memo has the key, so Enter must split the line there. The visibility check right
        // after it proves that the window stayed open, and just the click on Button1 closes it.
        QTest::keyClick(form3.Memo1, Qt::Key_Return);  // a line break, not OK
        QVERIFY(form3.isVisible());
        QTest::mouseClick(form3.Button1, Qt::LeftButton);
    };
    action("Help2")->trigger();
    QVERIFY(help.isHidden());
    QCOMPARE(help.result(), int(QDialog::Accepted));

    // ...and still there at the next.
    QString shown;
    // Replaces the first hook, so nothing is typed this time and the text is read as the window
    // shows it.
    dialogs->while_open = [&shown](QDialog& window) { shown = static_cast<TForm3&>(window).Memo1->toPlainText(); };
    action("Help2")->trigger();
    // The typed word and its line break come first, followed by the original first line with its
    // leading space.
    QVERIFY(shown.startsWith(QStringLiteral("note\n Ohmweave\n")));
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
