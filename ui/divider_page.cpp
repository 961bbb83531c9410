/*
 * Lays out the divider inputs and turns each change of them into a new search. A change calls
 * schedule(), and search() later gathers the raw texts of the page and its sections into one
 * DividerForm, which viewer_ answers with either a view to show or the one field it refuses. That
 * answer goes to every section, so a search both sets and clears marks. enable_wanted() keeps the
 * open fields in step with way_ and has to run before the search that follows a change of way_,
 * because the specification section leaves closed fields out of what it hands over.
 */
#include "ui/divider_page.hpp"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/candidate_fields.hpp"
#include "ui/divider_spec_section.hpp"
#include "ui/histogram_widget.hpp"
#include "ui/rows_table.hpp"
#include "ui/yield_section.hpp"

namespace ohmweave {
namespace {

// Label, field, label, field … in one row.
QHBoxLayout* labelled_row(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    // The row has no parent here; the layout it is added to takes it over. A null label adds the
    // field alone, as for way_, which its form row already labels.
    auto* row = new QHBoxLayout;
    for (const auto& [label, field] : fields) {
        if (label) row->addWidget(new QLabel(QString::fromUtf8(label), parent));
        row->addWidget(field);
    }
    return row;
}

}  // namespace

DividerPage::DividerPage(std::function<QString()> ask_stock, QWidget* parent) : FinderPage("dividerMessage", parent)
{
    way_ = named(new QComboBox(this), "way");
    way_->addItems({QStringLiteral("Ratio"), QStringLiteral("Vin / Vout"), QStringLiteral("Vref / Vout"),
                    QStringLiteral("Gain"), QStringLiteral("Inverting gain")});
    // These texts are real starting values, not placeholders: a fresh page asks for the ratio 0.5
    // with a total near 10k, between 1k and 1M.
    gain_ = line(this, "gain", "2");
    ratio_ = line(this, "ratio", "0.5");
    vin_ = line(this, "vin", "12V");
    vref_ = line(this, "vref", "0.8V");
    vout_ = line(this, "vout", "3V3");
    total_ = line(this, "total", "10k");
    min_total_ = line(this, "minTotal", "1k");
    max_total_ = line(this, "maxTotal", "1M");
    parts_per_leg_ = named(new QSpinBox(this), "partsPerLeg");
    // A new spin box holds 0, so the lower bound lifts it to 1 at once.
    parts_per_leg_->setRange(1, finder::kMaxPartsPerLeg);
    auto* wanted = labelled_row(
        this, {{nullptr, way_}, {"ratio", ratio_}, {"Vin", vin_}, {"Vref", vref_}, {"Vout", vout_}, {"gain", gain_}});
    auto* totals = labelled_row(this, {{"near", total_}, {"within", min_total_}, {"to", max_total_}});
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("Parts per leg"), this));
    totals->addWidget(parts_per_leg_);
    totals->addStretch();
    auto* form = new QFormLayout;
    add_row(form, "&Wanted", way_, wanted);
    add_row(form, "T&otal R1 + R2", total_, totals);
    candidates_ = new CandidateFields(QStringLiteral("divider"), std::move(ask_stock), message(), this);
    spec_ = new DividerSpecSection(this);
    summary_ = named(new QLabel(this), "dividerSummary");
    summary_->setTextFormat(Qt::PlainText);  // a stock file's name or labels may hold "<"
    yield_ = new YieldSection(QStringLiteral("divider"), this);
    table_ = new RowsTable("dividerTable", message(), this);
    histogram_ = new HistogramWidget("dividerHistogram", message(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Folded, the requirements section sits beside the candidates and costs the tab
    // no height, so that a small window still takes an open yield group;
    // opened, it goes below them at the full width its rows need.
    auto* beside = new QBoxLayout(QBoxLayout::LeftToRight);
    beside->addWidget(candidates_, 1);
    beside->addWidget(spec_, 0, Qt::AlignTop);
    layout->addLayout(beside);
    layout->addWidget(yield_);
    layout->addWidget(message());
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addWidget(histogram_);
    histogram_->follow(table_);
    // Called once spec_ exists, because it reaches into it. The first item of way_ is current by
    // now, so of the fields for the wanted ratio just ratio_ starts open.
    enable_wanted();

    // Connected last, so that filling the widgets above schedules no search.
    for (QLineEdit* e : {ratio_, vin_, vref_, vout_, gain_, total_, min_total_, max_total_})
        connect(e, &QLineEdit::textChanged, this, &DividerPage::schedule);
    connect(parts_per_leg_, &QSpinBox::valueChanged, this, &DividerPage::schedule);
    connect(candidates_, &CandidateFields::changed, this, &DividerPage::schedule);
    connect(spec_, &DividerSpecSection::changed, this, &DividerPage::schedule);
    connect(spec_, &QGroupBox::toggled, this,
            [beside](bool open) { beside->setDirection(open ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight); });
    connect(yield_, &YieldSection::changed, this, &DividerPage::schedule);
    // The fields of the chosen way open at once, not after the pause, so typing can follow.
    connect(way_, &QComboBox::currentIndexChanged, this, [this] {
        guard([this] { enable_wanted(); });
        schedule();
    });
}

QWidget* DividerPage::first_field() const
{
    return way_;
}

void DividerPage::enable_wanted() const
{
    using Way = finder::DividerForm::Way;
    // The index is cast straight to Way, so the items of way_ must stand in the enum's order. An
    // index of -1, nothing chosen, counts as 0.
    const auto w = Way(std::max(0, way_->currentIndex()));
    ratio_->setEnabled(w == Way::Ratio);
    vin_->setEnabled(w == Way::VinVout);
    vref_->setEnabled(w == Way::VrefVout);
    vout_->setEnabled(w == Way::VinVout || w == Way::VrefVout);
    gain_->setEnabled(w == Way::Gain || w == Way::InvertingGain);
    // Ratio and both gains pass false twice, which closes the section's tolerances, feedback
    // current, Vout window, rank and ratings.
    spec_->enable_for(w == Way::VinVout, w == Way::VrefVout);
}

void DividerPage::search()
{
    finder::DividerForm f;
    f.way = finder::DividerForm::Way(std::max(0, way_->currentIndex()));
    // The page's own texts go over as typed, those of closed fields too; f.way goes with them to
    // tell which way was chosen.
    f.ratio = ratio_->text().toStdString();
    f.vin = vin_->text().toStdString();
    f.vout = vout_->text().toStdString();
    f.vref = vref_->text().toStdString();
    f.gain = gain_->text().toStdString();
    // Holds no entries while the section is folded, so texts left in it then have no part in the
    // search.
    f.more = spec_->texts();
    f.candidates = candidates_->form();
    f.yield = yield_->form();
    f.parts_per_leg = parts_per_leg_->value();
    f.total = total_->text().toStdString();
    f.min_total = min_total_->text().toStdString();
    f.max_total = max_total_->text().toStdString();
    auto answer = viewer_.view(f);
    // Null when the answer holds a view. The marking below runs in that case too, since a null
    // error is what clears the mark of an earlier search.
    const auto* error = std::get_if<finder::FieldError>(&answer);
    using finder::Field;
    candidates_->mark(error);
    spec_->mark(error);
    yield_->mark(error);
    // gain_ serves two fields and is paired with the one the chosen way uses: with Inverting gain
    // chosen, an error for Field::InvertingGain has to find it.
    show_mark({{Field::Ratio, ratio_},
               {Field::Vin, vin_},
               {Field::Vout, vout_},
               {Field::Vref, vref_},
               {f.way == finder::DividerForm::Way::InvertingGain ? Field::InvertingGain : Field::Gain, gain_},
               {Field::Total, total_},
               {Field::MinTotal, min_total_},
               {Field::MaxTotal, max_total_}},
              error);
    // A refused input empties the results, so that rows of an earlier search do not stay beside
    // inputs they do not answer.
    if (error) {
        summary_->clear();
        table_->set_table({});
        histogram_->set_rows({});
        return;
    }
    auto& v = std::get<finder::DividerView>(answer);
    summary_->setText(with_lines(to_qt(v.summary), v.stock));
    // The answer is local and ends with this call, so the table and the yield rows are moved out
    // of it rather than copied.
    table_->set_table(std::move(v.table));
    histogram_->set_rows(std::move(v.yield));
}

std::vector<KeptInput> DividerPage::kept() const
{
    // All groups share one flat list of settings keys. A key used twice would let the later widget
    // overwrite the earlier one's saved value.
    auto kept = candidates_->kept();
    const auto spec = spec_->kept();
    kept.insert(kept.end(), spec.begin(), spec.end());
    const auto yield = yield_->kept();
    kept.insert(kept.end(), yield.begin(), yield.end());
    // way_ is saved as an index, so moving its items would change what a saved setting means.
    // Restoring a different index sends currentIndexChanged, which opens the fields that go with
    // it.
    kept.insert(kept.end(), {{"way", way_},
                             {"ratio", ratio_},
                             {"vin", vin_},
                             {"vout", vout_},
                             {"vref", vref_},
                             {"gain", gain_},
                             {"total", total_},
                             {"min_total", min_total_},
                             {"max_total", max_total_},
                             {"parts_per_leg", parts_per_leg_}});
    return kept;
}

}  // namespace ohmweave
