/*
 * Shows the help text in an editable memo above an OK button. help_text() joins the lines into one
 * string, and the constructor puts it into the memo once, so typing changes only the memo's copy
 * and nothing in this class restores it when the dialog is shown again.
 */
#include "ui/unit3.hpp"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "ui/keys.hpp"
#include "ui/look.hpp"

namespace ohmweave {

QString help_text()
{
    // The leading blanks are the text's indentation and an empty string is a blank line.
    // Characters must stay within Latin-1, since each line is decoded that way.
    static const char* const lines[] = {
        " Ohmweave",
        "",
        " A resistance that is not a standard value can often be made from two",
        " preferred values in series or in parallel, surprisingly accurately,",
        " as far as the tolerance of the actual resistors allows..",
        "",
        " This program does the sums for you.  Just enter the required value and",
        " press Calculate.",
        "",
        " Choose between E12 and E24 series, that is 12 or 24 values per decade.",
        " Values from 0.1 ohm to 22 Megohms are used.",
        "",
        " There are three accuracy options:",
        "",
        "     Highest Accuracy - obvious really.",
        "",
        "     Values Nearest each other, error allowed  x% - this aims to keep the",
        "     two values as close to each other as possible within the error you ",
        "     specify. Useful to aid power distribution or voltage sharing.",
        "",
        "     Use one value fixed - you can choose one value. Maybe it's already in place!",
        "",
        " Resistor Colour Codes are also shown. Choose 4 or 5 band.  ",
        " NB The gold band (0.1 multiplier)  is a bit difficult to show. It has brighter",
        " highlighting than the yellow band. All that glitters. . .",
        " The 0.01 multiplier is Silver, and 0.001 is Pink.",
        "",
        "  A Red 2% tolerance band is also shown, but it's just for effect and",
        "  means nothing!  Most resistors are 2% nowadays.",
    };
    QStringList text;
    // The line breaks come from the join, so the entries carry none and the text does not end with
    // one.
    for (const char* line : lines) text << QString::fromLatin1(line);
    return text.join(QLatin1Char('\n'));
}

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Help"));
    setFont(window_font(11));
    setFixedSize(408, 407);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 9, 393, 361);
    // Lines the user types wrap at the memo's width; the help text's own lines
    // fit it in this font, so each stands as written. A scroll bar shows
    // that there is more below.
    Memo1->setFont(help_text_font());
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    never_type_alt_chords(*Memo1);
    // Without this, Tab would insert a tab character into the memo, and the keyboard could not
    // reach the button that way.
    Memo1->setTabChangesFocus(true);
    Memo1->setPlainText(help_text());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(160, 376, 75, 25);
    // Enter presses it only while it has the keyboard focus.
    Button1->setDefault(false);
    // With this on, the button reacts to Enter as well as Space while focused.
    Button1->setAutoDefault(true);
    press_on_plain_enter_only(*Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The memo has the focus first, so an Enter pressed straight away goes to the text and does
    // not press OK.
    Memo1->setFocus();
}

// Hides the dialog and ends a modal run with the accepted result; the object itself is not deleted
// by this.
void TForm3::Button1Click()
{
    done(QDialog::Accepted);
}

// Keys that the focused control does not use arrive here. Plain Escape stops at this point, as
// QDialog would close the window on it; the rest keep their usual effect.
void TForm3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ohmweave
