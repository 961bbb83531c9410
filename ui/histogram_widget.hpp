#pragma once
// The histogram of the selected row's samples: bars (inside the
// required limits in blue, outside in red), the limits as dashed
// lines, the nominal value as a solid one, and the title with the yield.
// Hidden when nothing was sampled; empty (a hint only) when no row is selected.
//
// It keeps the sampled rows of the last search and follows a table's
// current row: a new search shows its first row, as --plot does.

#include <optional>

#include <QWidget>

#include "finder/histogram.hpp"
#include "finder/histogram_svg.hpp"
#include "finder_view/yield_rows.hpp"

class QLabel;
class QTableView;

namespace ohmweave {

class HistogramWidget : public QWidget {
    Q_OBJECT
public:
    // `message`: the page's message line, where a failure to sample is shown.
    HistogramWidget(const char* name, QLabel* message, QWidget* parent);

    // Shows the histogram of `table`'s current row from now on.
    void follow(QTableView* table);
    // The rows of a new search (none: nothing sampled); shows the first.
    void set_rows(finder::YieldRows rows);
    // Samples the row again and shows it; a row out of range clears.
    void show_row(int row);
    const std::optional<finder::Histogram>& histogram() const { return histogram_; }
    const finder::HistogramLabels& labels() const { return labels_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* message_;
    finder::YieldRows rows_;
    std::optional<finder::Histogram> histogram_;
    finder::HistogramLabels labels_;
};

}  // namespace ohmweave
