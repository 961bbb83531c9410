/*
 * Builds the calculator's main window from fixed coordinates and connects it to the calculation.
 * Clicks, unit picks, key presses and menu choices pass through guarded() into a handler, and the
 * calculating handlers end in calculate(), which hands the stored Calculation and the form itself,
 * as a WindowPort, to the free function of that name. Through that interface the form gives out
 * its texts, units, series, mode and bands, and takes results, errors and pictures. The
 * constructor makes the controls before it connects them, so their first settings run no handler.
 * attach() must have been called before the Help menu can open a dialog.
 */
#include "ui/unit1.hpp"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "presentation/calculate.hpp"
#include "presentation/number_text.hpp"
#include "ui/edit.hpp"
#include "ui/guard.hpp"
#include "ui/look.hpp"
#include "ui/qt_canvas.hpp"
#include "ui/unit2.hpp"
#include "ui/unit3.hpp"

namespace ohmweave {

namespace {

constexpr std::uint16_t kEnterKey = 13;
constexpr int kTypingLimit = 16;

// The virtual-key code of a key press: 13 for Enter on the main keyboard and
// on the keypad; letters and digits keep their character codes.
std::uint16_t virtual_key(const QKeyEvent& event)
{
    // Qt numbers its letter and digit keys by their character codes, so Ctrl+M gives 77 and is not
    // taken for Enter, although its control character is 13. A key outside these ranges becomes 0,
    // which no handler here reacts to.
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return kEnterKey;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return std::uint16_t(key);
    return 0;
}

// Returns the same pointer in its own type, so a new control can be made, named, placed and
// assigned in one expression. The rectangle counts from the parent's top left corner, not from the
// window's.
template <class Widget>
Widget* place(Widget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int width, int height)
{
    return place(new QLabel(QString::fromLatin1(text), parent), name, x, y, width, height);
}

Edit* edit(QWidget* parent, const char* name, const char* text, int x, int y, int width, int limit = kTypingLimit)
{
    Edit* e = place(new Edit(parent, limit), name, x, y, width, 24);
    e->setText(QString::fromLatin1(text));
    return e;
}

// Qt makes radio buttons with the same parent exclude each other, so the parent passed here
// decides the group. The first state is set while nothing is connected to the button, so it starts
// no calculation.
QRadioButton* radio(QWidget* parent, const char* name, const char* text, int x, int y, int width, bool on = false)
{
    QRadioButton* b = place(new QRadioButton(QString::fromLatin1(text), parent), name, x, y, width, 17);
    b->setChecked(on);
    return b;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title, int x, int y, int width, int height)
{
    QGroupBox* g = place(new QGroupBox(QString::fromLatin1(title), parent), name, x, y, width, height);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// A panel with a raised bevel of the given width.
QFrame* panel(QWidget* parent, const char* name, int x, int y, int width, int height, int bevel)
{
    QFrame* p = place(new QFrame(parent), name, x, y, width, height);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(bevel);
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

// The order of the items fixes what unit_index() reports: 0 for Ohms, 1 for Kilohms, 2 for
// Megohms, and -1 while nothing is selected. Reordering them changes the number a calculation
// receives for the same pick.
QComboBox* unit_selector(QWidget* parent, const char* name, int x, int y)
{
    QComboBox* c = place(new QComboBox(parent), name, x, y, 89, 24);
    c->addItems({QStringLiteral("Ohms"), QStringLiteral("Kilohms"), QStringLiteral("Megohms")});
    c->setMaxVisibleItems(3);
    c->setCurrentIndex(-1);  // nothing selected until the first activation
    return c;
}

QFont big_bold_font()
{
    return window_font(19, true);
}

}  // namespace

QString system_decimal_point()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QStringLiteral(".") : point;
}

TForm1::TForm1(Dialogs& dialogs, std::function<QString()> decimal_point)
    : dialogs_(dialogs), decimal_point_(std::move(decimal_point))
{
    // The controls must exist before the tab stops and connections refer to them, and the
    // separator must be known before FormActivate() formats the first target value with it.
    build_controls();
    read_decimal_separator();
    update_tab_stops();
    connect_handlers();
}

// The controls are children of the form, so Qt deletes them with it. The Dialogs object, the About
// box and the help window are only referred to and are not deleted here.
TForm1::~TForm1() = default;

void TForm1::build_controls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    // Comes before the controls because Button1 below starts from a copy of font() and changes
    // only its weight.
    setFont(window_font(13));

    // The client area: controls keep their places and sizes when the window
    // is made smaller, and are cut off at its edges.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Label1 = label(client, "Label1", "Target Resistance", 52, 28, 111, 16);
    Edit1 = edit(client, "Edit1", "", 200, 24, 73);
    Button1 = place(new QPushButton(QStringLiteral("Calculate"), client), "Button1", 451, 10, 83, 41);
    {
        QFont bold = font();
        bold.setBold(true);
        Button1->setFont(bold);
        QPalette red = Button1->palette();
        red.setColor(QPalette::ButtonText, Qt::red);
        Button1->setPalette(red);
        // Enter presses the button while it has the focus (as Space does).
        Button1->setAutoDefault(true);
    }

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Options1 = MainMenu1->addMenu(QStringLiteral("  Options   "));
    Options1->setObjectName(QStringLiteral("Options1"));
    Exit1 = Options1->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Help1 = MainMenu1->addMenu(QStringLiteral("  Help    "));
    Help1->setObjectName(QStringLiteral("Help1"));
    About1 = Help1->addAction(QStringLiteral("About"));
    About1->setObjectName(QStringLiteral("About1"));

    GroupBox1 = group(client, "GroupBox1", "  Accuracy  ", 8, 64, 385, 137);
    // The radio buttons have three different parents, which makes accuracy, series and band count
    // independent choices. Each group starts with one button on: RadioButton3, RadioButton6 and
    // RadioButton8.
    RadioButton3 = radio(GroupBox1, "RadioButton3", "Highest Accuracy", 24, 32, 137, true);
    RadioButton4 = radio(GroupBox1, "RadioButton4", "Values nearest each other,  error allowed", 24, 64, 265);
    RadioButton5 = radio(GroupBox1, "RadioButton5", "Use one value fixed at", 24, 96, 161);
    Edit10 = edit(GroupBox1, "Edit10", "5", 304, 59, 33, 4);
    Label10 = label(GroupBox1, "Label10", "%", 342, 62, 12, 16);
    Edit11 = edit(GroupBox1, "Edit11", "100", 192, 96, 73);

    GroupBox2 = group(client, "GroupBox2", "  Values per Decade  ", 408, 64, 169, 137);
    RadioButton6 = radio(GroupBox2, "RadioButton6", "12   (E12 series)", 24, 40, 113, true);
    RadioButton7 = radio(GroupBox2, "RadioButton7", "24  (E24 series)", 24, 80, 113);

    // Starts one pixel outside the client area, so the left and top edges of the bevel are cut off
    // and what remains looks like a line under the menu.
    Panel1 = panel(client, "Panel1", -1, -1, 632, 4, 1);
    ComboBox1 = unit_selector(client, "ComboBox1", 272, 24);
    // Belongs to the client area, not to GroupBox1, yet lies inside that box's rectangle: Edit11
    // starts at 8 + 192 = 200 across and 64 + 96 = 160 down, and this selector follows at 272,
    // 160. It must be created after GroupBox1, since a later sibling is stacked on top; made
    // earlier, it would be covered.
    ComboBox2 = unit_selector(client, "ComboBox2", 272, 160);

    GroupBox3 = group(client, "GroupBox3", "  Best Series  ", 8, 344, 569, 118);
    BestSR1 = edit(GroupBox3, "BestSR1", "", 56, 28, 80);
    Label7 = label(GroupBox3, "Label7", "+", 152, 28, 13, 24);
    BestSR2 = edit(GroupBox3, "BestSR2", "", 176, 28, 80);
    Label8 = label(GroupBox3, "Label8", "=", 288, 28, 13, 24);
    BestStotal = edit(GroupBox3, "BestStotal", " ", 320, 28, 97);
    BestSerr = edit(GroupBox3, "BestSerr", " ", 440, 28, 57);
    Label5 = label(GroupBox3, "Label5", " % error", 508, 32, 46, 16);

    GroupBox4 = group(client, "GroupBox4", " Best Parallel  ", 8, 209, 569, 128);
    Label4 = label(GroupBox4, "Label4", " % error", 505, 58, 46, 16);
    Label6 = label(GroupBox4, "Label6", "//", 208, 33, 13, 24);
    Label9 = label(GroupBox4, "Label9", "=", 289, 54, 13, 24);
    BestPR1 = edit(GroupBox4, "BestPR1", "", 177, 38, 80);
    BestPR2 = edit(GroupBox4, "BestPR2", " ", 177, 78, 80);
    BestPtotal = edit(GroupBox4, "BestPtotal", "", 321, 54, 96);
    BestPerr = edit(GroupBox4, "BestPerr", " ", 441, 54, 57);

    RadioButton8 = radio(GroupBox3, "RadioButton8", "4 - band", 392, 80, 73, true);
    RadioButton9 = radio(GroupBox3, "RadioButton9", "5 - band", 480, 80, 73);

    Panel2 = panel(GroupBox4, "Panel2", 25, 22, 137, 97, 2);
    // The picture leaves 4 pixels free on every side of its panel: 137 - 2 * 4 = 129 and 97 - 2 *
    // 4 = 89. Image2 does the same with 5 pixels: 249 by 41 inside 259 by 51. Each size is passed
    // both to ImageView and to place(), so a change has to be made in both.
    Image1 = place(new ImageView(Panel2, 129, 89), "Image1", 4, 4, 129, 89);
    Panel3 = panel(GroupBox3, "Panel3", 28, 60, 259, 51, 2);
    Image2 = place(new ImageView(Panel3, 249, 41), "Image2", 5, 5, 249, 41);

    Help2 = Help1->addAction(QStringLiteral("Help"));
    Help2->setObjectName(QStringLiteral("Help2"));

    for (QLabel* l : {Label6, Label7, Label8, Label9}) l->setFont(big_bold_font());
    for (Edit* e : {BestPR1, BestPR2, BestPtotal, BestPerr, BestSR1, BestSR2, BestStotal, BestSerr})
        e->setFont(result_font());
    // Edits and the other controls are drawn above the labels of the same
    // parent: where Label6 overlaps BestPR1, the edit covers the label.
    for (QLabel* l : {Label1, Label10, Label7, Label8, Label5, Label4, Label6, Label9}) l->lower();

    // Tab order: the main window's controls in their order, each group's
    // controls in theirs when Tab enters the group.
    const QList<QWidget*> tab_order = {
        Edit1,        Button1,      RadioButton3, RadioButton4, RadioButton5, Edit10,     Edit11,
        RadioButton6, RadioButton7, ComboBox1,    ComboBox2,    BestSR1,      BestSR2,    BestStotal,
        BestSerr,     RadioButton8, RadioButton9, BestPR1,      BestPR2,      BestPtotal, BestPerr,
    };
    // Each call puts one control directly behind its predecessor, so the pairs must be linked from
    // front to back; the 21 controls need 20 calls.
    for (qsizetype i = 1; i < tab_order.size(); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);
}

void TForm1::connect_handlers()
{
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(dialogs_, [this] { calculate(); }); });

    // A radio button's click handler runs when the button becomes checked,
    // after the other buttons of its group have been unchecked. check()
    // blocks this signal and calls the handler itself.
    for (QRadioButton* button :
         {RadioButton3, RadioButton4, RadioButton5, RadioButton6, RadioButton7, RadioButton8, RadioButton9}) {
        // The handler is looked up once, when connecting. The button that goes off sends this
        // signal too, with on false, and then only the tab stops are refreshed, so one pick runs
        // one handler.
        connect(button, &QAbstractButton::toggled, this, [this, handler = click_handler(button)](bool on) {
            update_tab_stops();
            if (on) guarded(dialogs_, [this, handler] { (this->*handler)(); });
        });
    }

    // activated comes from the user's pick only, never from setCurrentIndex.
    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded(dialogs_, [this] { ComboBox1Change(); }); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { guarded(dialogs_, [this] { ComboBox2Change(); }); });

    // eventFilter() receives the key presses of these three edits and of Button1. The result edits
    // are left out, so Enter in them reaches no handler of the form.
    for (Edit* e : {Edit1, Edit10, Edit11}) e->installEventFilter(this);
    Button1->installEventFilter(this);

    connect(Exit1, &QAction::triggered, this, [this] { guarded(dialogs_, [this] { Exit1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { guarded(dialogs_, [this] { About1Click(); }); });
    connect(Help2, &QAction::triggered, this, [this] { guarded(dialogs_, [this] { Help2Click(); }); });
}

// Both the signal connection and check() take the handler from here, so a click and a change by
// the program act alike. A button not named in the tests falls through to set_mode().
TForm1::Handler TForm1::click_handler(const QRadioButton* button) const
{
    if (button == RadioButton6) return &TForm1::RadioButton6Click;
    if (button == RadioButton7) return &TForm1::RadioButton7Click;
    if (button == RadioButton8) return &TForm1::RadioButton8Click;
    if (button == RadioButton9) return &TForm1::RadioButton9Click;
    return &TForm1::set_mode;  // RadioButton3, RadioButton4, RadioButton5
}

// Keeps only the addresses, so both windows must outlive their use from the menu. Until this is
// called the pointers are null, and the About and Help handlers do nothing.
void TForm1::attach(TAboutBox& about_box, TForm3& help)
{
    about_box_ = &about_box;
    help_ = &help;
}

bool TForm1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!activated_) {
            // Set before the handler runs, so that a further activation, such as one after a
            // failure report closes, does not fill in the starting values again.
            activated_ = true;
            // Must come before the focus and the selection below: it writes the text of Edit1, and
            // setting a text drops any selection.
            guarded(dialogs_, [this] { FormActivate(); });
            // The focus starts in the first control of the tab order, with its
            // text selected.
            Edit1->setFocus(Qt::TabFocusReason);
            Edit1->selectAll();
        }
        break;
    case QEvent::LocaleChange: read_decimal_separator(); break;
    default: break;
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The cast below is valid only for key events, so all others leave here first.
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const auto& key_event = static_cast<const QKeyEvent&>(*event);
    const std::uint16_t key = virtual_key(key_event);
    const Qt::KeyboardModifiers shift = key_event.modifiers();
    if (watched == Edit1) {
        guarded(dialogs_, [&] { Edit1KeyDown(key, shift); });
    } else if (watched == Edit10) {
        guarded(dialogs_, [&] { Edit10KeyDown(key, shift); });
    } else if (watched == Edit11) {
        guarded(dialogs_, [&] { Edit11KeyDown(key, shift); });
    } else if (watched == Button1 && key == kEnterKey && (shift & ~Qt::KeypadModifier) != Qt::NoModifier) {
        // Returning true swallows the key press. Enter on the keypad carries KeypadModifier, which
        // is masked out above, so it still works; Shift+Enter is stopped, while Shift+Space is not
        // Enter and passes through.
        return true;  // only Enter without a modifier key presses the button
    }
    return false;  // the edit then acts on the key as usual
}

void TForm1::check(QRadioButton* button)
{
    if (button->isChecked()) return;
    {
        // Only this button's signal is held back. The button that goes off still sends its own,
        // with on false, which runs no handler. Without the blocker the click handler would run
        // twice, once through the connection and once from the call below.
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    update_tab_stops();
    (this->*click_handler(button))();
}

// StrongFocus accepts Tab and clicks, ClickFocus only clicks, so an unchecked button can still be
// picked with the mouse. It has to run after every change of a checked state, or Tab would stop at
// the button that was on before.
void TForm1::update_tab_stops()
{
    for (QRadioButton* b :
         {RadioButton3, RadioButton4, RadioButton5, RadioButton6, RadioButton7, RadioButton8, RadioButton9})
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Replaces the stored separator only; texts already in the edits are not rewritten. The empty case
// is tested here too, because decimal_point_ can be any function given to the constructor.
void TForm1::read_decimal_separator()
{
    const QString point = decimal_point_();
    separator_ = point.isEmpty() ? std::string(".") : point.toStdString();
}

// ---- handlers ----

void TForm1::FormActivate()
{
    // The tables are part of the Calculation that each later run receives, so they are made before
    // anything can start one.
    make_tables(calculation_.tables);
    Edit1->setText(QString::fromStdString(fixed_text(Extended(125), 8, 2, separator_)));
    // Selecting by program does not emit activated, so neither line starts a calculation: the
    // window opens with a target value but no results computed here.
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    mode_ = Mode::HighestAccuracy;
}

void TForm1::calculate()
{
    // The namespace is needed: inside the class, the plain name finds the member function, which
    // takes no arguments and hides the free one.
    ohmweave::calculate(calculation_, *this);
}

// Works from the buttons' states rather than from the button clicked, so one handler serves all
// three. They share a group, so one test holds once the switch is complete.
void TForm1::set_mode()
{
    if (RadioButton3->isChecked()) mode_ = Mode::HighestAccuracy;
    if (RadioButton4->isChecked()) mode_ = Mode::NearestValues;
    if (RadioButton5->isChecked()) mode_ = Mode::FixedValue;
    calculate();
}

void TForm1::RadioButton6Click()
{
    calculate();
}
void TForm1::RadioButton7Click()
{
    calculate();
}
void TForm1::RadioButton8Click()
{
    calculate();
}
void TForm1::RadioButton9Click()
{
    calculate();
}
void TForm1::ComboBox1Change()
{
    calculate();
}

void TForm1::ComboBox2Change()
{
    // If RadioButton5 was off, check() turns it on and set_mode() calculates from there. If it was
    // already on, check() returns at once, and the calculate() below is what makes the new unit
    // count.
    check(RadioButton5);
    mode_ = Mode::FixedValue;
    calculate();
}

// The modifiers are ignored, so Shift+Enter calculates as well. Other keys only edit the text, and
// the results stay as they were until the next run.
void TForm1::Edit1KeyDown(std::uint16_t key, Qt::KeyboardModifiers)
{
    if (key == kEnterKey) calculate();
}

void TForm1::Edit10KeyDown(std::uint16_t key, Qt::KeyboardModifiers)
{
    if (key != kEnterKey) return;
    // Enter in the allowed-error field also selects the mode that uses it. With RadioButton3 on,
    // this switches to RadioButton4; with RadioButton4 already on, it does nothing and the lines
    // below carry out the run.
    check(RadioButton4);
    mode_ = Mode::NearestValues;
    calculate();
}

void TForm1::Edit11KeyDown(std::uint16_t key, Qt::KeyboardModifiers)
{
    // Typing alone leaves the mode untouched; only Enter switches to the fixed value, by the same
    // steps as a pick in ComboBox2.
    if (key != kEnterKey) return;
    check(RadioButton5);
    mode_ = Mode::FixedValue;
    calculate();
}

void TForm1::Exit1Click()
{
    // Leaves the message loop at once; the start-up code then destroys the
    // windows and the process ends with exit code 0. Nothing asks first.
    QCoreApplication::exit(0);
}

void TForm1::About1Click()
{
    if (about_box_) dialogs_.show_modal(*about_box_);
}

void TForm1::Help2Click()
{
    if (help_) dialogs_.show_modal(*help_);
}

// ---- WindowPort: domain names to layout names ----

std::string TForm1::text(InputField field) const
{
    // The text goes out as typed, converted to UTF-8; it is neither trimmed nor checked here, so
    // the receiver must expect empty or non-numeric input.
    switch (field) {
    case InputField::Target: return Edit1->text().toStdString();
    case InputField::AllowedError: return Edit10->text().toStdString();
    case InputField::FixedValue: return Edit11->text().toStdString();
    }
    return {};
}

int TForm1::unit_index(UnitField unit) const
{
    return (unit == UnitField::TargetUnit ? ComboBox1 : ComboBox2)->currentIndex();
}

Series TForm1::series() const
{
    // RadioButton6 and RadioButton7 share a group with one always on, so testing one of them is
    // enough.
    return RadioButton6->isChecked() ? Series::E12 : Series::E24;
}

BandCode TForm1::band_code() const
{
    // One of the two is always checked: they share a group.
    return RadioButton9->isChecked() ? BandCode::FiveBand : BandCode::FourBand;
}

void TForm1::show_error(const std::string& message)
{
    dialogs_.show_error(this, QString::fromStdString(message));
}

void TForm1::set_text(ResultField field, const std::string& text)
{
    Edit* edit = nullptr;
    switch (field) {
    case ResultField::ParallelR1: edit = BestPR1; break;
    case ResultField::ParallelR2: edit = BestPR2; break;
    case ResultField::ParallelTotal: edit = BestPtotal; break;
    case ResultField::ParallelError: edit = BestPerr; break;
    case ResultField::SeriesR1: edit = BestSR1; break;
    case ResultField::SeriesR2: edit = BestSR2; break;
    case ResultField::SeriesTotal: edit = BestStotal; break;
    case ResultField::SeriesError: edit = BestSerr; break;
    }
    // Reached with null only for a value outside the enumerators; a new ResultField needs its own
    // case above, or its text is dropped here.
    if (!edit) return;
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(0);  // a text wider than its field shows from its start
}

Canvas& TForm1::surface(Picture picture)
{
    return (picture == Picture::Parallel ? Image1 : Image2)->surface();
}

}  // namespace ohmweave
