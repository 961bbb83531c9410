#pragma once
// The Networks tab: the best networks of up to four parts for a target
// resistance, the best of each part count above the table of results; with a
// drive, each part's watts and volts and whether the row's parts fit.

#include <functional>
#include <vector>

#include "finder_view/finder_rows.hpp"
#include "ui/finder_page.hpp"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace ohmweave {

class CandidateFields;
class HistogramWidget;
class NetworkRatingsSection;
class YieldSection;

class NetworksPage : public FinderPage {
    Q_OBJECT
public:
    // `ask_stock`: the file dialog for a stock file; an empty answer is a cancel.
    NetworksPage(std::function<QString()> ask_stock, QWidget* parent);

    QWidget* first_field() const override;
    RowsTable* rows_table() const override { return table_; }

private:
    void search() override;
    // Keys of its own and those of the candidate fields.
    std::vector<KeptInput> kept() const override;

    QLineEdit* target_;
    QSpinBox* parts_;
    QSpinBox* top_;
    CandidateFields* candidates_;
    NetworkRatingsSection* ratings_;
    YieldSection* yield_;
    HistogramWidget* histogram_;
    QLabel* best_;
    RowsTable* table_;
    finder::NetworkViewer viewer_;
};

}  // namespace ohmweave
