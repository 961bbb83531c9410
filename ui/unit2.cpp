/*
 * Lays out the About box at fixed positions and closes it with an accepted result when OK is
 * pressed. The constructor does all the work: the frame comes first because the labels are its
 * children, and the labels are fitted to their texts afterwards.
 */
#include "ui/unit2.hpp"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/look.hpp"
#include "version.hpp"

namespace ohmweave {

// CustomizeWindowHint turns off the default title bar buttons, so only those named after it are
// asked for: a title and a close button.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(window_font(11));
    setFixedSize(233, 181);

    // A lowered outer and a raised inner bevel of one pixel each.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(8, 8, 217, 129);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(24, 24, 41, 41);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setPixmap(program_icon_pixmap());

    auto label = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, h);
        return l;
    };
    ProductName = label("ProductName", QStringLiteral("Ohmweave"), 88, 16, 104, 13);
    Version = label("Version", QStringLiteral("Version ") + QString::fromLatin1(kVersion), 88, 40, 53, 13);
    Copyright = label("Copyright", QStringLiteral("Copyright (C) 2026 The Ohmweave developers"), 88, 64, 109, 13);
    Comments = label("Comments", QStringLiteral("Questions? Write to the Ohmweave developers."), 40, 96, 151, 13);
    // The labels size themselves to their texts; Comments keeps its width
    // and wraps onto further lines, and so does Copyright where it would run
    // past the panel's edge.
    for (QLabel* l : {ProductName, Version}) l->resize(l->sizeHint());
    // Leaves 6 pixels before the frame's right edge: 217 - 88 - 6 = 123.
    const int copyright_room = Panel1->width() - Copyright->x() - 6;
    Copyright->setWordWrap(true);
    // Wrapping is switched on first because the height is measured for the text as the label lays
    // it out; unwrapped, it would be the height of a single line.
    Copyright->resize(copyright_room, Copyright->heightForWidth(copyright_room));
    Comments->setWordWrap(true);
    Comments->resize(151, Comments->heightForWidth(151));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(79, 148, 75, 25);
    // As the default button, OK also answers Enter when another widget of the box has the focus.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    OKButton->setFocus();
}

// Plain Escape is taken here because QDialog would close the box on it. Everything else is passed
// on, which keeps QDialog's handling of Enter for the default button.
void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ohmweave
