// The Finder window: its tabs give the finder's own answers, follow the typing
// after a pause, mark a bad field with the finder's message, read the colour
// code both ways, copy and export rows, keep its inputs, and open from the
// main window's Tools menu.

#include <memory>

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
    QTest::newRow("4k7 E96 three parts") << "4k7"
                                         << "E96" << 3 << 10;
    QTest::newRow("1R5 E12 two parts") << "1R5"
                                       << "E12" << 2 << 5;
    QTest::newRow("33.3 kOhm E24 one part") << "33.3 k\u03a9"
                                            << "E24" << 1 << 3;
}

void FinderWindowTest::networksTabGivesTheSearchsRows()
{
    QFETCH(QString, target);
    QFETCH(QString, series);
    QFETCH(int, parts);
    QFETCH(int, top);
    set_text(window->target, target);
    window->series->setCurrentText(series);
    window->parts->setValue(parts);
    window->top->setValue(top);
    window->refresh();

    const auto s = *finder::series_from_name(series.toStdString());
    finder::NetworkFinder reference(finder::series_values(s, 1, 10000000));
    const auto found = reference.find(*finder::read_resistance(target.toStdString()), parts, top);
    const finder::Table& table = window->networkRows->table();
    QCOMPARE(window->networkRows->rowCount(), int(found.results.size()));
    for (std::size_t r = 0; r < found.results.size(); ++r) {
        const auto& n = found.results[r].network;
        QCOMPARE(qt(table.rows[r][0].text), QString::fromLatin1(finder::topology_name(n.topology)));
        QCOMPARE(qt(table.rows[r][2].text), qt(cli::total_text(found.results[r].total)));
        for (int i = 0; i < finder::part_count(n.topology); ++i) {
            const auto& ohms = reference.values()[n.index[std::size_t(i)]];
            const auto& part = table.rows[r][1].parts[std::size_t(i)];
            QCOMPARE(qt(part.rkm), qt(finder::rkm_code(ohms, finder::significant_digits(s))));
            QCOMPARE(part.bands,
                     *finder::colour_bands(ohms, finder::significant_digits(s), finder::default_tolerance(s)));
        }
    }
    // The best network of each part count stands above the table.
    QCOMPARE(window->best->text().count(QStringLiteral("\n    ")), parts);
    QVERIFY(window->networkMessage->text().isEmpty());
}

void FinderWindowTest::dividerTabGivesTheSearchsRows()
{
    window->tabs->setCurrentIndex(1);
    window->way->setCurrentIndex(1);  // Vin / Vout
    set_text(window->vin, QStringLiteral("12V"));
    set_text(window->vout, QStringLiteral("3V3"));
    window->dividerSeries->setCurrentText(QStringLiteral("E96"));
    window->refresh();

    finder::DividerFinder reference(finder::series_values(finder::Series::E96, 1, 10000000));
    finder::DividerQuery q;
    q.ratio = finder::Exact(33, 120);
    const auto found = reference.find(q);
    const finder::Table& table = window->dividerRows->table();
    QCOMPARE(int(table.rows.size()), int(found.size()));
    for (std::size_t r = 0; r < found.size(); ++r) {
        QCOMPARE(table.rows[r][0].parts.at(0).rkm, finder::rkm_code(reference.values()[found[r].r1.index[0]], 3));
        QCOMPARE(table.rows[r][1].parts.at(0).rkm, finder::rkm_code(reference.values()[found[r].r2.index[0]], 3));
    }
    // Vout and the current follow from Vin: 12 V over the divider's total.
    const double vout = finder::nearest_double(found[0].ratio * 12);
    QCOMPARE(qt(table.rows[0][4].text), QString::asprintf("%.4g V", vout));
    QVERIFY(window->dividerMessage->text().isEmpty());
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
                            << "\"4x7\" is not a resistance";
    QTest::newRow("empty target") << 0 << "target"
                                  << ""
                                  << "\"\" is not a resistance";
    QTest::newRow("max") << 0 << "max"
                         << "2M2x"
                         << "\"2M2x\" is not a resistance";
    QTest::newRow("stock") << 0 << "stock"
                           << "/nonexistent/parts.txt"
                           << "/nonexistent/parts.txt: cannot open the stock file";
    QTest::newRow("ratio") << 1 << "ratio"
                           << "1.5"
                           << "--ratio must lie strictly between 0 and 1, not \"1.5\"";
    QTest::newRow("total window") << 1 << "maxTotal"
                                  << "k"
                                  << "\"k\" is not a resistance";
    QTest::newRow("colour value") << 2 << "colourValue"
                                  << "R4R7"
                                  << "\"R4R7\" is not a resistance";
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
    window->tabs->setCurrentIndex(1);
    set_text(window->ratio, QStringLiteral("0.25"));
    window->resize(720, 480);
    window.reset();

    window = std::make_unique<FinderWindow>(settings(), nullptr, [](bool) { return QString(); });
    QCOMPARE(window->target->text(), QStringLiteral("22k"));
    QCOMPARE(window->series->currentText(), QStringLiteral("E96"));
    QCOMPARE(window->parts->value(), 2);
    QCOMPARE(window->ratio->text(), QStringLiteral("0.25"));
    QCOMPARE(window->tabs->currentIndex(), 1);
    QCOMPARE(window->size(), QSize(720, 480));
    // The kept inputs are searched at once.
    QVERIFY(window->best->text().contains(QStringLiteral("Target 22 k")));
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
