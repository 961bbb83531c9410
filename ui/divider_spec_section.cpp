#include "ui/divider_spec_section.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ohmweave {
namespace {

QHBoxLayout* row_of(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    auto* row = new QHBoxLayout;
    for (const auto& [label, field] : fields) {
        if (label) row->addWidget(new QLabel(QString::fromUtf8(label), parent));
        row->addWidget(field);
    }
    row->addStretch();
    return row;
}

}  // namespace

DividerSpecSection::DividerSpecSection(QWidget* parent) : QGroupBox(QStringLiteral("Specification and ratings"), parent)
{
    vin_tolerance_ = line(this, "vinTolerance", "");
    vref_tolerance_ = line(this, "vrefTolerance", "");
    feedback_current_ = line(this, "feedbackCurrent", "");
    load_ = line(this, "load", "");
    vout_min_ = line(this, "voutMin", "");
    vout_max_ = line(this, "voutMax", "");
    rank_ = named(new QComboBox(this), "rank");
    rank_->addItems({QStringLiteral("error"), QStringLiteral("margin")});
    package_ = named(new QComboBox(this), "package");
    package_->addItems({QStringLiteral("none"), QStringLiteral("0402"), QStringLiteral("0603"), QStringLiteral("0805"),
                        QStringLiteral("1206"), QStringLiteral("2010"), QStringLiteral("2512")});
    max_power_ = line(this, "maxPower", "");
    max_volts_ = line(this, "maxVolts", "");
    derate_ = line(this, "derate", "");
    must_fit_ = named(new QCheckBox(QStringLiteral("Must fit"), this), "mustFit");
    for (QLineEdit* e : {vin_tolerance_, vref_tolerance_, feedback_current_, load_, vout_min_, vout_max_, max_power_,
                         max_volts_, derate_}) {
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textChanged, this, &DividerSpecSection::changed);
    }
    vin_tolerance_->setPlaceholderText(QStringLiteral("0 %"));
    vref_tolerance_->setPlaceholderText(QStringLiteral("0 %"));
    feedback_current_->setPlaceholderText(QStringLiteral("50nA"));
    load_->setPlaceholderText(QStringLiteral("none"));
    derate_->setPlaceholderText(QStringLiteral("100 %"));
    for (QComboBox* c : {rank_, package_})
        connect(c, &QComboBox::currentIndexChanged, this, &DividerSpecSection::changed);
    connect(must_fit_, &QCheckBox::toggled, this, &DividerSpecSection::changed);

    auto* form = new QFormLayout(this);
    add_row(form, "&Tolerances", vin_tolerance_,
            row_of(this, {{"Vin \xc2\xb1%", vin_tolerance_},
                          {"Vref \xc2\xb1%", vref_tolerance_},
                          {"Feedback current", feedback_current_},
                          {"Load", load_}}));
    add_row(form, "Vout &window", vout_min_,
            row_of(this, {{"from", vout_min_}, {"to", vout_max_}, {"Rank by", rank_}}));
    add_row(form, "P&arts", package_,
            row_of(this, {{nullptr, package_},
                          {"Max power", max_power_},
                          {"Max volts", max_volts_},
                          {"Derate %", derate_},
                          {nullptr, must_fit_}}));
}

std::vector<FormField> DividerSpecSection::fields() const
{
    using finder::Field;
    return {{Field::VinTolerance, vin_tolerance_},
            {Field::VrefTolerance, vref_tolerance_},
            {Field::FeedbackCurrent, feedback_current_},
            {Field::Load, load_},
            {Field::VoutMin, vout_min_},
            {Field::VoutMax, vout_max_},
            {Field::Rank, rank_},
            {Field::Package, package_},
            {Field::MaxPower, max_power_},
            {Field::MaxVolts, max_volts_},
            {Field::Derate, derate_},
            {Field::MustFit, must_fit_}};
}

finder::FieldTexts DividerSpecSection::texts() const
{
    using finder::Field;
    finder::FieldTexts t;
    const auto text = [&t](Field f, const QLineEdit* e) {
        if (e->isEnabled()) t[f] = {e->text().trimmed().toStdString()};
    };
    text(Field::VinTolerance, vin_tolerance_);
    text(Field::VrefTolerance, vref_tolerance_);
    text(Field::FeedbackCurrent, feedback_current_);
    text(Field::Load, load_);
    text(Field::VoutMin, vout_min_);
    text(Field::VoutMax, vout_max_);
    text(Field::MaxPower, max_power_);
    text(Field::MaxVolts, max_volts_);
    text(Field::Derate, derate_);
    if (rank_->currentIndex() == 1) t[Field::Rank] = {"margin"};
    if (package_->currentIndex() > 0) t[Field::Package] = {package_->currentText().toStdString()};
    if (must_fit_->isChecked()) t[Field::MustFit] = {"true"};
    return t;
}

void DividerSpecSection::enable_for(bool vin, bool vref) const
{
    vin_tolerance_->setEnabled(vin);
    vref_tolerance_->setEnabled(vref);
    feedback_current_->setEnabled(vref);
    for (QWidget* w : std::initializer_list<QWidget*>{vout_min_, vout_max_, rank_, package_, max_power_, max_volts_,
                                                      derate_, must_fit_})
        w->setEnabled(vin || vref);
}

void DividerSpecSection::mark(const finder::FieldError* error) const
{
    mark_fields(fields(), error);
}

std::vector<KeptInput> DividerSpecSection::kept() const
{
    return {{"vin_tolerance", vin_tolerance_},
            {"vref_tolerance", vref_tolerance_},
            {"feedback_current", feedback_current_},
            {"load", load_},
            {"vout_min", vout_min_},
            {"vout_max", vout_max_},
            {"rank", rank_},
            {"package", package_},
            {"max_power", max_power_},
            {"max_volts", max_volts_},
            {"derate", derate_}};
}

}  // namespace ohmweave
