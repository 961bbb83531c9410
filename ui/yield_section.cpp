/*
 * Builds a checkable group of sampling and drift inputs and hands their contents on in three ways.
 * The constructor creates the widgets, lays them out in two rows and wires their edits to one
 * changed() signal. After that the widgets themselves hold all the state: form() reads them afresh
 * on each call, mark() pairs them with the fields an error can name, and kept() pairs them with
 * keys for saving and restoring. An input added here therefore needs an entry in all three,
 * besides its signal connection.
 */
#include "ui/yield_section.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ohmweave {

YieldSection::YieldSection(const QString& prefix, QWidget* parent)
    : QGroupBox(QStringLiteral("Yield and drift"), parent)
{
    setObjectName(field_name(prefix, QStringLiteral("yieldSection")));
    QWidget* body = folding_body(this);
    // The inputs are children of the body, not of the group itself, so they belong to the part
    // that folds.
    const auto edit = [&](const char* name, const char* text, const char* placeholder) {
        auto* e = new QLineEdit(QString::fromUtf8(text), body);
        e->setObjectName(field_name(prefix, QString::fromLatin1(name)));
        e->setPlaceholderText(QString::fromUtf8(placeholder));
        return e;
    };
    samples_ = edit("samples", "", "off");
    spec_ = edit("spec", "", "tolerance");
    distribution_ = new QComboBox(body);
    distribution_->setObjectName(field_name(prefix, QStringLiteral("distribution")));
    distribution_->addItems({QStringLiteral("uniform"), QStringLiteral("normal")});
    seed_ = edit("seed", "1", "");
    rank_ = new QCheckBox(QStringLiteral("Rank by yield"), body);
    rank_->setObjectName(field_name(prefix, QStringLiteral("rankByYield")));
    tcr_ = edit("tcr", "", "off");
    temp_ = edit("temp", "-40..85", "");
    matched_ = new QCheckBox(QStringLiteral("Matched (one array)"), body);
    matched_->setObjectName(field_name(prefix, QStringLiteral("matched")));

    auto* sampling = new QHBoxLayout;
    sampling->addWidget(samples_);
    // The label is UTF-8 bytes (\xc2\xb1 is the plus-minus sign), hence fromUtf8 below.
    for (auto [label, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Spec \xc2\xb1%", spec_}, {"Distribution", distribution_}, {"Seed", seed_}}) {
        sampling->addWidget(new QLabel(QString::fromUtf8(label), body));
        sampling->addWidget(w);
    }
    sampling->addWidget(rank_);
    auto* drift = new QHBoxLayout;
    drift->addWidget(tcr_);
    drift->addWidget(new QLabel(QStringLiteral("Temperature \u00b0C"), body));
    drift->addWidget(temp_);
    drift->addWidget(matched_);
    drift->addStretch();
    auto* form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    add_row(form, "Sa&mples", samples_, sampling);
    add_row(form, "T&CR ppm/K", tcr_, drift);
    // Folding or unfolding counts as a change because form() gives different answers for the two
    // states. The connections come after the starting texts and items are set, so construction
    // emits no changed().
    connect(this, &QGroupBox::toggled, this, &YieldSection::changed);

    for (QLineEdit* e : {samples_, spec_, seed_, tcr_, temp_})
        connect(e, &QLineEdit::textChanged, this, &YieldSection::changed);
    connect(distribution_, &QComboBox::currentIndexChanged, this, &YieldSection::changed);
    for (QCheckBox* c : {rank_, matched_}) connect(c, &QCheckBox::toggled, this, &YieldSection::changed);
}

finder::YieldForm YieldSection::form() const
{
    finder::YieldForm f;
    // Folded, the group yields a default form whatever its inputs hold; their texts stay and count
    // again once it is opened.
    if (!isChecked()) return f;
    // Trimming makes a field of blanks the same as an empty one, so "  " here asks for no samples.
    f.samples = samples_->text().trimmed().toStdString();
    f.spec = spec_->text().trimmed().toStdString();
    f.distribution = distribution_->currentText().toStdString();
    f.seed = seed_->text().toStdString();
    f.rank_by_yield = rank_->isChecked();
    f.tcr = tcr_->text().trimmed().toStdString();
    f.temp = temp_->text().toStdString();
    f.matched = matched_->isChecked();
    return f;
}

void YieldSection::mark(const finder::FieldError* error) const
{
    using finder::Field;
    // An error about Field::Yield has the samples input as its widget, since the group has no
    // separate one for it.
    mark_fields({{Field::Yield, samples_},
                 {Field::Spec, spec_},
                 {Field::Distribution, distribution_},
                 {Field::Seed, seed_},
                 {Field::Rank, rank_},
                 {Field::Tcr, tcr_},
                 {Field::Temp, temp_},
                 {Field::Matched, matched_}},
                error);
}

std::vector<KeptInput> YieldSection::kept() const
{
    // The group's own check too: a tab that was opened opens again. Saving
    // and restoring are the only uses, and restoring is not const.
    auto* self = const_cast<YieldSection*>(this);
    return {{"yield_open", self}, {"samples", samples_},    {"spec", spec_}, {"distribution", distribution_},
            {"seed", seed_},      {"rank_by_yield", rank_}, {"tcr", tcr_},   {"temp", temp_},
            {"matched", matched_}};
}

}  // namespace ohmweave
