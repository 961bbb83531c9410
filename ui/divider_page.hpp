#pragma once
// The Divider tab: voltage dividers R1 over R2 for a wanted ratio, given as
// the ratio itself, as Vin and Vout, as Vref and Vout, or as an amplifier's
// gain; the total R1 + R2 near a wish and within a window; a specification
// and the parts' ratings.

#include <functional>
#include <vector>

#include "finder_view/finder_rows.hpp"
#include "ui/finder_page.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace ohmweave {

class CandidateFields;
class DividerSpecSection;
class HistogramWidget;
class YieldSection;

class DividerPage : public FinderPage {
    Q_OBJECT
public:
    // `ask_stock`: the file dialog for a stock file; an empty answer is a cancel.
    DividerPage(std::function<QString()> ask_stock, QWidget* parent);

    QWidget* first_field() const override;
    RowsTable* rows_table() const override { return table_; }

private:
    void search() override;
    // Opens the fields of the chosen way of giving the ratio, closes the others.
    void enable_wanted() const;
    // Keys of its own and those of the candidate fields.
    std::vector<KeptInput> kept() const override;

    QComboBox* way_;  // Ratio, Vin/Vout, Vref/Vout, Gain, Inverting gain
    QLineEdit* ratio_;
    QLineEdit* vin_;
    QLineEdit* vout_;
    QLineEdit* vref_;
    QLineEdit* gain_;  // for both gains
    QLineEdit* total_;
    QLineEdit* min_total_;
    QLineEdit* max_total_;
    QSpinBox* parts_per_leg_;
    CandidateFields* candidates_;
    DividerSpecSection* spec_;
    YieldSection* yield_;
    HistogramWidget* histogram_;
    QLabel* summary_;
    RowsTable* table_;
    finder::DividerViewer viewer_;
};

}  // namespace ohmweave
