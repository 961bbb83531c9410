// The Finder window: its tabs give the finder's own answers, follow the typing
// after a pause (the tab on screen only), mark a bad field with the finder's
// message, read the colour code both ways, solve a design off the window's
// thread, copy and export rows, keep their inputs, select a field's text when
// the keyboard brings the focus there, and open from the main window's Tools
// menu. Controls are found by object name.

#include <memory>
#include <sstream>

#include <QAction>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "cli/divide_command.hpp"
#include "cli/find_command.hpp"
#include "cli/share_command.hpp"
#include "finder/candidates.hpp"
#include "finder/divider.hpp"
#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/series.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/result_text.hpp"
#include "recording_dialogs.hpp"
#include "ui/finder_paint.hpp"
#include "ui/finder_window.hpp"
#include "ui/histogram_widget.hpp"
#include "ui/program.hpp"
#include "ui/rows_table.hpp"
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
    // With the whole text selected, the first key typed replaces it, and insert() replaces a
    // selection too. Without this the new text would land in the middle or at the end of the old
    // one.
    e->selectAll();
    bool latin1 = true;
    // The limit is 0x80, tighter than Latin-1: "4k7" is typed key by key, while "33.3 kΩ" or a
    // text with ± goes through insert().
    for (QChar c : text) latin1 = latin1 && c.unicode() < 0x80;
    if (!latin1) {
        e->insert(text);
        return;
    }
    QTest::keyClicks(e, text);
    // An empty text sends no key at all and would leave the old text merely selected, so Delete
    // removes it. Clearing a field, as networkRatingsAreReadAndRowsThatDoNotFitAreMarked() does
    // with "through", rests on this.
    if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
}

// What `ohmweave-cli find|divide ARGS --json` prints, read back.
finder::Json cli_json(const QString& command, const QStringList& args)
{
    // The command runs inside the test process, on string streams in place of the console, so no
    // cli program has to be found or started. `in` stays empty.
    std::vector<std::string> words;
    for (const QString& a : args) words.push_back(a.toStdString());
    words.push_back("--json");
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        command == QStringLiteral("find") ? cli::run_find(words, in, out, err) : cli::run_divide(words, in, out, err);
    // A refused command leaves its own error text in the test log, and the null Json returned
    // below then fails the caller's is_object() check where there is one.
    if (status != 0) qWarning("%s", err.str().c_str());
    return status == 0 ? finder::Json::parse(out.str()) : finder::Json();
}

// What `ohmweave-cli share - ARGS --json` prints for the target lines `design`
// (status 0, or 1 when a target is not met), read back.
finder::Json cli_share_json(const QString& design, const QStringList& args)
{
    // The design text goes in through the `in` stream, so a test can hand the same string to the
    // editor and to the CLI.
    std::vector<std::string> words = {"-", "--json"};
    for (const QString& a : args) words.push_back(a.toStdString());
    std::istringstream in(design.toStdString());
    std::ostringstream out, err;
    const int status = cli::run_share(words, in, out, err);
    // Status 1 still comes with a JSON answer. The design test needs that, since its "far" target
    // is one that nothing meets; anything above 1 yields a null Json.
    if (status > 1) qWarning("%s", err.str().c_str());
    return status <= 1 ? finder::Json::parse(out.str()) : finder::Json();
}

// "1 kΩ, 2.2 kΩ": the values of a network's resistors, as the CLI names them.
QString value_texts(const finder::Json& network)
{
    // The order of the resistors is kept. A leg of one part gives its bare value with no comma,
    // which is what the divider rows of the design table show after "R1 = ".
    QStringList texts;
    for (const auto& r : network["resistors"]) texts << qt(r["text"].get<std::string>());
    return texts.join(QStringLiteral(", "));
}

// Whether exactly the rows whose parts do not fit ("NO" in the last column)
// are tinted, in every cell.
bool alerts_follow_fits(const RowsModel& model)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        // The last column is taken to be "Fits", so callers compare the last header with "Fits"
        // first. With no rows, or with no "NO" among them, this function can still return true, so
        // callers also check that unfit rows are there when they are expected.
        const bool unfit = model.table().rows[std::size_t(r)].back().text == "NO";
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.data(model.index(r, c), Qt::BackgroundRole).isValid() != unfit) return false;
    }
    return true;
}

// The letter codes of a network's resistors, as the CLI gives them and as a cell shows them.
QStringList rkm_codes(const finder::Json& network)
{
    // The two overloads bring a CLI network and a table cell to the same list of codes, so that
    // one QCOMPARE checks number, order and codes of the parts together.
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

// The same list is joined with "; " for the window's field: {"470R", "680"} is typed as "470R;
// 680" and passed here as --exclude 470R --exclude 680. An empty list gives no arguments.
QStringList exclude_args(const QStringList& values)
{
    QStringList args;
    for (const QString& v : values) args << QStringLiteral("--exclude") << v;
    return args;
}

}  // namespace

// Drives a real FinderWindow through its named controls and compares what it shows with fixed
// texts or with the CLI's JSON for the same inputs. Qt Test calls init() and cleanup() around
// every test function and every data row, so each starts with a new folder, a new settings file
// and a window on its defaults. Tests either call refresh() to search at once or wait for the
// typing pause with a QTRY macro. A test that closes and reopens the window shares the settings
// file between the two.
class FinderWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir so that it is destroyed first, while the folder of its settings file
    // still exists. cleanup() resets the two in the same order.
    std::unique_ptr<FinderWindow> window;

    // The path stays the same as long as dir does, so a window made later in the same test reads
    // what the earlier one wrote.
    QString settings() const { return dir->filePath(QStringLiteral("finder.ini")); }

    // A control of the window by its object name; a missing one ends the run.
    template <class W>
    W* find(const QString& name) const
    {
        // findChild() searches the whole tree below the window. qFatal() ends the process, so
        // callers may use the result without a null check; renaming a control's object name
        // therefore stops the whole run, not one test.
        W* w = window->findChild<W*>(name);
        if (!w) qFatal("the Finder window has no %s", qPrintable(name));
        return w;
    }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* box(const QString& name) const { return find<QComboBox>(name); }
    QSpinBox* spin(const QString& name) const { return find<QSpinBox>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QTabWidget* tabs() const { return find<QTabWidget>(QStringLiteral("tabs")); }
    // Gives a reference to the window's own model, not a copy, so it is good only while that
    // window lives. Tests fetch the table after the search whose rows they check.
    const RowsModel& rows(const QString& table) const { return find<RowsTable>(table)->rows(); }
    // A new window on the kept settings, shown and active.
    void reopen()
    {
        // The new window is built before the assignment destroys an old one. Tests that want the
        // old inputs read back therefore reset `window` first, since those are written as the
        // window goes. The callback stands in for the file dialog; here it returns an empty path.
        window = std::make_unique<FinderWindow>(settings(), nullptr, [](bool) { return QString(); });
        window->show();
        // Waits for the window to be active, not just visible as in init(): the tests that reopen
        // go on to check or use the keyboard focus, which an inactive window does not have.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    // Qt's standard paths now point at test locations, so whatever is stored through them stays
    // apart from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // A folder without a settings file makes the window start on its defaults, which several
        // tests count on: target 4.7 kΩ, max 10M, the Networks tab in front.
        dir = std::make_unique<QTemporaryDir>();
        window = std::make_unique<FinderWindow>(settings(), nullptr, [](bool) { return QString(); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window saves its inputs when destroyed, so it has to go before the temporary folder
        // that holds the file is deleted.
        window.reset();
        dir.reset();
    }

    void networksTabGivesTheSearchsRows_data();
    void networksTabGivesTheSearchsRows();
    void dividerTabGivesTheSearchsRows_data();
    void dividerTabGivesTheSearchsRows();
    void resultsFollowTheTypingAfterAPause();
    void dividerSpecFieldIsReadMarkedAndRowsThatDoNotFitAreMarked();
    void networkRatingsAreReadAndRowsThatDoNotFitAreMarked();
    void onlyTheShownTabSearches();
    void typingReplacesTheKeptValueWhenTheWindowOpens_data();
    void typingReplacesTheKeptValueWhenTheWindowOpens();
    void keyboardFocusSelectsTheFieldsText_data();
    void keyboardFocusSelectsTheFieldsText();
    void aClickPlacesTheCursor();
    void browseFillsItsOwnTabsStockField_data();
    void browseFillsItsOwnTabsStockField();
    void badInputMarksItsFieldWithTheFindersMessage_data();
    void badInputMarksItsFieldWithTheFindersMessage();
    void designTabSolvesOffTheWindowsThreadAsTheCliDoes();
    void designTabRefusesALineOrAFieldAndSolvesNothing_data();
    void designTabRefusesALineOrAFieldAndSolvesNothing();
    void colourCodeRoundTripsADecade_data();
    void colourCodeRoundTripsADecade();
    void ctrlCCopiesTheSelectedRows();
    void selectingARowFillsTheHistogram();
    void exportWritesCsvAndSaysWhenItCannot();
    void inputsAndSizeAreKeptBetweenRuns();
    void toolsMenuOpensOneFinderBesideTheMainWindow();
};

void FinderWindowTest::networksTabGivesTheSearchsRows_data()
{
    // A data row must stream its values in the order and with the types of these columns, while
    // the test fetches them by name. Qt Test stores a plain string literal as a QString, so "4k7"
    // suits a QString column.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("exclude");  // typed apart by "; ", given to the CLI one by one
    QTest::newRow("4k7 E96 three parts") << "4k7"
                                         << "E96" << 3 << 10 << QStringList();
    QTest::newRow("1R5 E12 two parts") << "1R5"
                                       << "E12" << 2 << 5 << QStringList();
    // The Ω sends this target through insert() in set_text(). With one part allowed, it covers a
    // single-resistor network and a "best" label with one entry.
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
    set_text(edit("target"), target);
    box("series")->setCurrentText(series);
    spin("parts")->setValue(parts);
    spin("top")->setValue(top);
    set_text(edit("exclude"), exclude.join(QStringLiteral("; ")));
    // Searches at once with what the fields hold, so the results can be read on the next line
    // without waiting for the typing pause.
    window->refresh();

    // Fields the test leaves alone, such as min and max, have no argument here. The comparison
    // therefore also needs the window's defaults and the command line's defaults to agree.
    const auto cli = cli_json(
        QStringLiteral("find"),
        QStringList({target, "--series", series, "--parts", QString::number(parts), "--top", QString::number(top)}) +
            exclude_args(exclude));
    QVERIFY(cli.is_object());
    const finder::Table& table = rows("networkTable").table();
    // Comes before the loop because the loop indexes the CLI's results by the table's row number.
    QCOMPARE(rows("networkTable").rowCount(), int(cli["results"].size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& n = cli["results"][r];
        QCOMPARE(qt(table.rows[r][0].text), qt(n["network"].get<std::string>()));
        QCOMPARE(rkm_codes(table.rows[r][1]), rkm_codes(n));
        for (std::size_t i = 0; i < table.rows[r][1].parts.size(); ++i)
            QCOMPARE(table.rows[r][1].parts[i].bands, n["resistors"][i]["bands"].get<std::vector<std::string>>());
        // The total is formatted anew from the CLI's exact value, so the cell is compared with the
        // rounding of the true total and not with a number that was rounded before.
        QCOMPARE(qt(table.rows[r][2].text), qt(finder::total_text(finder::Exact(n["total_exact"].get<std::string>()))));
    }
    // The best network of each part count stands above the table.
    QCOMPARE(label("best")->text().count(QStringLiteral("\n    ")), parts);
    QVERIFY(label("networkMessage")->text().isEmpty());
}

void FinderWindowTest::dividerTabGivesTheSearchsRows_data()
{
    // `way` is the index in the box that chooses what is known. As the rows show, 0 goes with a
    // ratio, 1 with vin and vout, and 2 with vref and vout.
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
    // The tab has to be in front before refresh(), because a hidden tab does not search. The tab
    // numbers used in these tests are 0 for networks, 1 for the divider, 2 for the colour code and
    // 3 for the design.
    tabs()->setCurrentIndex(1);
    box("way")->setCurrentIndex(way);
    const std::array<QLineEdit*, 4> edits = {edit("ratio"), edit("vin"), edit("vref"), edit("vout")};
    // An empty text marks a field that the chosen way does not use. It is skipped, since
    // set_text() with an empty text would clear the field's default.
    for (std::size_t i = 0; i < edits.size(); ++i)
        if (!wanted[int(i)].isEmpty()) set_text(edits[i], wanted[int(i)]);
    box("dividerSeries")->setCurrentText(series);
    set_text(edit("dividerMin"), min);
    set_text(edit("dividerMax"), max);
    set_text(edit("dividerExclude"), exclude.join(QStringLiteral("; ")));
    window->refresh();
    // Checked before the rows, so that a refused input fails here with the finder's own message
    // and not later as a puzzling difference in row counts.
    QCOMPARE(label("dividerMessage")->text(), QString());

    const auto cli =
        cli_json(QStringLiteral("divide"),
                 args + QStringList({"--series", series, "--min", min, "--max", max}) + exclude_args(exclude));
    QVERIFY(cli.is_object());
    const finder::Table& table = rows("dividerTable").table();
    QCOMPARE(int(table.rows.size()), int(cli["results"].size()));
    // Two empty result lists would pass the size check above and skip the loop, so the comparison
    // would prove nothing.
    QVERIFY(!table.rows.empty());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& d = cli["results"][r];
        QCOMPARE(rkm_codes(table.rows[r][0]), rkm_codes(d["r1"]));
        QCOMPARE(rkm_codes(table.rows[r][1]), rkm_codes(d["r2"]));
        // Both sides are brought to six decimals: 3.3 V from 12 V is a ratio of 0.275 and reads
        // "0.275000".
        QCOMPARE(qt(table.rows[r][2].text), QString::asprintf("%.6f", d["ratio"].get<double>()));
        // A null vout has no number to format, so the cell is compared only for results that carry
        // one; %.4g turns 3.3 into "3.3 V".
        if (!d["vout"].is_null())
            QCOMPARE(qt(table.rows[r][4].text), QString::asprintf("%.4g V", d["vout"].get<double>()));
    }
}

// The design mixes the kinds of target line: resistances with and without a tolerance of their
// own, a divider from vin, one from vref, a comment, and one target that cannot be met. The
// window's tables are then held against the CLI's answer for the same text.
void FinderWindowTest::designTabSolvesOffTheWindowsThreadAsTheCliDoes()
{
    // 100 MΩ is out of reach of two parts up to 10 MΩ.
    const QString design = QStringLiteral(
        "a     1k\n"
        "odd   3k2 \u00b10.5\n"
        "# the ADC's input\n"
        "half  vin 12 vout 6 \u00b12\n"
        "fb    vref 0.8 vout 3V3\n"
        "far   100M\n");
    tabs()->setCurrentIndex(3);
    find<QPlainTextEdit>(QStringLiteral("designTargets"))->setPlainText(design);
    box("designSeries")->setCurrentText(QStringLiteral("E12"));
    auto* solve = find<QPushButton>(QStringLiteral("designSolve"));
    QTest::mouseClick(solve, Qt::LeftButton);
    // The solve runs on a thread of its own: the window shows it works and takes no second one.
    QVERIFY(!solve->isEnabled());
    QVERIFY(find<QProgressBar>(QStringLiteral("designBusy"))->isVisible());
    // The QTRY macro runs the event loop while it waits, which lets the result of the solving
    // thread reach the window. The button becoming enabled again is the sign that the solve is
    // over; the limit is a minute.
    QTRY_VERIFY_WITH_TIMEOUT(solve->isEnabled(), 60000);
    QVERIFY(!find<QProgressBar>(QStringLiteral("designBusy"))->isVisible());
    QVERIFY(label("designStatus")->text().startsWith(QStringLiteral("Solved in ")));
    QCOMPARE(label("designMessage")->text(), QString());

    // The series is the only option given, so the parts per network, the limits and the default
    // tolerance must agree between the tab and the command.
    const auto cli = cli_share_json(design, {"--series", "E12"});
    QVERIFY(cli.is_object());
    // The summary below says "proven optimal", so a CLI run that stopped without the proof must
    // fail here first. Its "5 targets" are the six lines without the comment.
    QVERIFY(cli["optimal"].get<bool>());
    QVERIFY(
        label("designSummary")
            ->text()
            .startsWith(QStringLiteral("5 targets: %1 distinct values, fees $0, %2 resistors, proven optimal\nE12, ")
                            .arg(cli["distinct"].get<int>())
                            .arg(cli["resistors"].get<int>())));
    QCOMPARE(label("designUnmet")->text(), QStringLiteral("nothing meets far"));
    const finder::Table& values = rows("designValues").table();
    QCOMPARE(int(values.rows.size()), int(cli["values"].size()));
    for (std::size_t v = 0; v < values.rows.size(); ++v) {
        QCOMPARE(qt(values.rows[v][0].text), qt(cli["values"][v]["text"].get<std::string>()));
        // at() throws if the cell holds no part, where an index would read past the end of the
        // list.
        QCOMPARE(qt(values.rows[v][1].parts.at(0).rkm), qt(cli["values"][v]["rkm"].get<std::string>()));
    }
    const finder::Table& table = rows("designTable").table();
    QCOMPARE(int(table.rows.size()), int(cli["targets"].size()));
    for (std::size_t t = 0; t < table.rows.size(); ++t) {
        const auto& target = cli["targets"][t];
        const auto& row = table.rows[t];
        QCOMPARE(qt(row[0].text), qt(target["name"].get<std::string>()));
        // Asked first, because a divider target keeps its answer under "divider". The others keep
        // theirs under "network", which is null when nothing meets the target.
        if (target.contains("divider")) {
            const auto& d = target["divider"];
            // The ratio, like the total further down, is formatted from the exact value and not
            // from a rounded one.
            QCOMPARE(qt(row[2].text), qt(finder::ratio_text(finder::Exact(d["ratio_exact"].get<std::string>()))));
            // One part a leg: the leg is its value.
            QCOMPARE(qt(row[4].text),
                     QStringLiteral("R1 = %1, R2 = %2").arg(value_texts(d["r1"]), value_texts(d["r2"])));
        } else if (target["network"].is_null()) {
            QCOMPARE(qt(row[4].text), QStringLiteral("no network meets it"));
        } else {
            const auto& n = target["network"];
            QCOMPARE(qt(row[2].text), qt(finder::total_text(finder::Exact(n["total_exact"].get<std::string>()))));
            // For a plain network the cell also describes the wiring, so each resistor's value
            // need only appear somewhere in it.
            for (const auto& r : n["resistors"])
                QVERIFY(row[4].text.find(r["text"].get<std::string>()) != std::string::npos);
        }
    }

    // Copy with no row selected takes the whole table.
    QApplication::clipboard()->clear();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("copyRows")), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // One header line and five targets; the unmet one has its row too. SkipEmptyParts drops
    // whatever empty text follows the last line end.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Name\tWanted\tValue\tError\tNetwork or divider"));
    // The line "far 100M" names no tolerance, so the Wanted cell shows the tab's default of 1 %.
    QVERIFY(lines[5].startsWith(QStringLiteral("far\t100 M\u03a9 \u00b11 %\t")));
}

void FinderWindowTest::designTabRefusesALineOrAFieldAndSolvesNothing_data()
{
    QTest::addColumn<QString>("targets");
    QTest::addColumn<QString>("field");  // a field given a bad text, or none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");       // the line tinted in the editor, or 0
    QTest::addColumn<QString>("shown");  // where the message stands
    QTest::addColumn<QString>("message");
    const QString good = QStringLiteral("a 1k\nb 2k2\n");
    // Blank lines count: "b 4x7" is the third line of the text although it is only the second
    // target, and both the message and the tint must say 3.
    QTest::newRow("bad line") << QStringLiteral("a 1k\n\nb 4x7\n") << QString() << QString() << 3
                              << "designTargetsMessage"
                              << "line 3: \"4x7\" is not a resistance: an unknown letter between the digits";
    // A comment alone is not a target. No line is at fault, so none is tinted and `line` is 0.
    QTest::newRow("no targets") << QStringLiteral("# to come\n") << QString() << QString() << 0
                                << "designTargetsMessage"
                                << "no targets";
    QTest::newRow("max error") << good << "maxError"
                               << "0" << 0 << "designMessage"
                               << "max error must be a number above 0 and at most 100 %, not \"0\"";
    QTest::newRow("candidates") << good << "designMax"
                                << "2M2x" << 0 << "designMessage"
                                << "\"2M2x\" is not a resistance: stray text after the letter code";
}

void FinderWindowTest::designTabRefusesALineOrAFieldAndSolvesNothing()
{
    QFETCH(QString, targets);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    tabs()->setCurrentIndex(3);
    auto* editor = find<QPlainTextEdit>(QStringLiteral("designTargets"));
    editor->setPlainText(targets);
    // With the targets good, only this field can be refused. Rows that test the target text leave
    // `field` empty and no field is touched.
    if (!field.isEmpty()) set_text(edit(field), text);
    // Typing checks the inputs, after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(label(shown)->text(), message, 2000);
    if (!field.isEmpty()) QVERIFY(edit(field)->property("bad").toBool());
    QCOMPARE(int(editor->extraSelections().size()), line > 0 ? 1 : 0);
    if (line > 0) QCOMPARE(editor->extraSelections()[0].cursor.blockNumber(), line - 1);

    QTest::mouseClick(find<QPushButton>(QStringLiteral("designSolve")), Qt::LeftButton);
    // When a solve does start, the button is disabled straight after the click, as the solving
    // test checks. Still enabled here means that no thread was started.
    QVERIFY(find<QPushButton>(QStringLiteral("designSolve"))->isEnabled());
    QCOMPARE(label(shown)->text(), message);
    QVERIFY(label("designSummary")->text().isEmpty());
    QCOMPARE(rows("designTable").rowCount(), 0);
}

// The load is read as the command line reads --load, a bad one is marked, and
// rows whose parts do not fit their package say so, as the CLI's "fits" does.
void FinderWindowTest::dividerSpecFieldIsReadMarkedAndRowsThatDoNotFitAreMarked()
{
    tabs()->setCurrentIndex(1);
    box("way")->setCurrentIndex(1);
    // Dropping 400 V to 5 V puts nearly all of the voltage on R1, which gives the any_of() check
    // below its rows that do not fit an 0402.
    set_text(edit("vin"), QStringLiteral("400V"));
    set_text(edit("vout"), QStringLiteral("5"));
    auto* section = find<QGroupBox>(QStringLiteral("dividerSpecSection"));
    section->setChecked(true);
    set_text(edit("dividerLoad"), QStringLiteral("0"));
    window->refresh();
    // The "0" stays in the field when the section is folded next, so the message can vanish only
    // because a folded section is not read.
    QCOMPARE(label("dividerMessage")->text(), QStringLiteral("\"0\" is not a resistance: zero"));
    QVERIFY(edit("dividerLoad")->property("bad").toBool());
    // Folded, the section asks for nothing.
    section->setChecked(false);
    window->refresh();
    QCOMPARE(label("dividerMessage")->text(), QString());
    section->setChecked(true);

    set_text(edit("dividerLoad"), QStringLiteral("100k"));
    set_text(edit("dividerVoutMax"), QStringLiteral("5.5"));
    box("dividerPackage")->setCurrentText(QStringLiteral("0402"));
    window->refresh();
    QCOMPARE(label("dividerMessage")->text(), QString());
    QVERIFY(!edit("dividerLoad")->property("bad").toBool());
    const auto cli = cli_json(QStringLiteral("divide"), {"--vin", "400V", "--vout", "5", "--load", "100k", "--vout-max",
                                                         "5.5", "--package", "0402"});
    const finder::Table& table = rows("dividerTable").table();
    // Settles that the last cell is the "Fits" cell, which the loop and alerts_follow_fits() both
    // take for granted.
    QCOMPARE(qt(table.headers.back()), QStringLiteral("Fits"));
    QCOMPARE(int(table.rows.size()), int(cli["results"].size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& d = cli["results"][r];
        QCOMPARE(rkm_codes(table.rows[r][0]), rkm_codes(d["r1"]));
        QCOMPARE(qt(table.rows[r].back().text), d["fits"].get<bool>() ? QStringLiteral("yes") : QStringLiteral("NO"));
    }
    // Without at least one "NO" row, the tint check that follows would pass on a table that marks
    // nothing.
    QVERIFY(std::any_of(table.rows.begin(), table.rows.end(), [](const auto& row) { return row.back().text == "NO"; }));
    QVERIFY(alerts_follow_fits(rows("dividerTable")));
    // Left on screen for a look when asked: OHMWEAVE_TEST_LOOK=seconds.
    if (const int seconds = qEnvironmentVariableIntValue("OHMWEAVE_TEST_LOOK"); seconds > 0) {
        window->resize(1400, 900);
        window->show();
        QTest::qWait(seconds * 1000);
    }
}

// The drive and the ratings are read as find's --across, --through and
// --package are; both drives at once are refused and marked; with must-fit
// every row fits, as the command line's own rows do.
void FinderWindowTest::networkRatingsAreReadAndRowsThatDoNotFitAreMarked()
{
    find<QGroupBox>(QStringLiteral("ratingsSection"))->setChecked(true);
    set_text(edit("target"), QStringLiteral("600k"));
    // Across 600 kΩ, 395 V gives 395² / 600000, about 0.26 W for the whole network. The loop below
    // relies on this to get rows that do not fit an 0805 when must-fit is off.
    set_text(edit("across"), QStringLiteral("395V"));
    set_text(edit("through"), QStringLiteral("1mA"));
    window->refresh();
    QCOMPARE(label("networkMessage")->text(), QStringLiteral("across and through cannot be used together"));
    QVERIFY(edit("through")->property("bad").toBool());

    // Clears the second drive, which lifts the refusal and leaves only the voltage to compare with
    // --across.
    set_text(edit("through"), QString());
    box("package")->setCurrentText(QStringLiteral("0805"));
    for (const bool must_fit : {false, true}) {
        find<QCheckBox>(QStringLiteral("mustFit"))->setChecked(must_fit);
        window->refresh();
        QCOMPARE(label("networkMessage")->text(), QString());
        QStringList args = {"600k", "--across", "395V", "--package", "0805"};
        if (must_fit) args << QStringLiteral("--must-fit");
        const auto cli = cli_json(QStringLiteral("find"), args);
        const finder::Table& table = rows("networkTable").table();
        QCOMPARE(qt(table.headers.back()), QStringLiteral("Fits"));
        QCOMPARE(int(table.rows.size()), int(cli["results"].size()));
        int unfit = 0;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto& n = cli["results"][r];
            QCOMPARE(rkm_codes(table.rows[r][1]), rkm_codes(n));
            QCOMPARE(qt(table.rows[r].back().text),
                     n["fits"].get<bool>() ? QStringLiteral("yes") : QStringLiteral("NO"));
            // The comparison adds 1 for a "NO" row and 0 for the rest.
            unfit += table.rows[r].back().text == "NO";
        }
        // Holds both ways: without must-fit at least one row has to be unfit, and with it none may
        // be. A drive that every network could bear would fail the first pass.
        QCOMPARE(unfit > 0, !must_fit);
        QVERIFY(alerts_follow_fits(rows("networkTable")));
    }
    // The watts and volts of three parts are wide: their column gives way,
    // so that whether the parts fit stays in view.
    window->resize(1270, 880);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // must-fit is still on from the loop's last pass. 50 V across 4.7 kΩ is 2500 / 4700, about
    // 0.53 W, to be borne by 0603 parts.
    set_text(edit("target"), QStringLiteral("4k7"));
    set_text(edit("across"), QStringLiteral("50"));
    box("package")->setCurrentText(QStringLiteral("0603"));
    window->refresh();
    auto* view = find<RowsTable>(QStringLiteral("networkTable"));
    const int fits = view->rows().columnCount() - 1;
    QCOMPARE(view->rows().headerData(fits, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Fits"));
    // The left edge of the last column plus the width its header asks for must lie within the
    // viewport, so the column is readable without scrolling sideways. The size hint is used
    // because the column's actual width may have been squeezed.
    QVERIFY(view->columnViewportPosition(fits) + view->horizontalHeader()->sectionSizeHint(fits) <=
            view->viewport()->width());
}

void FinderWindowTest::resultsFollowTheTypingAfterAPause()
{
    // The default target has been searched by the time init() returns, so there is an old text
    // that must stay in place while the typing goes on.
    const QString before = label("best")->text();
    QVERIFY(before.contains(QStringLiteral("4.7 k")));
    set_text(edit("target"), QStringLiteral("33k"));
    // Typing alone changes nothing yet: the search waits for a pause.
    QCOMPARE(label("best")->text(), before);
    // Polls while running the event loop, so the window's timer can fire. The two seconds are a
    // limit, not a fixed wait.
    QTRY_VERIFY_WITH_TIMEOUT(label("best")->text().contains(QStringLiteral("Target 33 k")), 2000);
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
    // The path is a valid text that cannot be opened, so the message comes from reading the file
    // and names it.
    QTest::newRow("stock") << 0 << "stock"
                           << "/nonexistent/parts.txt"
                           << "/nonexistent/parts.txt: cannot open the stock file";
    QTest::newRow("ratio") << 1 << "ratio"
                           << "1.5"
                           << "ratio must lie strictly between 0 and 1, not \"1.5\"";
    // The first entry, 4k7, is good. The message quotes the entry at fault and not the whole list.
    QTest::newRow("exclude") << 0 << "exclude"
                             << "4k7; 4x7"
                             << "\"4x7\" is not a resistance: an unknown letter between the digits";
    QTest::newRow("divider min") << 1 << "dividerMin"
                                 << "1 k"
                                    "\u03a9x"
                                 << "\"1 k\u03a9x\" is not a resistance: an unknown prefix or unit";
    // min keeps its default of 1 Ω, so 0.5 is a readable value that clashes with another field;
    // the mark goes to the max field.
    QTest::newRow("divider max below min") << 1 << "dividerMax"
                                           << "0.5"
                                           << "min 1 \u03a9 is above max 500 m\u03a9";
    QTest::newRow("divider exclude") << 1 << "dividerExclude"
                                     << "1k;k"
                                     << "\"k\" is not a resistance: no number";
    QTest::newRow("total window") << 1 << "maxTotal"
                                  << "k"
                                  << "\"k\" is not a resistance: no number";
    QTest::newRow("samples") << 0 << "samples"
                             << "0"
                             << "samples must be a whole number of samples from 1 to 10000000, not \"0\"";
    QTest::newRow("divider tcr") << 1 << "dividerTcr"
                                 << "5000"
                                 << "TCR must be a temperature coefficient from 0 to 2000 ppm/K, not \"5000\"";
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
    tabs()->setCurrentIndex(tab);
    QLineEdit* bad = edit(field);
    // Kept so that the same field can be put right at the end. It may be empty, as for "stock",
    // which set_text() handles with its Delete key.
    const QString good = bad->text();
    // A yield field is read when its folded group is opened.
    for (QWidget* w = bad; w; w = w->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(w); group && group->isCheckable()) group->setChecked(true);
    // Each tab reports in a label of its own; the third case stands for the colour code tab.
    QLabel* line = label(tab == 0 ? "networkMessage" : tab == 1 ? "dividerMessage" : "colourMessage");

    set_text(bad, text);
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), message, 2000);
    QVERIFY(bad->property("bad").toBool());
    QCOMPARE(bad->toolTip(), message);
    // Only that field is marked, and the window is not blocked by a box.
    for (auto* other : window->findChildren<QLineEdit*>())
        if (other != bad) QVERIFY2(!other->property("bad").toBool(), qPrintable(other->objectName()));
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // A good text must clear the mark and the message after the pause, without the window being
    // reopened or refreshed by hand.
    set_text(bad, good);
    QTRY_VERIFY_WITH_TIMEOUT(!bad->property("bad").toBool(), 2000);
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
    tabs()->setCurrentIndex(2);
    box("colourSeries")->setCurrentText(series);
    // The second entry of the box means five bands and the first means four.
    box("bandCount")->setCurrentIndex(bands == 5 ? 1 : 0);
    // One view draws the bands of the typed value, the other those picked in the boxes. The test
    // copies the first into the second and expects the same value back.
    const auto* typed = find<BandsView>("colourBands");
    const auto* picked = find<BandsView>("pickedBands");
    const auto s = *finder::series_from_name(series.toStdString());
    const QString tolerance = qt(finder::value_text(finder::default_tolerance(s)));
    // The upper limit of 9999 leaves out 10 kΩ, which starts the next decade, so each value of the
    // series comes up once.
    for (const auto& ohms : finder::series_values(s, 1000, 9999)) {
        const QString value = qt(finder::value_text(ohms));
        edit("colourValue")->setText(value);
        window->refresh();
        const auto& drawn = typed->part();
        QVERIFY(drawn.has_value());
        // Guards the loop below, which indexes the bands up to this count.
        QCOMPARE(int(drawn->bands.size()), bands);
        // Pick the drawn bands from the swatches, as a user would.
        for (int i = 0; i < bands; ++i) {
            QComboBox* picker = box(QStringLiteral("band%1").arg(i + 1));
            const int at = picker->findText(qt(drawn->bands[std::size_t(i)]));
            // findText() returns -1 for a colour that the box does not offer, and setting that
            // index would empty the box and hide the cause. The value is printed instead.
            QVERIFY2(at >= 0, qPrintable(value));
            picker->setCurrentIndex(at);
        }
        QCOMPARE(picked->part()->bands, drawn->bands);
        // section() keeps the number before the first space of the tolerance text, dropping the
        // unit that value_text() wrote, and " %" is put in its place.
        const QString expected = value + QStringLiteral(" \u00b1") + tolerance.section(' ', 0, 0) + " %";
        const QString read = label("bandsValue")->text();
        // The first line carries the value and its tolerance. The series names are looked for in
        // the whole text.
        QCOMPARE(read.section('\n', 0, 0), expected);
        QVERIFY(read.contains(QStringLiteral("standard: ")));
        QVERIFY(read.contains(series));
    }
}

void FinderWindowTest::selectingARowFillsTheHistogram()
{
    auto* histogram = find<HistogramWidget>(QStringLiteral("histogram"));
    set_text(edit("target"), QStringLiteral("4k7"));
    window->refresh();
    QVERIFY(!histogram->histogram());
    // Without the yield section the columns are Wiring, Parts, Total, Error and the range of the
    // total. The yield column then takes index 5, which is used further down.
    QCOMPARE(rows("networkTable").columnCount(), 5);

    find<QGroupBox>(QStringLiteral("yieldSection"))->setChecked(true);
    set_text(edit("samples"), QStringLiteral("2000"));
    set_text(edit("spec"), QStringLiteral("1"));
    window->refresh();
    // A new search shows its first row, as --plot does; a click on another shows that one.
    QVERIFY(histogram->histogram());
    auto* view = find<RowsTable>(QStringLiteral("networkTable"));
    // Row 2 is chosen, not the first, because a new search already shows the first row's
    // histogram; the checks below must see the change.
    view->setCurrentIndex(view->rows().index(2, 0));
    const auto& h = histogram->histogram();
    QVERIFY(h);
    std::uint64_t counted = 0;
    for (auto c : h->counts) counted += c;
    // The bins add up to the number of samples asked for, so none is lost outside the drawn range.
    QCOMPARE(counted, std::uint64_t(2000));
    // A spec of 1 % on 4700 Ω is 47 Ω either way: 4653 and 4747.
    QCOMPARE(*h->limit_lo, 4653.0);
    QCOMPARE(*h->limit_hi, 4747.0);
    // The title's yield is the row's Yield cell, and the CLI's for the same row.
    const auto& row = rows("networkTable").table().rows[2];
    QCOMPARE(rows("networkTable").table().headers[5], std::string("Yield (95 %)"));
    QVERIFY(histogram->labels().title.ends_with(": yield " + row[5].text));
    // No seed is given on either side, so equal yields need the window and the command to draw the
    // same samples for the same row.
    const auto cli = cli_json(QStringLiteral("find"), {"4k7", "--yield", "2000", "--spec", "1"});
    // The CLI gives a fraction, so 0.98765 becomes "98.765 %". Only the start is compared because
    // the cell may go on after the yield.
    QVERIFY(row[5].text.starts_with(
        QString::asprintf("%.3f %%", cli["results"][2]["yield"].get<double>() * 100).toStdString()));

    QVERIFY(histogram->isVisible());
    // Folded, the group asks for nothing.
    find<QGroupBox>(QStringLiteral("yieldSection"))->setChecked(false);
    window->refresh();
    QVERIFY(!histogram->histogram());
    QVERIFY(!histogram->isVisible());
    QCOMPARE(rows("networkTable").columnCount(), 5);
}

void FinderWindowTest::ctrlCCopiesTheSelectedRows()
{
    auto* view = find<RowsTable>("networkTable");
    view->setFocus();
    view->selectionModel()->select(view->rows().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select adds to the selection without clearing it, and Rows widens it to the whole row. Rows
    // 0 and 2 are selected with row 1 left out between them, so copying a continuous range would
    // show.
    view->selectionModel()->select(view->rows().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::clipboard()->clear();
    QTest::keySequence(view, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Wiring\tParts\tTotal\tError")));
    // The range follows from the part's 5 %: 4.7 kΩ times 0.95 is 4.465 kΩ and times 1.05 is 4.935
    // kΩ. Tabs separate the cells, so a paste into a spreadsheet keeps the columns.
    QCOMPARE(lines[1],
             QStringLiteral("R1\t4K7 (yellow violet red gold)\t4.7 k\u03a9\t0 %\t4.465 k\u03a9 \u2026 4.935 k\u03a9"));
    QVERIFY(lines[2].startsWith(QStringLiteral("R1+R2\t")));
}

void FinderWindowTest::exportWritesCsvAndSaysWhenItCannot()
{
    const QString path = dir->filePath(QStringLiteral("rows.csv"));
    // The path is passed straight in, so no file dialog is involved. The window has already
    // searched its default target, which is where the rows come from.
    QVERIFY(window->export_csv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 12);  // headers, 10 rows, the empty rest after the last line end
    QVERIFY(lines[1].startsWith("R1,4K7 (yellow violet red gold),4.7 k"));

    // A failed export returns false and reports in the label of the tab on screen, here Networks.
    QVERIFY(!window->export_csv(dir->path()));  // a folder cannot be written as a file
    QVERIFY(label("networkMessage")->text().startsWith(QStringLiteral("Cannot write ")));
}

void FinderWindowTest::inputsAndSizeAreKeptBetweenRuns()
{
    set_text(edit("target"), QStringLiteral("22k"));
    box("series")->setCurrentText(QStringLiteral("E96"));
    spin("parts")->setValue(2);
    set_text(edit("exclude"), QStringLiteral("22k; 21k5"));
    tabs()->setCurrentIndex(1);
    set_text(edit("ratio"), QStringLiteral("0.25"));
    set_text(edit("dividerMin"), QStringLiteral("100"));
    set_text(edit("dividerMax"), QStringLiteral("100k"));
    set_text(edit("dividerExclude"), QStringLiteral("1k"));
    box("dividerTolerance")->setCurrentText(QStringLiteral("2"));
    // The divider's yield section is opened while the one on Networks is left folded, so that the
    // check after reopening can tell the two settings apart.
    find<QGroupBox>(QStringLiteral("dividerYieldSection"))->setChecked(true);
    set_text(edit("dividerTcr"), QStringLiteral("25"));
    find<QCheckBox>(QStringLiteral("dividerMatched"))->setChecked(true);
    find<QPlainTextEdit>(QStringLiteral("designTargets"))->setPlainText(QStringLiteral("a 1k\n# b later\nc 2k2\n"));
    spin("designParts")->setValue(3);
    set_text(edit("maxError"), QStringLiteral("0.5"));
    window->resize(720, 480);
    // Destroying the window writes the inputs to the settings file; until then the QSettings below
    // would find nothing of this test in it.
    window.reset();

    // The keys users' settings already hold.
    QSettings kept(settings(), QSettings::IniFormat);
    QCOMPARE(kept.value("networks/target").toString(), QStringLiteral("22k"));
    QCOMPARE(kept.value("divider/exclude").toString(), QStringLiteral("1k"));
    // The tolerance is stored as its index in the box, not as the text "2". Putting a new entry
    // ahead of it would change what settings already stored mean.
    QCOMPARE(kept.value("divider/tolerance").toInt(), 4);

    reopen();
    QCOMPARE(edit("target")->text(), QStringLiteral("22k"));
    QCOMPARE(box("series")->currentText(), QStringLiteral("E96"));
    QCOMPARE(spin("parts")->value(), 2);
    QCOMPARE(edit("exclude")->text(), QStringLiteral("22k; 21k5"));
    QCOMPARE(edit("ratio")->text(), QStringLiteral("0.25"));
    QCOMPARE(edit("dividerMin")->text(), QStringLiteral("100"));
    QCOMPARE(edit("dividerMax")->text(), QStringLiteral("100k"));
    QCOMPARE(edit("dividerExclude")->text(), QStringLiteral("1k"));
    QCOMPARE(box("dividerTolerance")->currentText(), QStringLiteral("2"));
    QVERIFY(find<QGroupBox>(QStringLiteral("dividerYieldSection"))->isChecked());
    QCOMPARE(edit("dividerTcr")->text(), QStringLiteral("25"));
    QVERIFY(find<QCheckBox>(QStringLiteral("dividerMatched"))->isChecked());
    QVERIFY(!find<QGroupBox>(QStringLiteral("yieldSection"))->isChecked());
    QCOMPARE(find<QPlainTextEdit>(QStringLiteral("designTargets"))->toPlainText(),
             QStringLiteral("a 1k\n# b later\nc 2k2\n"));
    QCOMPARE(spin("designParts")->value(), 3);
    QCOMPARE(edit("maxError")->text(), QStringLiteral("0.5"));
    QCOMPARE(tabs()->currentIndex(), 1);
    // This size depends on the sections that were left folded, since opening the requirements one
    // asks for more room.
    QCOMPARE(window->size(), QSize(720, 480));
    // The kept inputs are searched as their tab is shown.
    QVERIFY(label("dividerSummary")->text().contains(QStringLiteral("100 \u03a9 \u2026 100 k\u03a9")));
    QVERIFY(label("dividerSummary")->text().contains(QStringLiteral("\u00b12 %")));
    tabs()->setCurrentIndex(0);
    // Read right after the change of tab, with neither refresh() nor a wait: a tab that has not
    // searched its kept inputs does so as it is shown.
    QVERIFY(label("best")->text().contains(QStringLiteral("Target 22 k")));
    QVERIFY(!label("best")->text().contains(QStringLiteral("R1  22 k")));

    // Folded, the requirements section kept the window that small; opened, it opens
    // again with its fields.
    QVERIFY(!find<QGroupBox>(QStringLiteral("dividerSpecSection"))->isChecked());
    find<QGroupBox>(QStringLiteral("dividerSpecSection"))->setChecked(true);
    set_text(edit("dividerLoad"), QStringLiteral("10k"));
    find<QCheckBox>(QStringLiteral("dividerMustFit"))->setChecked(true);
    // A second round through the settings file, now with the requirements section open, to see
    // that its state and its fields come back as well.
    window.reset();
    reopen();
    QVERIFY(find<QGroupBox>(QStringLiteral("dividerSpecSection"))->isChecked());
    QCOMPARE(edit("dividerLoad")->text(), QStringLiteral("10k"));
    QVERIFY(find<QCheckBox>(QStringLiteral("dividerMustFit"))->isChecked());
}

void FinderWindowTest::onlyTheShownTabSearches()
{
    // Opened on Networks: only that tab has searched.
    QVERIFY(label("best")->text().contains(QStringLiteral("Target 4.7 k")));
    QVERIFY(label("dividerSummary")->text().isEmpty());
    QVERIFY(label("colourCode")->text().isEmpty());

    // A change on a hidden tab waits past the pause, then is searched as the tab is shown.
    edit("ratio")->setText(QStringLiteral("0.25"));
    // Must be longer than the window's typing pause. With a shorter wait, the check on the next
    // line would pass even if hidden tabs did search.
    QTest::qWait(400);
    QVERIFY(label("dividerSummary")->text().isEmpty());
    tabs()->setCurrentIndex(1);
    QVERIFY(label("dividerSummary")->text().startsWith(QStringLiteral("Ratio 0.25,")));

    // Typing, then another tab before the pause ends: the search waits for its tab.
    tabs()->setCurrentIndex(0);
    set_text(edit("target"), QStringLiteral("33k"));
    tabs()->setCurrentIndex(2);
    QVERIFY(label("colourCode")->text().startsWith(QStringLiteral("4.7 k\u03a9")));
    QTest::qWait(400);
    // The old target still stands although the field says 33k: the timer ran out while another tab
    // was in front, and the search stayed due until the tab came back.
    QVERIFY(label("best")->text().contains(QStringLiteral("Target 4.7 k")));
    tabs()->setCurrentIndex(0);
    QVERIFY(label("best")->text().contains(QStringLiteral("Target 33 k")));
}

void FinderWindowTest::typingReplacesTheKeptValueWhenTheWindowOpens_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("key");    // the kept value's settings key
    QTest::addColumn<QString>("field");  // where typing starts
    QTest::newRow("networks") << 0 << "networks/target"
                              << "target";
    QTest::newRow("colour code") << 2 << "colour/value"
                                 << "colourValue";
}

void FinderWindowTest::typingReplacesTheKeptValueWhenTheWindowOpens()
{
    QFETCH(int, tab);
    QFETCH(QString, key);
    QFETCH(QString, field);
    // Closed before the settings are edited, because the window writes its own inputs when
    // destroyed and would overwrite the values set here.
    window.reset();
    {
        // The inner scope ends this object, and with it flushes the values to the file, before
        // reopen() makes the window that reads them.
        QSettings kept(settings(), QSettings::IniFormat);
        kept.setValue("finder/tab", tab);
        kept.setValue(key, QStringLiteral("22k"));
    }
    reopen();
    QLabel* result = label(tab == 0 ? "best" : "colourCode");
    QVERIFY(result->text().contains(QStringLiteral("22 k")));
    QTRY_COMPARE(QApplication::focusWidget(), edit(field));
    // Nothing is selected by the test. The result is "4k7" and not "22k4k7" only if the window
    // itself has put the focus there with the kept text selected.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4k7"));
    QCOMPARE(edit(field)->text(), QStringLiteral("4k7"));
    QTRY_VERIFY_WITH_TIMEOUT(result->text().contains(QStringLiteral("4.7 k")), 2000);

    // Put away with Escape and opened again: the same.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Escape hid the same window object, so this goes through showing it again and not through
    // building it. The focus and the selection have to be set on each showing.
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), edit(field));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10k"));
    QCOMPARE(edit(field)->text(), QStringLiteral("10k"));
    QTRY_VERIFY_WITH_TIMEOUT(result->text().contains(QStringLiteral("10 k")), 2000);
}

void FinderWindowTest::keyboardFocusSelectsTheFieldsText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab") << 0 << "min" << QKeySequence(QStringLiteral("Tab")) << "max";
    QTest::newRow("Backtab") << 0 << "max" << QKeySequence(QStringLiteral("Shift+Tab")) << "min";
    QTest::newRow("a label's shortcut") << 0 << "target" << QKeySequence(QStringLiteral("Alt+X")) << "exclude";
    QTest::newRow("the same shortcut on the other tab")
        << 1 << "vin" << QKeySequence(QStringLiteral("Alt+X")) << "dividerExclude";
    // Two key strokes: the first leaves for another tab, the second comes back, and the focus must
    // return to the field it was in with its text selected.
    QTest::newRow("back to a tab") << 1 << "vout" << QKeySequence(QStringLiteral("Alt+N, Alt+D")) << "vout";
}

void FinderWindowTest::keyboardFocusSelectsTheFieldsText()
{
    QFETCH(int, tab);
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, to);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    tabs()->setCurrentIndex(tab);
    box("way")->setCurrentIndex(1);  // Vin / Vout: the voltage fields open
    edit(to)->setText(QStringLiteral("333k"));
    // The mouse reason keeps the starting focus from counting as a keyboard move, and deselect()
    // clears whatever is still selected, so a selection seen later comes from the keys under test.
    edit(from)->setFocus(Qt::MouseFocusReason);
    edit(from)->deselect();
    QCOMPARE(QApplication::focusWidget(), edit(from));
    // The focused widget is asked for again at every stroke, since the first of two strokes may
    // already have moved the focus.
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(QApplication::focusWidget(), keys[i].key(), keys[i].keyboardModifiers());
    QCOMPARE(QApplication::focusWidget(), edit(to));
    // Typed without selecting anything first: the old "333k" becomes "47k" only if the arrival of
    // the focus has selected it.
    QTest::keyClicks(edit(to), QStringLiteral("47k"));
    QCOMPARE(edit(to)->text(), QStringLiteral("47k"));
}

void FinderWindowTest::aClickPlacesTheCursor()
{
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* max = edit("max");
    QCOMPARE(max->text(), QStringLiteral("10M"));
    // Four pixels inside the right edge lies beyond the short text, so the click puts the cursor
    // at its end. The "0" typed afterwards is then appended, giving "10M0".
    const QPoint end(max->width() - 4, max->height() / 2);
    QTest::mouseClick(max, Qt::LeftButton, {}, end);
    QCOMPARE(QApplication::focusWidget(), max);
    QVERIFY(!max->hasSelectedText());
    QTest::keyClicks(max, QStringLiteral("0"));
    QCOMPARE(max->text(), QStringLiteral("10M0"));
}

void FinderWindowTest::browseFillsItsOwnTabsStockField_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("message");
    QTest::newRow("networks") << 0 << "stock"
                              << "networkMessage";
    QTest::newRow("divider") << 1 << "dividerStock"
                             << "dividerMessage";
}

void FinderWindowTest::browseFillsItsOwnTabsStockField()
{
    QFETCH(int, tab);
    QFETCH(QString, stock);
    QFETCH(QString, message);
    // The file is never created, so the search must report that it cannot be opened, and that
    // message shows which tab took the path.
    const QString path = dir->filePath(QStringLiteral("missing.txt"));
    QStringList asked;
    window = std::make_unique<FinderWindow>(settings(), nullptr, [&](bool save) {
        asked << (save ? QStringLiteral("export") : QStringLiteral("stock"));
        return path;
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    tabs()->setCurrentIndex(tab);
    // The button's name is built from the field's: "stock" gives "browseStock" and "dividerStock"
    // gives "browseDividerStock".
    const QString browse = QStringLiteral("browse") + stock.left(1).toUpper() + stock.mid(1);
    QTest::mouseClick(find<QPushButton>(browse), Qt::LeftButton);
    // The callback was asked exactly once, and for opening, not for saving.
    QCOMPARE(asked, QStringList({"stock"}));
    QCOMPARE(edit(stock)->text(), path);
    // The file is searched instead of the series, and marked where it was given.
    QTRY_COMPARE_WITH_TIMEOUT(label(message)->text(), path + QStringLiteral(": cannot open the stock file"), 2000);
    QVERIFY(edit(stock)->property("bad").toBool());
    // The other tab's field stays empty, so the two tabs do not share their stock file.
    QCOMPARE(edit(stock == "stock" ? "dividerStock" : "stock")->text(), QString());
}

void FinderWindowTest::toolsMenuOpensOneFinderBesideTheMainWindow()
{
    // Declared before the program, which is given a reference to it, so that it is destroyed after
    // the program.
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
    // The address is kept so that a later call can be shown to reach the same window and not a
    // second one.
    FinderWindow* first = &program.finder();
    QTRY_VERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QVERIFY(program.Form1().isEnabled());

    // The menu entry takes the same way as the shortcut above: with a Finder already made, it must
    // not make another.
    program.Form1().findChild<QAction*>(QStringLiteral("Finder1"))->trigger();
    QCOMPARE(&program.finder(), first);
    // Counted among the main window's children, so a second Finder would show up even if finder()
    // kept returning the first.
    QCOMPARE(program.Form1().findChildren<FinderWindow*>().size(), 1);
    QVERIFY(dialogs.failures.isEmpty());
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order of their declaration. The .moc file is included below because the class with Q_OBJECT is
// defined in this source and not in a header.
QTEST_MAIN(FinderWindowTest)
#include "finder_window_test.moc"
