// Keys as a user expects them in every window: only plain Enter presses the
// OK buttons of the About box and the Help window, and a key pressed with Alt
// never types into a field.

#include <memory>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "recording_dialogs.hpp"
#include "ui/look.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

using namespace ohmweave;
using ohmweave::testing::RecordingDialogs;

// Shows that the OK buttons of two dialogs react to an unmodified Enter and that Alt chords leave
// the text of input fields unchanged. Both tests are table driven: a _data() function fills rows
// of window or field, key, modifiers and outcome, and its partner replays one row. init() builds a
// fresh Program on a RecordingDialogs before a row and cleanup() tears both down, so no row sees
// another's state. A key is sent after the window is active and the control has been given the
// focus.
class KeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingDialogs> dialogs;
    // Built on *dialogs, so it is declared after it: members are destroyed in reverse order, and
    // the program must go first.
    std::unique_ptr<Program> program;

    // The OK button of the named window, which is shown with its focus there.
    QPushButton* shown_ok_button(const QString& window)
    {
        // The casts bring two different dialog classes to one type for the conditional. A name
        // other than "AboutBox" selects Form3.
        QDialog* dialog = window == QLatin1String("AboutBox") ? static_cast<QDialog*>(&program->AboutBox())
                                                              : static_cast<QDialog*>(&program->Form3());
        QPushButton* ok = window == QLatin1String("AboutBox") ? program->AboutBox().OKButton : program->Form3().Button1;
        // Clears the result so that a later Accepted can come only from the key under test.
        // Showing and activating come before setFocus(), because a button in an inactive window
        // does not hold the application's focus. QVERIFY can't be used here, as it returns no
        // value, so a failed wait gives nullptr and the caller checks it.
        dialog->setResult(0);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) return nullptr;
        ok->setFocus();
        return ok;
    }

private slots:
    // Runs once, before the first init(), so the style is chosen before a Program and its windows
    // exist.
    void initTestCase() { use_classic_style(); }
    void init()
    {
        dialogs = std::make_unique<RecordingDialogs>();
        program = std::make_unique<Program>(*dialogs);
        program->show();
        QVERIFY(QTest::qWaitForWindowActive(&program->Form1()));
    }
    void cleanup()
    {
        // The program goes before the dialogs it was given a reference to.
        program.reset();
        dialogs.reset();
    }

    void onlyPlainEnterPressesOk_data();
    void onlyPlainEnterPressesOk();
    void altChordsNeverType_data();
    void altChordsNeverType();
};

void KeysTest::onlyPlainEnterPressesOk_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");

    for (const char* window : {"AboutBox", "Form3"}) {
        // addRow() formats like printf, so the window name becomes part of the tag and the two
        // passes of the loop give distinct row names.
        const auto row = [window](const char* what) -> QTestData& { return QTest::addRow("%s: %s", window, what); };
        // clang-format off
        row("Enter")              << window << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        // The keypad key differs twice from the main one: it is Key_Enter, not Key_Return, and it
        // carries KeypadModifier. That flag must not count as a held modifier, so this row closes
        // the window.
        row("keypad Enter")       << window << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        row("Shift+Enter")        << window << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        row("Ctrl+Enter")         << window << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        row("Alt+Enter")          << window << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        // KeypadModifier is expected here too, but Ctrl makes it a chord. A check that looked at
        // the keypad flag alone would fail this row.
        row("Ctrl+keypad Enter")  << window << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier) << false;
        // clang-format on
    }
}

void KeysTest::onlyPlainEnterPressesOk()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);

    QPushButton* ok = shown_ok_button(window);
    QVERIFY(ok);
    QTest::keyClick(ok, Qt::Key(key), modifiers);
    QCOMPARE(ok->window()->isHidden(), closes);
    // isHidden() alone can't tell acceptance from another way of closing. A closing row must also
    // yield Accepted (1); a row that leaves the window open must still show the 0 set in
    // shown_ok_button().
    QCOMPARE(static_cast<QDialog*>(ok->window())->result(), closes ? int(QDialog::Accepted) : 0);
}

void KeysTest::altChordsNeverType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<char>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("types");

    // A default-constructed KeyboardModifiers holds no flags, so none stands for a plain key.
    const Qt::KeyboardModifiers none, alt(Qt::AltModifier), alt_shift(Qt::AltModifier | Qt::ShiftModifier);
    for (const char* field : {"Edit1", "Edit10", "Edit11", "BestPR1", "BestSerr", "Memo1"}) {
        const auto row = [field](const char* what) -> QTestData& { return QTest::addRow("%s: %s", field, what); };
        row("Alt+O") << field << 'o' << alt << false;
        row("Alt+H") << field << 'h' << alt << false;
        row("Alt+Shift+O") << field << 'O' << alt_shift << false;
        // The counter-check: without it, a field that takes no input at all would pass the three
        // Alt rows.
        row("plain o types") << field << 'o' << none << true;
    }
}

void KeysTest::altChordsNeverType()
{
    QFETCH(QString, field);
    QFETCH(char, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, types);

    QWidget* target = nullptr;
    QString before;
    // Captures target by reference, so it can be defined before the field is chosen and reads
    // whichever widget was picked. A target that is not a QLineEdit is taken to be the
    // QPlainTextEdit Memo1.
    auto text = [&]() -> QString {
        if (auto* line = qobject_cast<QLineEdit*>(target)) return line->text();
        return static_cast<QPlainTextEdit*>(target)->toPlainText();
    };
    if (field == QLatin1String("Memo1")) {
        // Memo1 belongs to Form3, so that window has to be shown and active before the memo can
        // get the focus. The other fields sit in the main window, which init() has already
        // activated.
        target = program->Form3().Memo1;
        program->Form3().show();
        program->Form3().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program->Form3()));
    } else {
        target = program->Form1().findChild<QLineEdit*>(field);
        static_cast<QLineEdit*>(target)->setText(QStringLiteral("12"));
        static_cast<QLineEdit*>(target)->setCursorPosition(2);
    }
    QVERIFY(target);
    target->setFocus();
    // Read after the setup, so it holds the text just before the key.
    before = text();

    QTest::keyClick(target, key, modifiers);

    // Compares lengths: with "12" in Edit1, a plain o must give 2 + 1 = 3 characters, while Alt+O
    // must leave 2.
    QCOMPARE(text().size(), before.size() + (types ? 1 : 0));
    QVERIFY(dialogs->errors.isEmpty() && dialogs->failures.isEmpty());
}

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
