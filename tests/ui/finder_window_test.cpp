// The Finder window: its tabs give the finder's own answers, follow the typing
// after a pause, mark a bad field with the finder's message, read the colour
// code both ways, copy and export rows, keep its inputs, and open from the
// main window's Tools menu.

#include <memory>
#include <sstream>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "cli/divide_command.hpp"
#include "cli/find_command.hpp"
#include "cli/finder_text.hpp"
#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"
#include "recording_dialogs.hpp"
#include "ui/finder_window.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"

using namespace ohmweave;
using ohmweave::testing::RecordingDialogs;

namespace {

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

// Types the text over the field's own, as a user would; key clicks carry
// Latin-1 only, so other texts are pasted in one go.
void set_text(QLineEdit* e, const QString& text)
{
    e->selectAll();
    bool latin1 = true;
    for (QChar c : text) latin1 = latin1 && c.unicode() < 0x80;
    if (!latin1) {
        e->insert(text);
        return;
    }
    QTest::keyClicks(e, text);
    if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
}

// What `ohmweave-cli find|divide ARGS --json` prints, read back.
finder::Json cli_json(const QString& command, const QStringList& args)
{
    std::vector<std::string> words;
    for (const QString& a : args) words.push_back(a.toStdString());
    words.push_back("--json");
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        command == QStringLiteral("find") ? cli::run_find(words, in, out, err) : cli::run_divide(words, in, out, err);
    if (status != 0) qWarning("%s", err.str().c_str());
    return status == 0 ? finder::Json::parse(out.str()) : finder::Json();
}

// The letter codes of a network's resistors, as the CLI gives them and as a cell shows them.
QStringList rkm_codes(const finder::Json& network)
{
    QStringList codes;
    for (const auto& r : network["resistors"]) codes << qt(r["rkm"].get<std::string>());
    return codes;
}
QStringList rkm_codes(const finder::Cell& cell)
{
    QStringList codes;
    for (const auto& p : cell.parts) codes << qt(p.rkm);
    return codes;
}

QStringList exclude_args(const QStringList& values)
{
    QStringList args;
    for (const QString& v : values) args << QStringLiteral("--exclude") << v;
    return args;
}

}  // namespace

class FinderWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FinderWindow> window;

    QString settings() const { return dir->filePath(QStringLiteral("finder.ini")); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        window = std::make_unique<FinderWindow>(settings(), nullptr, [](bool) { return QString(); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        window.reset();
        dir.reset();
    }

    void networksTabGivesTheSearchsRows_data();
    void networksTabGivesTheSearchsRows();
    void dividerTabGivesTheSearchsRows_data();
    void dividerTabGivesTheSearchsRows();
    void resultsFollowTheTypingAfterAPause();
    void badInputMarksItsFieldWithTheFindersMessage_data();
    void badInputMarksItsFieldWithTheFindersMessage();
    void colourCodeRoundTripsADecade_data();
    void colourCodeRoundTripsADecade();
    void ctrlCCopiesTheSelectedRows();
    void exportWritesCsvAndSaysWhenItCannot();
    void inputsAndSizeAreKeptBetweenRuns();
    void toolsMenuOpensOneFinderBesideTheMainWindow();
};

void FinderWindowTest::networksTabGivesTheSearchsRows_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("exclude");  // typed apart by "; ", given to the CLI one by one
    QTest::newRow("4k7 E96 three parts") << "4k7"
                                         << "E96" << 3 << 10 << QStringList();
    QTest::newRow("1R5 E12 two parts") << "1R5"
                                       << "E12" << 2 << 5 << QStringList();
    QTest::newRow("33.3 kOhm E24 one part") << "33.3 k\u03a9"
                                            << "E24" << 1 << 3 << QStringList();
    // The exact value and the best partners left out; a comma is a decimal point.
    QTest::newRow("4k7 E24 without 4k7, 3k9, 0.82 kOhm")
        << "4k7"
        << "E24" << 3 << 20 << QStringList({"4K7", "3900", "0,82 k\u03a9"});
}

void FinderWindowTest::networksTabGivesTheSearchsRows()
{
    QFETCH(QString, target);
    QFETCH(QString, series);
    QFETCH(int, parts);
    QFETCH(int, top);
    QFETCH(QStringList, exclude);
    set_text(window->target, target);
    window->series->setCurrentText(series);
    window->parts->setValue(parts);
    window->top->setValue(top);
    set_text(window->exclude, exclude.join(QStringLiteral("; ")));
    window->refresh();

    const auto cli = cli_json(
        QStringLiteral("find"),
        QStringList({target, "--series", series, "--parts", QString::number(parts), "--top", QString::number(top)}) +
            exclude_args(exclude));
    QVERIFY(cli.is_object());
    const finder::Table& table = window->networkRows->table();
    QCOMPARE(window->networkRows->rowCount(), int(cli["results"].size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& n = cli["results"][r];
        QCOMPARE(qt(table.rows[r][0].text), qt(n["network"].get<std::string>()));
        QCOMPARE(rkm_codes(table.rows[r][1]), rkm_codes(n));
        for (std::size_t i = 0; i < table.rows[r][1].parts.size(); ++i)
            QCOMPARE(table.rows[r][1].parts[i].bands, n["resistors"][i]["bands"].get<std::vector<std::string>>());
        QCOMPARE(qt(table.rows[r][2].text), qt(cli::total_text(finder::Exact(n["total_exact"].get<std::string>()))));
    }
    // The best network of each part count stands above the table.
    QCOMPARE(window->best->text().count(QStringLiteral("\n    ")), parts);
    QVERIFY(window->networkMessage->text().isEmpty());
}

void FinderWindowTest::dividerTabGivesTheSearchsRows_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QStringList>("wanted");  // the texts of ratio, vin, vref and vout
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QStringList>("exclude");
    QTest::addColumn<QStringList>("args");  // the same wish on the CLI's command line
    QTest::newRow("12 V to 3.3 V, E96") << 1 << QStringList({"", "12V", "", "3V3"}) << "E96"
                                        << "1"
                                        << "10M" << QStringList() << QStringList({"--vin", "12V", "--vout", "3V3"});
    QTest::newRow("half, E24 from 12k to 47k without 15k")
        << 0 << QStringList({"0.5", "", "", ""}) << "E24"
        << "12k"
        << "47k" << QStringList({"15k"}) << QStringList({"--ratio", "0.5"});
    QTest::newRow("0.8 V feedback for 5 V, E12 to 1 kOhm without 470R, 680R")
        << 2 << QStringList({"", "", "0.8", "5"}) << "E12"
        << "1"
        << "1 k\u03a9" << QStringList({"470R", "680"}) << QStringList({"--vref", "0.8", "--vout", "5"});
}

void FinderWindowTest::dividerTabGivesTheSearchsRows()
{
    QFETCH(int, way);
    QFETCH(QStringList, wanted);
    QFETCH(QString, series);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QStringList, exclude);
    QFETCH(QStringList, args);
    window->tabs->setCurrentIndex(1);
    window->way->setCurrentIndex(way);
    const std::array<QLineEdit*, 4> edits = {window->ratio, window->vin, window->vref, window->vout};
    for (std::size_t i = 0; i < edits.size(); ++i)
        if (!wanted[int(i)].isEmpty()) set_text(edits[i], wanted[int(i)]);
    window->dividerSeries->setCurrentText(series);
    set_text(window->dividerMin, min);
    set_text(window->dividerMax, max);
    set_text(window->dividerExclude, exclude.join(QStringLiteral("; ")));
    window->refresh();
    QCOMPARE(window->dividerMessage->text(), QString());

    const auto cli =
        cli_json(QStringLiteral("divide"),
                 args + QStringList({"--series", series, "--min", min, "--max", max}) + exclude_args(exclude));
    QVERIFY(cli.is_object());
    const finder::Table& table = window->dividerRows->table();
    QCOMPARE(int(table.rows.size()), int(cli["results"].size()));
    QVERIFY(!table.rows.empty());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& d = cli["results"][r];
        QCOMPARE(rkm_codes(table.rows[r][0]), rkm_codes(d["r1"]));
        QCOMPARE(rkm_codes(table.rows[r][1]), rkm_codes(d["r2"]));
        QCOMPARE(qt(table.rows[r][2].text), QString::asprintf("%.6f", d["ratio"].get<double>()));
        if (!d["vout"].is_null())
            QCOMPARE(qt(table.rows[r][4].text), QString::asprintf("%.4g V", d["vout"].get<double>()));
    }
}

void FinderWindowTest::resultsFollowTheTypingAfterAPause()
{
    window->refresh();
    const QString before = window->best->text();
    QVERIFY(before.contains(QStringLiteral("4.7 k")));
    set_text(window->target, QStringLiteral("33k"));
    // Typing alone changes nothing yet: the search waits for a pause.
    QCOMPARE(window->best->text(), before);
    QTRY_VERIFY_WITH_TIMEOUT(window->best->text().contains(QStringLiteral("Target 33 k")), 2000);
}

void FinderWindowTest::badInputMarksItsFieldWithTheFindersMessage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("target") << 0 << "target"
                            << "4x7"
                            << "\"4x7\" is not a resistance: an unknown letter between the digits";
    QTest::newRow("empty target") << 0 << "target"
                                  << ""
                                  << "\"\" is not a resistance: empty";
    QTest::newRow("max") << 0 << "max"
                         << "2M2x"
                         << "\"2M2x\" is not a resistance: stray text after the letter code";
    QTest::newRow("stock") << 0 << "stock"
                           << "/nonexistent/parts.txt"
                           << "/nonexistent/parts.txt: cannot open the stock file";
    QTest::newRow("ratio") << 1 << "ratio"
                           << "1.5"
                           << "--ratio must lie strictly between 0 and 1, not \"1.5\"";
    QTest::newRow("exclude") << 0 << "exclude"
                             << "4k7; 4x7"
                             << "\"4x7\" is not a resistance: an unknown letter between the digits";
    QTest::newRow("divider min") << 1 << "dividerMin"
                                 << "1 k"
                                    "\u03a9x"
                                 << "\"1 k\u03a9x\" is not a resistance: an unknown prefix or unit";
    QTest::newRow("divider max below min") << 1 << "dividerMax"
                                           << "0.5"
                                           << "min 1 \u03a9 is above max 500 m\u03a9";
    QTest::newRow("divider exclude") << 1 << "dividerExclude"
                                     << "1k;k"
                                     << "\"k\" is not a resistance: no number";
    QTest::newRow("total window") << 1 << "maxTotal"
                                  << "k"
                                  << "\"k\" is not a resistance: no number";
    QTest::newRow("colour value") << 2 << "colourValue"
                                  << "R4R7"
                                  << "\"R4R7\" is not a resistance: two code letters";
}

void FinderWindowTest::badInputMarksItsFieldWithTheFindersMessage()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    window->tabs->setCurrentIndex(tab);
    auto* edit = window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    const QString good = edit->text();
    QLabel* line = tab == 0 ? window->networkMessage : tab == 1 ? window->dividerMessage : window->colourMessage;

    set_text(edit, text);
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), message, 2000);
    QVERIFY(edit->property("bad").toBool());
    QCOMPARE(edit->toolTip(), message);
    // Only that field is marked, and the window is not blocked by a box.
    for (auto* other : window->findChildren<QLineEdit*>())
        if (other != edit) QVERIFY2(!other->property("bad").toBool(), qPrintable(other->objectName()));
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    set_text(edit, good);
    QTRY_VERIFY_WITH_TIMEOUT(!edit->property("bad").toBool(), 2000);
    QVERIFY(line->text().isEmpty());
}

void FinderWindowTest::colourCodeRoundTripsADecade_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("bands");
    QTest::newRow("E24, 4 bands") << "E24" << 4;
    QTest::newRow("E96, 5 bands") << "E96" << 5;
}

void FinderWindowTest::colourCodeRoundTripsADecade()
{
    QFETCH(QString, series);
    QFETCH(int, bands);
    window->tabs->setCurrentIndex(2);
    window->colourSeries->setCurrentText(series);
    window->bandCount->setCurrentIndex(bands == 5 ? 1 : 0);
    const auto s = *finder::series_from_name(series.toStdString());
    const QString tolerance = qt(finder::value_text(finder::default_tolerance(s)));
    for (const auto& ohms : finder::series_values(s, 1000, 9999)) {
        const QString value = qt(finder::value_text(ohms));
        window->colourValue->setText(value);
        window->refresh();
        const auto& drawn = window->colourBands->part();
        QVERIFY(drawn.has_value());
        QCOMPARE(int(drawn->bands.size()), bands);
        // Pick the drawn bands from the swatches, as a user would.
        for (int i = 0; i < bands; ++i) {
            const int at = window->bandPickers[std::size_t(i)]->findText(qt(drawn->bands[std::size_t(i)]));
            QVERIFY2(at >= 0, qPrintable(value));
            window->bandPickers[std::size_t(i)]->setCurrentIndex(at);
        }
        QCOMPARE(window->pickedBands->part()->bands, drawn->bands);
        const QString expected = value + QStringLiteral(" \u00b1") + tolerance.section(' ', 0, 0) + " %";
        QCOMPARE(window->bandsValue->text().section('\n', 0, 0), expected);
        QVERIFY(window->bandsValue->text().contains(QStringLiteral("standard: ")));
        QVERIFY(window->bandsValue->text().contains(series));
    }
}

void FinderWindowTest::ctrlCCopiesTheSelectedRows()
{
    window->refresh();
    QTableView* view = window->networkTable;
    view->setFocus();
    view->selectionModel()->select(window->networkRows->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(window->networkRows->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::clipboard()->clear();
    QTest::keySequence(view, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Wiring\tParts\tTotal\tError")));
    QCOMPARE(lines[1],
             QStringLiteral("R1\t4K7 (yellow violet red gold)\t4.7 k\u03a9\t0 %\t4.465 k\u03a9 \u2026 4.935 k\u03a9"));
    QVERIFY(lines[2].startsWith(QStringLiteral("R1+R2\t")));
}

void FinderWindowTest::exportWritesCsvAndSaysWhenItCannot()
{
    window->refresh();
    const QString path = dir->filePath(QStringLiteral("rows.csv"));
    QVERIFY(window->export_csv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 12);  // headers, 10 rows, the empty rest after the last line end
    QVERIFY(lines[1].startsWith("R1,4K7 (yellow violet red gold),4.7 k"));

    QVERIFY(!window->export_csv(dir->path()));  // a folder cannot be written as a file
    QVERIFY(window->networkMessage->text().startsWith(QStringLiteral("Cannot write ")));
}

void FinderWindowTest::inputsAndSizeAreKeptBetweenRuns()
{
    set_text(window->target, QStringLiteral("22k"));
    window->series->setCurrentText(QStringLiteral("E96"));
    window->parts->setValue(2);
    set_text(window->exclude, QStringLiteral("22k; 21k5"));
    window->tabs->setCurrentIndex(1);
    set_text(window->ratio, QStringLiteral("0.25"));
    set_text(window->dividerMin, QStringLiteral("100"));
    set_text(window->dividerMax, QStringLiteral("100k"));
    set_text(window->dividerExclude, QStringLiteral("1k"));
    window->resize(720, 480);
    window.reset();

    window = std::make_unique<FinderWindow>(settings(), nullptr, [](bool) { return QString(); });
    QCOMPARE(window->target->text(), QStringLiteral("22k"));
    QCOMPARE(window->series->currentText(), QStringLiteral("E96"));
    QCOMPARE(window->parts->value(), 2);
    QCOMPARE(window->exclude->text(), QStringLiteral("22k; 21k5"));
    QCOMPARE(window->ratio->text(), QStringLiteral("0.25"));
    QCOMPARE(window->dividerMin->text(), QStringLiteral("100"));
    QCOMPARE(window->dividerMax->text(), QStringLiteral("100k"));
    QCOMPARE(window->dividerExclude->text(), QStringLiteral("1k"));
    QCOMPARE(window->tabs->currentIndex(), 1);
    QCOMPARE(window->size(), QSize(720, 480));
    // The kept inputs are searched at once.
    QVERIFY(window->best->text().contains(QStringLiteral("Target 22 k")));
    QVERIFY(!window->best->text().contains(QStringLiteral("R1  22 k")));
    QVERIFY(window->dividerSummary->text().contains(QStringLiteral("100 \u03a9 \u2026 100 k\u03a9")));
}

void FinderWindowTest::toolsMenuOpensOneFinderBesideTheMainWindow()
{
    RecordingDialogs dialogs;
    Program program(dialogs);
    program.show();
    QVERIFY(QTest::qWaitForWindowActive(&program.Form1()));
    QStringList titles;
    for (QAction* a : program.Form1().MainMenu1->actions()) titles << a->text().trimmed();
    QCOMPARE(titles, QStringList({"Options", "Tools", "Help"}));
    // Not made until asked for: the main window starts as before.
    QVERIFY(!program.has_finder());

    QTest::keyClick(&program.Form1(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(program.has_finder());
    FinderWindow* first = &program.finder();
    QTRY_VERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QVERIFY(program.Form1().isEnabled());

    program.Form1().findChild<QAction*>(QStringLiteral("Finder1"))->trigger();
    QCOMPARE(&program.finder(), first);
    QCOMPARE(program.Form1().findChildren<FinderWindow*>().size(), 1);
    QVERIFY(dialogs.failures.isEmpty());
}

QTEST_MAIN(FinderWindowTest)
#include "finder_window_test.moc"
