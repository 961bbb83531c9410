#include "ui/look.hpp"

#include <algorithm>
#include <future>

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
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

namespace {

// The compiled-in renderings, decoded on a second thread: the icon can be
// given to the application at once, and whatever first draws it (the main
// window, when it is made) waits only for what is left of the decoding.
class RenderingsEngine : public QIconEngine {
public:
    explicit RenderingsEngine(std::shared_future<QList<QImage>> images) : images_(std::move(images)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new RenderingsEngine(images_); }

private:
    const QIcon& icon()
    {
        if (icon_.isNull())
            for (const QImage& image : images_.get()) icon_.addPixmap(QPixmap::fromImage(image));
        return icon_;
    }

    std::shared_future<QList<QImage>> images_;
    QIcon icon_;
};

QList<QImage> decode_renderings()
{
    QList<QImage> images;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // PNG and nothing else: left to guess, the reader would first ask
        // every image format plugin whether it knows the file.
        QImageReader reader(QStringLiteral(":/ohmweave/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        images.append(reader.read());
    }
    return images;
}

}  // namespace

QIcon compiled_in_icon()
{
    return QIcon(new RenderingsEngine(std::async(std::launch::async, decode_renderings).share()));
}

void use_theme_icon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("ohmweave"), QIcon());
    if (!themed.isNull()) QApplication::setWindowIcon(themed);
}

}  // namespace ohmweave
