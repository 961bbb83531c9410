/*
 * Draws lines, rectangles and rounded rectangles pixel by pixel on a QImage and shows that image
 * in a widget. All three shapes end in plot, which clips, so they may reach past the image. The
 * pen position is shared state: move_to sets it, and line_to starts from it and leaves it at its
 * end point. ImageView makes its ShowingCanvas at the first call of surface; that subclass lets
 * QtCanvas draw and then asks the view to repaint.
 */
#include "ui/qt_canvas.hpp"

#include <algorithm>
#include <cstdlib>

#include <QPainter>

namespace ohmweave {

namespace {

QRgb rgb(Colour c)
{
    return qRgb(c.red(), c.green(), c.blue());
}

}  // namespace

QtCanvas::QtCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

void QtCanvas::plot(int x, int y, Colour c)
{
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.setPixel(x, y, rgb(c));
}

void QtCanvas::pen_dot(int x, int y)
{
    // Width 3 covers offsets -1 to 1; an even width reaches one pixel further up and left, so 4
    // covers -2 to 1.
    const int first = -(pen_width_ / 2);
    for (int dy = first; dy < first + pen_width_; ++dy)
        for (int dx = first; dx < first + pen_width_; ++dx) plot(x + dx, y + dy, pen_);
}

void QtCanvas::move_to(int x, int y)
{
    pen_x_ = x;
    pen_y_ = y;
}

void QtCanvas::line_to(int x, int y)
{
    // Bresenham from the pen position, stopping before (x, y).
    const int dx = std::abs(x - pen_x_);
    const int dy = -std::abs(y - pen_y_);
    const int sx = pen_x_ < x ? 1 : -1;
    const int sy = pen_y_ < y ? 1 : -1;
    // Since dy is negative, err weighs both distances in one number. From (0, 0) to (3, 1) it
    // starts at 3 - 1 = 2, and the dots fall on (0, 0), (1, 0) and (2, 1).
    int err = dx + dy;
    int cx = pen_x_;
    int cy = pen_y_;
    while (cx != x || cy != y) {
        pen_dot(cx, cy);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    // The next line_to starts by drawing this point, so joined lines leave no gap.
    move_to(x, y);
}

void QtCanvas::fill_rect(Rect r)
{
    // Right and bottom are exclusive: left 2 and right 5 fill columns 2, 3 and 4, and a rectangle
    // with right <= left fills nothing.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) plot(x, y, brush_);
}

void QtCanvas::round_rect(Rect r, int ellipse_width, int ellipse_height)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    // A pixel belongs to the shape when its centre lies inside the rectangle
    // with its corners cut by quarter ellipses of radii rx, ry.
    const double rx = std::min(ellipse_width, width) / 2.0;
    const double ry = std::min(ellipse_height, height) / 2.0;
    auto inside = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= width || row >= height) return false;
        const double px = col + 0.5;
        const double py = row + 0.5;
        double ex = 0.0;
        double ey = 0.0;
        if (px < rx)
            ex = rx - px;
        else if (px > width - rx)
            ex = px - (width - rx);
        if (py < ry)
            ey = ry - py;
        else if (py > height - ry)
            ey = py - (height - ry);
        // Outside the corner areas one distance is zero. This also catches a zero radius before
        // the division below. With both radii 4, pixel (0, 0) gives 2 * 3.5² / 16 = 1.53 and is
        // out, while (1, 1) gives 0.78 and is in.
        if (ex == 0.0 || ey == 0.0) return true;
        return (ex * ex) / (rx * rx) + (ey * ey) / (ry * ry) <= 1.0;
    };
    auto on_outline = [&](int col, int row) {
        // A pixel is outline if a step of up to the pen's width leaves the shape. With width 2,
        // columns 0 and 1 of a straight left edge qualify and column 2 does not.
        for (int d = 1; d <= pen_width_; ++d) {
            if (!inside(col - d, row) || !inside(col + d, row) || !inside(col, row - d) || !inside(col, row + d))
                return true;
        }
        return false;
    };
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (inside(col, row)) plot(r.left + col, r.top + row, on_outline(col, row) ? pen_ : brush_);
        }
    }
}

// Repaints the control after every change of the picture.
class ImageView::ShowingCanvas : public QtCanvas {
public:
    // The image takes the view's size once, at creation; ImageView's constructor has fixed that
    // size by then.
    explicit ShowingCanvas(QWidget& view) : QtCanvas(view.width(), view.height()), view_(view) {}

    void line_to(int x, int y) override
    {
        QtCanvas::line_to(x, y);
        view_.update();
    }
    void fill_rect(Rect r) override
    {
        QtCanvas::fill_rect(r);
        view_.update();
    }
    void round_rect(Rect r, int ellipse_width, int ellipse_height) override
    {
        QtCanvas::round_rect(r, ellipse_width, ellipse_height);
        view_.update();
    }

private:
    QWidget& view_;
};

ImageView::ImageView(QWidget* parent, int width, int height) : QWidget(parent)
{
    setFixedSize(width, height);
}

// Defined here because unique_ptr needs the complete ShowingCanvas to delete it.
ImageView::~ImageView() = default;

Canvas& ImageView::surface()
{
    if (!canvas_) canvas_ = std::make_unique<ShowingCanvas>(*this);
    return *canvas_;
}

QImage ImageView::image() const
{
    return canvas_ ? canvas_->image() : QImage();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (!canvas_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_->image());
}

}  // namespace ohmweave
