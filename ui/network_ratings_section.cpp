/*
 * Gathers a network's drive and its parts' ratings into the text map a search reads, and passes
 * the search's error back to the field it names. Edits in the two drive fields, in the embedded
 * RatingsFields and of the group's own check all leave through the one signal changed, so the
 * owner needs a single connection.
 */
#include "ui/network_ratings_section.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/ratings_fields.hpp"

namespace ohmweave {

NetworkRatingsSection::NetworkRatingsSection(QWidget* parent) : QGroupBox(QStringLiteral("Ratings"), parent)
{
    setObjectName(QStringLiteral("ratingsSection"));
    QWidget* body = folding_body(this);
    across_ = line(body, "across", "");
    through_ = line(body, "through", "");
    ratings_ = new RatingsFields(QString(), body);
    for (QLineEdit* e : {across_, through_}) {
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textChanged, this, &NetworkRatingsSection::changed);
    }
    connect(ratings_, &RatingsFields::changed, this, &NetworkRatingsSection::changed);
    // Folding or opening alters what texts returns even when no field was edited, so it counts as
    // a change too.
    connect(this, &QGroupBox::toggled, this, &NetworkRatingsSection::changed);

    auto* drive = new QHBoxLayout;
    drive->addWidget(new QLabel(QStringLiteral("Volts across"), body));
    drive->addWidget(across_);
    drive->addWidget(new QLabel(QStringLiteral("or amps through"), body));
    drive->addWidget(through_);
    drive->addStretch();
    auto* parts = new QHBoxLayout;
    parts->addWidget(ratings_);
    auto* form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    add_row(form, "Dri&ve", across_, drive);
    add_row(form, "P&arts", ratings_->first(), parts);
}

finder::FieldTexts NetworkRatingsSection::texts() const
{
    finder::FieldTexts t;
    // Unchecked, the map stays empty: whatever across_ or through_ still holds is not passed on.
    if (!isChecked()) return t;
    t[finder::Field::Across] = {across_->text().trimmed().toStdString()};
    t[finder::Field::Through] = {through_->text().trimmed().toStdString()};
    ratings_->add_texts(t);
    return t;
}

void NetworkRatingsSection::mark(const finder::FieldError* error) const
{
    auto fields = ratings_->fields();
    // The drive fields join the same list, so one mark_fields call settles the whole section for
    // one error.
    fields.insert(fields.end(), {{finder::Field::Across, across_}, {finder::Field::Through, through_}});
    mark_fields(fields, error);
}

std::vector<KeptInput> NetworkRatingsSection::kept() const
{
    // The group's own check too, as the divider's specification keeps it.
    std::vector<KeptInput> k = {
        {"ratings_open", const_cast<NetworkRatingsSection*>(this)}, {"across", across_}, {"through", through_}};
    const auto more = ratings_->kept();
    k.insert(k.end(), more.begin(), more.end());
    return k;
}

}  // namespace ohmweave
