// The pieces under the windows: the picture canvas and its pixel rules, the
// typing limit of the edits, the failure report's text and the real Qt boxes.

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/dialogs.hpp"
#include "ui/edit.hpp"
#include "ui/qt_canvas.hpp"
#include "ui/unit2.hpp"

using namespace ohmweave;

namespace {

constexpr Colour kPen{0x000000};
// The low byte is red: 0x41 is 65, 0xAC is 172 and 0xCF is 207. kBody below is the same colour
// with its channels in QRgb's order, so the two must change together.
constexpr Colour kBrush{0xCFAC41};  // red 65, green 172, blue 207
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBody = qRgb(65, 172, 207);

enum class Drawing { FillRect, ThinLine, DiagonalLine, WideLine, RoundRect };

// Sets the brush, the pen colour and a width of 1 before any shape, so that no case leans on the
// canvas's defaults. WideLine then overrides the width for itself.
void draw(Drawing drawing, Canvas& c)
{
    c.set_brush_solid();
    c.set_brush_colour(kBrush);
    c.set_pen_colour(kPen);
    c.set_pen_width(1);
    switch (drawing) {
    // The numbers are left, top, right and bottom, with the last two outside: columns 2 to 4 and
    // rows 3 to 5 are filled.
    case Drawing::FillRect: c.fill_rect({2, 3, 5, 6}); break;
    case Drawing::ThinLine:
        c.move_to(1, 1);
        c.line_to(5, 1);
        break;
    case Drawing::DiagonalLine:
        c.move_to(0, 0);
        c.line_to(3, 3);
        break;
    case Drawing::WideLine:
        // A width of 4 about y = 6 covers rows 4 to 7, two above the line and one below it. The
        // rows of the table probe x = 6, midway between the ends, so the shape of the ends doesn't
        // matter.
        c.set_pen_width(4);
        c.move_to(3, 6);
        c.line_to(9, 6);
        break;
    // The outline lies inside the rectangle, in columns 1 and 10 and rows 1 and 8, and the
    // rounding leaves the pixel at (1, 1) white.
    case Drawing::RoundRect: c.round_rect({1, 1, 11, 9}, 4, 4); break;
    }
}

}  // namespace

// Lets a Drawing travel in a QVariant, which the test table's column needs. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Drawing)

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row. Renaming one means renaming the other.
    void canvasPixels_data();
    void canvasPixels();
    void imageControlShowsItsSurface();
    void typingLimitAppliesToTypingOnly_data();
    void typingLimitAppliesToTypingOnly();
    void qtBoxesAreModal();
};

// Most shapes are probed in pairs, a pixel just inside an edge and one just outside, so that a
// shift of one pixel in either direction fails a row.
void WidgetsTest::canvasPixels_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("colour");

    // clang-format off
    QTest::newRow("fill: top-left corner")         << Drawing::FillRect << QPoint(2, 3) << kBody;
    QTest::newRow("fill: last column and row")     << Drawing::FillRect << QPoint(4, 5) << kBody;
    QTest::newRow("fill: right edge excluded")     << Drawing::FillRect << QPoint(5, 4) << kWhite;
    QTest::newRow("fill: bottom edge excluded")    << Drawing::FillRect << QPoint(3, 6) << kWhite;
    QTest::newRow("line: start drawn")             << Drawing::ThinLine << QPoint(1, 1) << kBlack;
    QTest::newRow("line: before the end")          << Drawing::ThinLine << QPoint(4, 1) << kBlack;
    QTest::newRow("line: end point not drawn")     << Drawing::ThinLine << QPoint(5, 1) << kWhite;
    QTest::newRow("line: one pixel thin")          << Drawing::ThinLine << QPoint(3, 2) << kWhite;
    QTest::newRow("diagonal: through (2,2)")       << Drawing::DiagonalLine << QPoint(2, 2) << kBlack;
    QTest::newRow("diagonal: end point not drawn") << Drawing::DiagonalLine << QPoint(3, 3) << kWhite;
    QTest::newRow("wide: top row y-2")             << Drawing::WideLine << QPoint(6, 4) << kBlack;
    QTest::newRow("wide: bottom row y+1")          << Drawing::WideLine << QPoint(6, 7) << kBlack;
    QTest::newRow("wide: above it")                << Drawing::WideLine << QPoint(6, 3) << kWhite;
    QTest::newRow("wide: below it")                << Drawing::WideLine << QPoint(6, 8) << kWhite;
    QTest::newRow("round: left edge outline")      << Drawing::RoundRect << QPoint(1, 5) << kBlack;
    QTest::newRow("round: top edge outline")       << Drawing::RoundRect << QPoint(6, 1) << kBlack;
    QTest::newRow("round: right outline inside")   << Drawing::RoundRect << QPoint(10, 5) << kBlack;
    QTest::newRow("round: bottom outline inside")  << Drawing::RoundRect << QPoint(6, 8) << kBlack;
    QTest::newRow("round: right edge outside")     << Drawing::RoundRect << QPoint(11, 5) << kWhite;
    QTest::newRow("round: filled inside")          << Drawing::RoundRect << QPoint(6, 5) << kBody;
    QTest::newRow("round: corner cut")             << Drawing::RoundRect << QPoint(1, 1) << kWhite;
    // clang-format on
}

void WidgetsTest::canvasPixels()
{
    QFETCH(Drawing, drawing);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, colour);

    // A new canvas for each row keeps the drawings apart. 14 by 12 holds the farthest probes, x =
    // 11 and y = 8, and the rows that expect white rely on a canvas that starts white.
    QtCanvas canvas(14, 12);
    draw(drawing, canvas);
    QCOMPARE(canvas.image().pixel(pixel), colour);
}

void WidgetsTest::imageControlShowsItsSurface()
{
    QWidget panel;
    ImageView view(&panel, 129, 89);
    // The surface is made on the first call of surface(), so these two checks must come before it.
    QVERIFY(!view.has_surface());
    QVERIFY(view.image().isNull());

    Canvas& surface = view.surface();
    QCOMPARE(view.image().size(), QSize(129, 89));
    // (128, 88) is the last pixel of a 129 by 89 image, so the white ground is checked at its far
    // corner.
    QCOMPARE(view.image().pixel(128, 88), kWhite);

    // The same surface is kept, with what was drawn on it.
    surface.set_brush_colour(kBrush);
    surface.fill_rect({0, 0, 1, 1});
    // Compares addresses: a second call that made a new surface would also lose the pixel checked
    // next.
    QCOMPARE(&view.surface(), &surface);
    QCOMPARE(view.image().pixel(0, 0), kBody);
}

void WidgetsTest::typingLimitAppliesToTypingOnly_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // clang-format off
    QTest::newRow("typing stops at the limit")       << 4 << "" << 0 << "123456" << "1234";
    QTest::newRow("a full edit refuses a key")       << 4 << "1234" << 2 << "x" << "1234";
    QTest::newRow("sixteen characters")              << 16 << "" << 0 << "12345678901234567890" << "1234567890123456";
    // Nothing is typed here, so this row tests setText() alone: nine characters stay although the
    // limit is 4.
    QTest::newRow("a set text is never cut")         << 4 << "123456789" << 9 << "" << "123456789";
    QTest::newRow("typing into a long set text")     << 4 << "123456789" << 9 << "0" << "123456789";
    // clang-format on
}

void WidgetsTest::typingLimitAppliesToTypingOnly()
{
    QFETCH(int, limit);
    QFETCH(QString, set);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Edit edit(nullptr, limit);
    edit.setText(set);
    // Comes after setText(), which moves the cursor to the end of the text.
    edit.setCursorPosition(cursor);
    // Sends a key event for each character, so the text takes the path of real typing, where the
    // limit applies.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), shown);
}

void WidgetsTest::qtBoxesAreModal()
{
    QtDialogs dialogs;
    QWidget main_window;
    main_window.show();

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };
    // Reads the modal box that is up, then presses its only button.
    auto answer = [](Seen& seen) {
        // Must be queued before the box opens, because the call that shows it doesn't return until
        // it is closed. The timer fires in the box's own event loop, while the caller's Seen is
        // still alive.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Everything is copied out before the click below, which closes the box and lets the
            // waiting call return.
            seen = {box->windowTitle(), box->text(), box->icon(), {}};
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            box->buttons().front()->click();
        });
    };

    Seen error;
    answer(error);
    dialogs.show_error(&main_window, QStringLiteral("Enter a fixed value"));
    QCOMPARE(error.title, QStringLiteral("Error"));
    QCOMPARE(error.text, QStringLiteral("Enter a fixed value"));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons, QStringList{QStringLiteral("OK")});

    Seen failure;
    answer(failure);
    dialogs.show_failure(QStringLiteral("Floating point overflow."));
    QCOMPARE(failure.title, QStringLiteral("Ohmweave"));
    QCOMPARE(failure.icon, QMessageBox::Critical);
    QCOMPARE(failure.buttons.size(), 1);

    TAboutBox about;
    QCOMPARE(about.Version->text(), QStringLiteral("Version 1.1"));
    bool was_modal = false;
    QTimer::singleShot(0, [&] {
        was_modal = QApplication::activeModalWidget() == &about;
        // Return on the OK button has to end the window with Accepted, the result that
        // show_modal() is checked for below.
        QTest::keyClick(about.OKButton, Qt::Key_Return);
    });
    QCOMPARE(dialogs.show_modal(about), int(QDialog::Accepted));
    QVERIFY(was_modal);
    // The window lives on this stack, so closing it may hide it but must not delete it.
    QVERIFY(about.isHidden());
}

// Supplies a main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
