#include "ui/look.hpp"

#include <algorithm>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace ohmweave {

QFont window_font(int pixel_height, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_height);
    font.setBold(bold);
    return font;
}

namespace {

QFont narrow_font(int pixel_height)
{
    QFont font;
    // Nimbus Sans Narrow has the same widths where Liberation's is missing.
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_height);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace

QFont result_font()
{
    return narrow_font(11);
}

QFont help_text_font()
{
    return narrow_font(12);
}

void use_classic_style()
{
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
}

void centre_on_screen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const int left = std::max(0, (area.width() - window.width()) / 2);
    const int top = std::max(0, (area.height() - window.height()) / 2);
    window.move(area.left() + left, area.top() + top);
}

QPixmap program_icon_pixmap()
{
    return QPixmap(QStringLiteral(":/ohmweave/ohmweave.xpm"));
}

QIcon compiled_in_icon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/ohmweave/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

void use_theme_icon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("ohmweave"), QIcon());
    if (!themed.isNull()) QApplication::setWindowIcon(themed);
}

}  // namespace ohmweave
