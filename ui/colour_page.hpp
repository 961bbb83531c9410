#pragma once
// The Colour code tab, both ways: a typed value's bands, letter code and
// EIA-96 code; and the value of bands picked from swatches.

#include <vector>

#include "ui/finder_page.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ohmweave {

class BandsView;

class ColourPage : public FinderPage {
    Q_OBJECT
public:
    explicit ColourPage(QWidget* parent);

    QWidget* first_field() const override;

private:
    void search() override;
    // Keys value, series, bands.
    std::vector<KeptInput> kept() const override;
    // Gives each picker the colours its place may take, keeping the picked one where it may stay.
    void fill_band_pickers();
    void update_colour_code();
    void update_bands();

    QLineEdit* value_;
    QComboBox* series_;
    BandsView* bands_;
    QLabel* code_;
    QComboBox* band_count_;  // "4 bands", "5 bands"
    std::vector<QComboBox*> band_pickers_;
    BandsView* picked_bands_;
    QLabel* bands_value_;
};

}  // namespace ohmweave
