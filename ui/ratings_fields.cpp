/*
 * Holds the limits for each part as one row of widgets and gives them out in three forms: texts
 * for a search, field and widget pairs for marking errors, and keyed widgets for keeping the
 * input. Only add_texts looks at the enabled state, so a disabled field drops out of the search
 * but stays in the other two lists.
 */
#include "ui/ratings_fields.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ohmweave {

RatingsFields::RatingsFields(const QString& prefix, QWidget* parent) : QWidget(parent)
{
    // Returns the widget under its own type, so it can be made, named and stored in one
    // expression.
    const auto field = [&](auto* widget, const char* name) {
        widget->setObjectName(field_name(prefix, QString::fromLatin1(name)));
        return widget;
    };
    const auto edit = [&](const char* name, const char* placeholder) {
        auto* e = field(new QLineEdit(this), name);
        e->setPlaceholderText(QString::fromUtf8(placeholder));
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textChanged, this, &RatingsFields::changed);
        return e;
    };
    package_ = field(new QComboBox(this), "package");
    // "none" must stay first, as add_texts takes index 0 for no package.
    package_->addItems({QStringLiteral("none"), QStringLiteral("0402"), QStringLiteral("0603"), QStringLiteral("0805"),
                        QStringLiteral("1206"), QStringLiteral("2010"), QStringLiteral("2512")});
    max_power_ = edit("maxPower", "");
    max_volts_ = edit("maxVolts", "");
    derate_ = edit("derate", "100 %");
    must_fit_ = field(new QCheckBox(QStringLiteral("Must fit"), this), "mustFit");
    // Connected after addItems, which itself moves the index from -1 to 0.
    connect(package_, &QComboBox::currentIndexChanged, this, &RatingsFields::changed);
    connect(must_fit_, &QCheckBox::toggled, this, &RatingsFields::changed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(package_);
    for (const auto& [label, e] :
         {std::pair{"Max power", max_power_}, {"Max volts", max_volts_}, {"Derate %", derate_}}) {
        row->addWidget(new QLabel(QString::fromUtf8(label), this));
        row->addWidget(e);
    }
    row->addWidget(must_fit_);
    row->addStretch();
}

QWidget* RatingsFields::first() const
{
    return package_;
}

void RatingsFields::add_texts(finder::FieldTexts& texts) const
{
    using finder::Field;
    // A blank but enabled field still gets an entry, holding an empty string; " 50 " is entered as
    // "50".
    for (const auto& [field, e] :
         {std::pair{Field::MaxPower, max_power_}, {Field::MaxVolts, max_volts_}, {Field::Derate, derate_}})
        if (e->isEnabled()) texts[field] = {e->text().trimmed().toStdString()};
    if (package_->isEnabled() && package_->currentIndex() > 0)
        texts[Field::Package] = {package_->currentText().toStdString()};
    // Unchecked, the key is left out; it is not entered as "false".
    if (must_fit_->isEnabled() && must_fit_->isChecked()) texts[Field::MustFit] = {"true"};
}

std::vector<FormField> RatingsFields::fields() const
{
    using finder::Field;
    // A fresh list, so the caller may append to it, as NetworkRatingsSection::mark does.
    return {{Field::Package, package_},
            {Field::MaxPower, max_power_},
            {Field::MaxVolts, max_volts_},
            {Field::Derate, derate_},
            {Field::MustFit, must_fit_}};
}

std::vector<KeptInput> RatingsFields::kept() const
{
    // Unlike the object names, these keys carry no prefix: two instances give the same five.
    return {{"package", package_},
            {"max_power", max_power_},
            {"max_volts", max_volts_},
            {"derate", derate_},
            {"must_fit", must_fit_}};
}

}  // namespace ohmweave
