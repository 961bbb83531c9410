// What the user sees of the windows: the main window's client area, the
// About box's labels, the longest result texts in their fields, the whole
// help text, and the message boxes in the windows' font.

#include <cmath>
#include <memory>

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "engine/tables.hpp"
#include "presentation/number_text.hpp"
#include "presentation/ohms_text.hpp"
#include "recording_dialogs.hpp"
#include "ui/edit.hpp"
#include "ui/look.hpp"
#include "ui/program.hpp"
#include "ui/unit1.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

using namespace ohmweave;
using ohmweave::testing::RecordingDialogs;

namespace {

// Seven significant digits, the most a resistance is written with, with the
// digits in every position.
constexpr long double kSevenDigits[] = {1.234567L, 8.888888L, 9.999999L};

QString resistance(bool combined, Real6 ohms)
{
    return QString::fromStdString(ohms_text(combined, ohms, "."));
}

QString resistance(bool combined, long double ohms)
{
    return resistance(combined, to_real6(Extended(ohms)));
}

// The texts of a single resistor: every preferred value, and a fixed value
// of seven digits in every decade from 0.1 ohm (the smallest preferred value)
// up to 10^13 ohm, where the general form turns to its scientific layout
// ("1.234568E7 MOhms").
QStringList single_resistor_texts()
{
    Tables tables;
    make_tables(tables);
    QStringList texts;
    for (int i = 0; i < tables.e24_count; ++i) texts << resistance(false, tables.e24_values[i]);
    for (int i = 0; i < tables.e12_count; ++i) texts << resistance(false, tables.e12_values[i]);
    for (int e = -1; e <= 12; ++e)
        for (long double m : kSevenDigits) texts << resistance(false, m * std::pow(10.0L, e));
    texts.removeDuplicates();
    return texts;
}

// The combined values of such resistors: from 0.05 ohm (0.1 in parallel with
// 0.1) up to the largest fixed value in series with 22 megohm.
QStringList combined_texts()
{
    QStringList texts;
    for (int e = -2; e <= 12; ++e)
        for (long double m : kSevenDigits) texts << resistance(true, m * std::pow(10.0L, e));
    texts << resistance(true, 9.999999e12L + 22e6L);
    return texts;
}

// The percentage errors against a target of 0.1 ohm or more: a pair is only
// accepted within 1E10 ohm of the target, so below 10^13 percent.
QStringList error_texts()
{
    QStringList texts;
    for (int e = -2; e <= 12; ++e)
        for (long double m : {1.23L, 8.88L, 9.99L})
            texts << QString::fromStdString(fixed_text(Extended(m * std::pow(10.0L, e)), 3, 1, "."));
    texts << QString::fromStdString(fixed_text(Extended(99.96L), 3, 1, "."));
    texts << QString::fromStdString(fixed_text(Extended(999.4L), 3, 1, "."));
    return texts;
}

// Whether the field shows the whole text: drawn in the same field made wide
// enough for any text, nothing of it lies right of the area in which the
// field of its own width draws text (and clips it).
bool shows_whole(QLineEdit& field, const QString& text)
{
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.rect = field.rect();
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    const QRect text_area = field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field);

    const QSize size = field.size();
    field.resize(600, size.height());
    auto draw = [&field](const QString& shown) {
        field.setText(shown);
        field.setCursorPosition(0);  // as a run leaves it
        return field.grab().toImage();
    };
    const QImage empty = draw(QString());
    const QImage drawn = draw(text);
    field.resize(size);
    const QRect beyond(text_area.right() + 1, text_area.top(), 100, text_area.height());
    return drawn.copy(beyond) == empty.copy(beyond);
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<Program> program;
    TForm1* form = nullptr;

private slots:
    void initTestCase() { use_classic_style(); }
    void init()
    {
        dialogs = std::make_unique<RecordingDialogs>();
        program = std::make_unique<Program>(*dialogs);
        form = &program->Form1();
        program->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup()
    {
        program.reset();
        dialogs.reset();
    }

    void clientAreaIsExact();
    void aboutBoxLabels();
    void longestResultTextsFit_data();
    void longestResultTextsFit();
    void wholeHelpTextIsReachable();
    void messageBoxesUseTheWindowFont();
};

void FitTest::clientAreaIsExact()
{
    const QWidget* client = form->centralWidget();
    QCOMPARE(client->size(), QSize(592, 472));
    QCOMPARE(client->y(), form->MainMenu1->geometry().bottom() + 1);
    // 10 pixels stay free below "Best Series".
    QCOMPARE(client->height() - (form->GroupBox3->geometry().bottom() + 1), 10);
}

void FitTest::aboutBoxLabels()
{
    TAboutBox& about = program->AboutBox();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect panel = about.Panel1->contentsRect();

    // The three upper labels keep their places, one line each, sized to
    // their texts and whole inside the panel.
    const std::pair<QLabel*, QPoint> one_line[] = {
        {about.ProductName, {88, 16}}, {about.Version, {88, 40}}, {about.Copyright, {88, 64}}};
    for (const auto& [label, place] : one_line) {
        QVERIFY2(!label->wordWrap(), qPrintable(label->objectName()));
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY2(panel.contains(label->geometry()), qPrintable(label->objectName()));
    }
    QVERIFY(about.Copyright->text().startsWith(QStringLiteral("Copyright")));

    // Comments keeps its width and wraps, still inside the panel.
    QLabel* comments = about.Comments;
    QVERIFY(comments->wordWrap());
    QCOMPARE(comments->geometry().topLeft(), QPoint(40, 96));
    QCOMPARE(comments->width(), 151);
    QCOMPARE(comments->height(), comments->heightForWidth(151));
    QVERIFY(panel.contains(comments->geometry()));
}

void FitTest::longestResultTextsFit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");

    const QStringList singles = single_resistor_texts();
    for (const char* name : {"BestPR1", "BestPR2", "BestSR1", "BestSR2"}) QTest::newRow(name) << name << singles;
    const QStringList combined = combined_texts();
    for (const char* name : {"BestPtotal", "BestStotal"}) QTest::newRow(name) << name << combined;
    const QStringList errors = error_texts();
    for (const char* name : {"BestPerr", "BestSerr"}) QTest::newRow(name) << name << errors;
}

void FitTest::longestResultTextsFit()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    auto* edit = form->findChild<Edit*>(field);
    QVERIFY(edit);
    // The narrow face must really be there; a substitute is wider.
    QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("Liberation Sans Narrow"));

    const QFontMetricsF metrics(edit->font());
    QString widest;
    for (const QString& text : texts) {
        QVERIFY2(shows_whole(*edit, text), qPrintable(QStringLiteral("\"%1\" (%2 px) is cut in %3 (%4 px)")
                                                          .arg(text)
                                                          .arg(metrics.horizontalAdvance(text), 0, 'f', 1)
                                                          .arg(field)
                                                          .arg(edit->width())));
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
    }
    qInfo("widest: \"%s\", %.1f px", qPrintable(widest), metrics.horizontalAdvance(widest));
    // The check can fail: the widest text twice over does not fit.
    QVERIFY(!shows_whole(*edit, widest + widest));
}

void FitTest::wholeHelpTextIsReachable()
{
    TForm3& help = program->Form3();
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QPlainTextEdit* memo = help.Memo1;
    QTextDocument* text = memo->document();

    // Every line of the help text stands on one line, as written.
    QCOMPARE(text->blockCount(), 29);
    for (QTextBlock line = text->begin(); line.isValid(); line = line.next()) {
        text->documentLayout()->blockBoundingRect(line);  // lays the line out
        QVERIFY2(line.lineCount() == 1, qPrintable(line.text()));
    }

    // The text is longer than the memo: the scroll bar shows it, and
    // scrolling to its end brings the last line into view.
    QTextCursor end(text);
    end.movePosition(QTextCursor::End);
    QScrollBar* bar = memo->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(memo->cursorRect(end).bottom() >= memo->viewport()->height());
    bar->setValue(bar->maximum());
    QVERIFY(memo->cursorRect(end).bottom() < memo->viewport()->height());
    QVERIFY(memo->cursorRect(end).top() >= 0);
}

void FitTest::messageBoxesUseTheWindowFont()
{
    QtDialogs boxes;
    const QFontInfo window(form->font());
    QStringList seen;
    // Reads the font of the message text in the box that is up, then closes it.
    auto answer = [&seen] {
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() != box->text()) continue;
                const QFontInfo font(label->font());
                seen << QStringLiteral("%1 %2").arg(font.family()).arg(font.pixelSize());
            }
            box->buttons().front()->click();
        });
    };
    answer();
    boxes.show_error(form, QStringLiteral("Enter a fixed value"));
    answer();
    boxes.show_failure(QStringLiteral("Floating point overflow."));

    const QString expected = QStringLiteral("%1 %2").arg(window.family()).arg(window.pixelSize());
    QCOMPARE(seen, QStringList({expected, expected}));
}

QTEST_MAIN(FitTest)
#include "fit_test.moc"
