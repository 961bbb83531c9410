#pragma once
// How the Finder paints what finder/finder_rows hands it: a part as a banded
// resistor with its letter code, and the wiring of a network.

#include <optional>
#include <string>

#include <QColor>
#include <QWidget>

#include "finder_view/finder_rows.hpp"

class QPainter;

namespace ohmweave {

// The colour a band of that name is painted in.
QColor colour_of(const std::string& band);

// One resistor with its bands, its letter code beside it.
void paint_part(QPainter& painter, const QRect& area, const finder::PartMark& part);
void paint_drawing(QPainter& painter, const QRect& area, const finder::Drawing& drawing, const QColor& ink);

// A widget showing the bands of one part (the colour-code tab).
class BandsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void set_part(std::optional<finder::PartMark> part);
    const std::optional<finder::PartMark>& part() const { return part_; }
    QSize sizeHint() const override { return {260, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<finder::PartMark> part_;
};

}  // namespace ohmweave
