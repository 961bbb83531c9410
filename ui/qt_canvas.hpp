#pragma once
// The pictures of the main window: a Canvas that draws on a QImage with the
// exact pixel rules of canvas.hpp (no antialiasing), and the image control
// that shows it.

#include <memory>

#include <QImage>
#include <QWidget>

#include "presentation/canvas.hpp"

namespace ohmweave {

class QtCanvas : public Canvas {
public:
    // A white image of the given size.
    QtCanvas(int width, int height);

    void set_brush_solid() override {}  // the brush only ever fills solid
    void set_brush_colour(Colour c) override { brush_ = c; }
    void set_pen_colour(Colour c) override { pen_ = c; }
    void set_pen_width(int width) override { pen_width_ = width < 1 ? 1 : width; }
    void move_to(int x, int y) override;
    // A pen wider than one pixel is a square of that size centred on each
    // point of the one-pixel line (rows y - w/2 to y - w/2 + w - 1).
    void line_to(int x, int y) override;
    void fill_rect(Rect r) override;
    // The outline is as thick as the pen, inside the rounded shape.
    void round_rect(Rect r, int ellipse_width, int ellipse_height) override;

    const QImage& image() const { return image_; }

private:
    void plot(int x, int y, Colour c);
    void pen_dot(int x, int y);

    QImage image_;
    Colour brush_{0xFFFFFF};
    Colour pen_{0x000000};
    int pen_width_ = 1;
    int pen_x_ = 0;
    int pen_y_ = 0;
};

// The image control: shows its canvas once there is one. Until the first
// drawing it paints nothing, so the panel behind it shows through.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(QWidget* parent, int width, int height);
    ~ImageView() override;

    // The canvas, created white at the first call and kept from then on.
    // Everything drawn on it is shown.
    Canvas& surface();
    bool has_surface() const { return canvas_ != nullptr; }
    // A copy of what is shown; a null image before the first drawing.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class ShowingCanvas;
    std::unique_ptr<ShowingCanvas> canvas_;
};

}  // namespace ohmweave
