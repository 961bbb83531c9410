/*
 * Builds the folding group of specification fields and reads them into field texts for the page's
 * search. An edit, a new rank, a change in the ratings or a fold sends changed(); the page's
 * search then calls texts() and hands its error, or null, to mark(). enable_for() decides which
 * fields are open and texts() leaves closed ones out, so after a change of way it must run before
 * texts(). The ratings are a widget of their own, whose fields, texts and kept inputs are joined
 * to those here.
 */
#include "ui/divider_spec_section.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/ratings_fields.hpp"

namespace ohmweave {
namespace {

const QString kPrefix = QStringLiteral("divider");

QHBoxLayout* row_of(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    auto* row = new QHBoxLayout;
    for (const auto& [label, field] : fields) {
        // Labels are read as UTF-8 because the ± sign in some of them is written as its UTF-8
        // bytes.
        if (label) row->addWidget(new QLabel(QString::fromUtf8(label), parent));
        row->addWidget(field);
    }
    // The stretch takes the spare width, so the fields stay together at the left.
    row->addStretch();
    return row;
}

}  // namespace

DividerSpecSection::DividerSpecSection(QWidget* parent) : QGroupBox(QStringLiteral("Specification and ratings"), parent)
{
    setObjectName(field_name(kPrefix, QStringLiteral("specSection")));
    // The fields are made as children of body, so folding hides and disables them together.
    QWidget* body = folding_body(this);
    const auto edit = [&](const char* name, const char* placeholder) {
        auto* e = new QLineEdit(body);
        e->setObjectName(field_name(kPrefix, QString::fromLatin1(name)));
        e->setPlaceholderText(QString::fromUtf8(placeholder));
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textChanged, this, &DividerSpecSection::changed);
        return e;
    };
    // The second text is a placeholder only: the field starts empty, and an untouched feedback
    // current hands over an empty text, not 50nA.
    vin_tolerance_ = edit("vinTolerance", "0 %");
    vref_tolerance_ = edit("vrefTolerance", "0 %");
    feedback_current_ = edit("feedbackCurrent", "50nA");
    load_ = edit("load", "none");
    vout_min_ = edit("voutMin", "");
    vout_max_ = edit("voutMax", "");
    rank_ = new QComboBox(body);
    rank_->setObjectName(field_name(kPrefix, QStringLiteral("rank")));
    // Filled before the connect below, so this sends no changed(). texts() relies on margin being
    // item 1.
    rank_->addItems({QStringLiteral("error"), QStringLiteral("margin")});
    ratings_ = new RatingsFields(kPrefix, body);
    connect(rank_, &QComboBox::currentIndexChanged, this, &DividerSpecSection::changed);
    connect(ratings_, &RatingsFields::changed, this, &DividerSpecSection::changed);
    // Folding switches texts() between the open fields and nothing, so it counts as a change of
    // the inputs.
    connect(this, &QGroupBox::toggled, this, &DividerSpecSection::changed);

    auto* form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    add_row(form, "&Tolerances", vin_tolerance_,
            row_of(body, {{"Vin \xc2\xb1%", vin_tolerance_},
                          {"Vref \xc2\xb1%", vref_tolerance_},
                          {"Feedback current", feedback_current_},
                          {"Load", load_}}));
    add_row(form, "&Vout window", vout_min_,
            row_of(body, {{"from", vout_min_}, {"to", vout_max_}, {"Rank by", rank_}}));
    add_row(form, "P&arts", ratings_->first(), row_of(body, {{nullptr, ratings_}}));
}

std::vector<FormField> DividerSpecSection::fields() const
{
    using finder::Field;
    // mark() works from this list, so a field left out of it would show no error.
    std::vector<FormField> f = {{Field::VinTolerance, vin_tolerance_},
                                {Field::VrefTolerance, vref_tolerance_},
                                {Field::FeedbackCurrent, feedback_current_},
                                {Field::Load, load_},
                                {Field::VoutMin, vout_min_},
                                {Field::VoutMax, vout_max_},
                                {Field::Rank, rank_}};
    const auto more = ratings_->fields();
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

finder::FieldTexts DividerSpecSection::texts() const
{
    using finder::Field;
    finder::FieldTexts t;
    if (!isChecked()) return t;
    // A closed field gets no entry, while an open empty one gets an empty text. With Vref / Vout
    // chosen, a feedback current typed as " 20nA " goes over as "20nA", and a tolerance left in
    // the Vin field stays out.
    for (const auto& [field, e] : {std::pair{Field::VinTolerance, vin_tolerance_},
                                   {Field::VrefTolerance, vref_tolerance_},
                                   {Field::FeedbackCurrent, feedback_current_},
                                   {Field::Load, load_},
                                   {Field::VoutMin, vout_min_},
                                   {Field::VoutMax, vout_max_}})
        if (e->isEnabled()) t[field] = {e->text().trimmed().toStdString()};
    // Rank is sent just for margin; for error, item 0, the entry is left out.
    if (rank_->isEnabled() && rank_->currentIndex() == 1) t[Field::Rank] = {"margin"};
    ratings_->add_texts(t);
    return t;
}

void DividerSpecSection::enable_for(bool vin, bool vref) const
{
    // Closing a field keeps its text, which counts again once the field is reopened. While the
    // group is folded, Qt only notes the state and applies it when the group opens.
    vin_tolerance_->setEnabled(vin);
    vref_tolerance_->setEnabled(vref);
    feedback_current_->setEnabled(vref);
    // The list's type is spelled out because the pointers are of different types. These inputs go
    // with a Vout, which just these two ways ask for.
    for (QWidget* w : std::initializer_list<QWidget*>{vout_min_, vout_max_, rank_, ratings_})
        w->setEnabled(vin || vref);
}

void DividerSpecSection::mark(const finder::FieldError* error) const
{
    mark_fields(fields(), error);
}

// The fields are listed whether the group is open or folded, so texts in a folded section also
// last until the next run.
std::vector<KeptInput> DividerSpecSection::kept() const
{
    // The group's own check too: a section that was opened opens again.
    // Saving and restoring are the only uses, and restoring is not const.
    std::vector<KeptInput> k = {{"spec_open", const_cast<DividerSpecSection*>(this)},
                                {"vin_tolerance", vin_tolerance_},
                                {"vref_tolerance", vref_tolerance_},
                                {"feedback_current", feedback_current_},
                                {"load", load_},
                                {"vout_min", vout_min_},
                                {"vout_max", vout_max_},
                                {"rank", rank_}};
    const auto more = ratings_->kept();
    k.insert(k.end(), more.begin(), more.end());
    return k;
}

}  // namespace ohmweave
