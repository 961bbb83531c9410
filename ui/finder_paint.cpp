/*
 * Draws a part as a banded resistor with its code, and a network's shapes scaled to fit a
 * rectangle. Both paint functions work on the caller's painter and put its state back at the end.
 * BandsView holds one optional part, repaints when that is replaced, and draws nothing without
 * one.
 */
#include "ui/finder_paint.hpp"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "ui/finder_fields.hpp"

namespace ohmweave {

QColor colour_of(const std::string& band)
{
    const auto c = finder::band_rgb(band);
    return QColor(c.r, c.g, c.b);
}

void paint_part(QPainter& painter, const QRect& area, const finder::PartMark& part)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 2 pixels free above and below in a low area and stops growing at 16: a height of 18
    // gives 14, a height of 40 gives 16.
    const int body_h = std::min(area.height() - 4, 16);
    const QRect body(area.left() + 8, area.center().y() - body_h / 2, 56, body_h);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.drawLine(area.left(), area.center().y(), body.left(), area.center().y());
    painter.drawLine(body.right(), area.center().y(), body.right() + 8, area.center().y());
    painter.setBrush(QColor(225, 200, 150));
    painter.setPen(QPen(QColor(120, 100, 70), 1));
    painter.drawRoundedRect(body, 5, 5);
    // Digit bands from the left, the tolerance band apart at the right.
    const int n = int(part.bands.size());
    for (int i = 0; i < n; ++i) {
        // From four bands on, the last is set apart: of four, the first three start 7, 15 and 23
        // pixels from the body's left edge. Three or fewer all run from the left.
        const bool last = i == n - 1 && n >= 4;
        const int x = last ? body.right() - 10 : body.left() + 7 + i * 8;
        const QRect band(x, body.top() + 1, 5, body.height() - 1);
        painter.fillRect(band, colour_of(part.bands[std::size_t(i)]));
    }
    painter.setPen(QApplication::palette().color(QPalette::Text));
    painter.drawText(QRect(body.right() + 12, area.top(), area.right() - body.right() - 12, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, to_qt(part.rkm));
    painter.restore();
}

void paint_drawing(QPainter& painter, const QRect& area, const finder::Drawing& d, const QColor& ink)
{
    if (d.width <= 0 || d.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // One scale for both directions keeps the proportions. Counting the height as at least 1.5
    // units keeps a flat drawing from being blown up: 4 by 1 units in 104 by 64 pixels gives
    // min(25, 40) = 25 pixels a unit.
    const double unit = std::min((area.width() - 4) / d.width, (area.height() - 4) / std::max(d.height, 1.5));
    const double x0 = area.left() + 2, y0 = area.center().y() - unit * d.height / 2;
    const auto at = [&](double x, double y) { return QPointF(x0 + x * unit, y0 + y * unit); };
    painter.setPen(QPen(ink, 1.2));
    for (const auto& s : d.shapes) {
        if (s.kind == finder::Shape::Kind::Wire) {
            painter.drawLine(at(s.x1, s.y1), at(s.x2, s.y2));
        } else {
            const QPointF a = at(s.x1, s.y1 - 0.22), b = at(s.x2, s.y2 + 0.22);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(a, b));
        }
    }
    painter.restore();
}

void BandsView::set_part(std::optional<finder::PartMark> part)
{
    part_ = std::move(part);
    update();
}

void BandsView::paintEvent(QPaintEvent*)
{
    if (!part_) return;
    QPainter painter(this);
    paint_part(painter, rect(), *part_);
}

}  // namespace ohmweave
