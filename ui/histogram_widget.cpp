/*
 * Shows the samples of one row as a bar chart. set_rows() takes over the rows of a search,
 * show_row() works out the histogram and labels of one of them, and paintEvent() draws what
 * show_row() left, without sampling. Once follow() is called, a change of the table's current row
 * leads to show_row() as well.
 */
#include "ui/histogram_widget.hpp"

#include <algorithm>

#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>

#include "ui/finder_fields.hpp"

namespace ohmweave {
namespace {

constexpr int kMargin = 8;
constexpr int kTitle = 18;
constexpr int kAxis = 16;

QString axis_value(double x, const std::string& unit)
{
    // Five significant digits: 4700.123 is written as 4700.1, followed by a space and the unit if
    // there is one.
    return QString::number(x, 'g', 5) + (unit.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(unit));
}

}  // namespace

HistogramWidget::HistogramWidget(const char* name, QLabel* message, QWidget* parent)
    : QWidget(parent), message_(message)
{
    setObjectName(QString::fromLatin1(name));
    setMinimumHeight(120);
    setVisible(false);
}

void HistogramWidget::follow(QTableView* table)
{
    // This binds to the selection model the table has now. Setting another model on a Qt view
    // gives it a new selection model, so the table needs its model before this call.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { in_slot(message_, [&] { show_row(current.row()); }); });
}

void HistogramWidget::set_rows(finder::YieldRows rows)
{
    rows_ = std::move(rows);
    setVisible(rows_.sampling.has_value());
    show_row(0);
}

void HistogramWidget::show_row(int row)
{
    // Cleared first, so that a row out of range or a failure while sampling leaves no earlier
    // row's histogram behind. With no current row, Qt reports row -1, which the test below turns
    // away.
    histogram_.reset();
    labels_ = {};
    if (rows_.sampling && row >= 0 && std::size_t(row) < rows_.rows.size()) {
        histogram_ = finder::row_histogram(rows_, std::size_t(row));
        labels_ = finder::row_labels(rows_, std::size_t(row));
    }
    update();
}

QSize HistogramWidget::sizeHint() const
{
    return {480, 160};
}

void HistogramWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Text));
    // The range must not be empty, because x_of() below divides by hi - lo.
    if (!histogram_ || histogram_->counts.empty() || histogram_->hi <= histogram_->lo) {
        p.drawText(rect(), Qt::AlignCenter,
                   QStringLiteral("Give a number of samples to see the selected row's histogram"));
        return;
    }
    const finder::Histogram& h = *histogram_;
    p.drawText(QRect(kMargin, 0, width() - 2 * kMargin, kTitle), Qt::AlignCenter,
               QString::fromStdString(labels_.title));
    const QRectF plot(kMargin, kTitle, width() - 2 * kMargin, height() - kTitle - kAxis);
    if (plot.width() < 10 || plot.height() < 10) return;
    // Maps lo to the plot's left edge and hi to its right: with 90 to 110 over 464 pixels, 95 lies
    // 116 pixels in.
    const auto x_of = [&](double x) { return plot.left() + (x - h.lo) / (h.hi - h.lo) * plot.width(); };
    // At least 1, so that bins that are all empty do not lead to a division by zero.
    const std::uint64_t most = std::max<std::uint64_t>(1, *std::max_element(h.counts.begin(), h.counts.end()));
    const QColor inside(70, 110, 200), outside(210, 70, 60);
    for (std::size_t i = 0; i < h.counts.size(); ++i) {
        const double left = x_of(finder::bin_edge(h, i)), right = x_of(finder::bin_edge(h, i + 1));
        const double middle = (finder::bin_edge(h, i) + finder::bin_edge(h, i + 1)) / 2;
        // A bar gets one colour, chosen by its bin's middle: with a lower limit of 98.5, the bin
        // from 98 to 100 counts as inside. A limit that is not set excludes nothing.
        const bool passes = (!h.limit_lo || middle >= *h.limit_lo) && (!h.limit_hi || middle <= *h.limit_hi);
        const double tall = double(h.counts[i]) / double(most) * plot.height();
        // Leaves a pixel between bars, but keeps a bar at least one pixel wide when the bins are
        // narrow.
        p.fillRect(QRectF(left, plot.bottom() - tall, std::max(1.0, right - left - 1), tall),
                   passes ? inside : outside);
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    QPen limit(palette().color(QPalette::Text), 1.5, Qt::DashLine);
    p.setPen(limit);
    for (const auto& end : {h.limit_lo, h.limit_hi})
        if (end) p.drawLine(QPointF(x_of(*end), plot.top()), QPointF(x_of(*end), plot.bottom()));
    p.setPen(QPen(QColor(20, 140, 60), 2));
    p.drawLine(QPointF(x_of(h.nominal), plot.top()), QPointF(x_of(h.nominal), plot.bottom()));
    p.setPen(palette().color(QPalette::Text));
    const QRectF axis(plot.left(), plot.bottom(), plot.width(), kAxis);
    p.drawText(axis, Qt::AlignLeft | Qt::AlignVCenter, axis_value(h.lo, labels_.unit));
    p.drawText(
        axis, Qt::AlignHCenter | Qt::AlignVCenter,
        QString::fromStdString(labels_.quantity) + QStringLiteral(", nominal ") + axis_value(h.nominal, labels_.unit));
    p.drawText(axis, Qt::AlignRight | Qt::AlignVCenter, axis_value(h.hi, labels_.unit));
}

}  // namespace ohmweave
