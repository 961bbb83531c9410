/*
 * Runs two separate conversions on one page: a typed value into its markings, and picked colour
 * bands into a value. Changes to the value or the series go through schedule(), while the pickers
 * call update_bands() straight from their signals; search() refreshes both halves. The band count
 * decides what each picker offers, so fill_band_pickers() has to run before update_bands() reads
 * them. Each conversion shows either its answer or the reason there is none.
 */
#include "ui/colour_page.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/finder_paint.hpp"

namespace ohmweave {

ColourPage::ColourPage(QWidget* parent) : FinderPage("colourMessage", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* typed = new QFormLayout;
    value_ = line(this, "colourValue", "4k7");
    series_ = series_box(this, "colourSeries");
    auto* value_row = new QHBoxLayout;
    value_row->addWidget(value_);
    value_row->addWidget(series_);
    add_row(typed, "&Value", value_, value_row);
    bands_ = named(new BandsView(this), "colourBands");
    bands_->setMinimumSize(260, 40);
    code_ = named(new QLabel(this), "colourCode");
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    typed->addRow(QStringLiteral("Bands"), bands_);
    typed->addRow(QString(), code_);
    typed->addRow(QString(), message());
    layout->addLayout(typed);

    auto* picked = new QFormLayout;
    band_count_ = named(new QComboBox(this), "bandCount");
    band_count_->addItems({QStringLiteral("4 bands"), QStringLiteral("5 bands")});
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(band_count_);
    // All five pickers are made once and stay; with 4 bands the fifth is only hidden. A picker's
    // index in band_pickers_ is the place of its band.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("band%1").arg(i + 1));
        band_pickers_.push_back(box);
        pickers->addWidget(box);
        // Connected while the box is still empty, which is why fill_band_pickers() blocks its
        // signals when it fills it.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { guard([this] { update_bands(); }); });
    }
    pickers->addStretch();
    add_row(picked, "&From bands", band_count_, pickers);
    picked_bands_ = named(new BandsView(this), "pickedBands");
    picked_bands_->setMinimumSize(260, 40);
    bands_value_ = named(new QLabel(this), "bandsValue");
    bands_value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    picked->addRow(QString(), picked_bands_);
    picked->addRow(QString(), bands_value_);
    layout->addLayout(picked);
    layout->addStretch();
    // Needs the band count and all five pickers in place.
    fill_band_pickers();

    connect(value_, &QLineEdit::textChanged, this, &ColourPage::schedule);
    connect(series_, &QComboBox::currentIndexChanged, this, &ColourPage::schedule);
    // The pickers are refilled first, because a change of count changes what the third and later
    // places mean, and update_bands() reads their new texts.
    connect(band_count_, &QComboBox::currentIndexChanged, this, [this] {
        guard([this] {
            fill_band_pickers();
            update_bands();
        });
    });
}

QWidget* ColourPage::first_field() const
{
    return value_;
}

std::vector<KeptInput> ColourPage::kept() const
{
    // Only the number of bands is kept, not the colours picked.
    return {{"value", value_}, {"series", series_}, {"bands", band_count_}};
}

void ColourPage::search()
{
    update_colour_code();
    update_bands();
}

void ColourPage::fill_band_pickers()
{
    // 4 bands are two digits, multiplier and tolerance; 5 bands have three digits. So the
    // multiplier is at index 2 or 3 and the tolerance right after it.
    const int digits = band_count_->currentIndex() == 1 ? 3 : 2;
    for (int i = 0; i < 5; ++i) {
        QComboBox* box = band_pickers_[std::size_t(i)];
        const std::vector<std::string>* names = i < digits    ? &finder::digit_colours()
                                                : i == digits ? &finder::multiplier_colours()
                                                              : &finder::tolerance_colour_names();
        // Clearing and refilling change the current index several times, and each change would
        // otherwise run update_bands() on half-filled pickers.
        const QSignalBlocker blocker(box);
        // Must be read before clear() empties the box.
        const QString kept = box->currentText();
        box->clear();
        for (const auto& n : *names) {
            QPixmap swatch(14, 14);
            swatch.fill(colour_of(n));
            box->addItem(QIcon(swatch), to_qt(n));
        }
        const int at = box->findText(kept);
        // Unset pickers start at brown black red gold (1 kΩ ±5 %).
        const int start = i == digits ? 5 : i == digits + 1 ? 1 : 0;
        // findText() gives -1 when the old colour has no use in this place, and then the start
        // index applies. With 4 bands those are 0, 0, 5 and 1, positions that depend on the order
        // of the finder's lists.
        box->setCurrentIndex(at >= 0 ? at : start);
        box->setVisible(i < digits + 2);
    }
    if (band_pickers_[0]->currentIndex() == 0) {
        // A first band of black is no value; start at brown.
        const QSignalBlocker blocker(band_pickers_[0]);
        // This applies on every refill, not just the first, and stays silent like the fill itself;
        // the caller reads the pickers afterwards.
        band_pickers_[0]->setCurrentIndex(1);
    }
}

void ColourPage::update_colour_code()
{
    // A series name the finder doesn't know falls back to E24.
    const auto s = finder::series_from_name(series_->currentText().toStdString()).value_or(finder::Series::E24);
    auto answer = finder::value_marking(value_->text().toStdString(), s, std::string());
    const auto* error = std::get_if<finder::FieldError>(&answer);
    show_mark({{finder::Field::Value, value_}}, error);
    if (error) {
        // Empties the old answer, so that it can't be taken for that of the refused text.
        bands_->set_part(std::nullopt);
        code_->clear();
        return;
    }
    const auto& m = std::get<finder::ValueMarking>(answer);
    bands_->set_part(m.mark);
    QString bands;
    for (const auto& b : m.mark.bands) bands += (bands.isEmpty() ? "" : " ") + to_qt(b);
    // The EIA-96 code is optional and shows as a dash when there is none; an empty list of bands
    // is put into words.
    code_->setText(to_qt(m.mark.text) + QStringLiteral("   letter code ") + to_qt(m.mark.rkm) +
                   QStringLiteral("   EIA-96 ") + (m.mark.eia96 ? to_qt(*m.mark.eia96) : QStringLiteral("\u2014")) +
                   QStringLiteral("\n") + (bands.isEmpty() ? QStringLiteral("no colour code") : bands) +
                   QStringLiteral("\n") + to_qt(m.standard));
}

void ColourPage::update_bands()
{
    const int count = band_count_->currentIndex() == 1 ? 5 : 4;
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) names.push_back(band_pickers_[std::size_t(i)]->currentText().toStdString());
    const auto reading = finder::read_bands(names);
    finder::PartMark shown;
    // Only the bands are filled in, since the view has to draw them even when they don't make a
    // value.
    shown.bands = names;
    picked_bands_->set_part(shown);
    // Without a reading, the text says why these bands were refused.
    bands_value_->setText(reading ? to_qt(reading->text) + QStringLiteral("\n") + to_qt(reading->standard)
                                  : to_qt(finder::bands_refusal(names)));
}

}  // namespace ohmweave
