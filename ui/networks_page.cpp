#include "ui/networks_page.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/candidate_fields.hpp"
#include "ui/network_ratings_section.hpp"
#include "ui/rows_table.hpp"

namespace ohmweave {

NetworksPage::NetworksPage(std::function<QString()> ask_stock, QWidget* parent) : FinderPage("networkMessage", parent)
{
    target_ = line(this, "target", "4k7");
    parts_ = named(new QSpinBox(this), "parts");
    parts_->setRange(1, finder::kMaxParts);
    parts_->setValue(3);
    top_ = named(new QSpinBox(this), "top");
    top_->setRange(1, finder::kMaxTop);
    top_->setValue(10);
    auto* target_row = new QHBoxLayout;
    target_row->addWidget(target_, 1);
    target_row->addSpacing(24);
    target_row->addWidget(new QLabel(QStringLiteral("Most parts"), this));
    target_row->addWidget(parts_);
    target_row->addWidget(new QLabel(QStringLiteral("Results"), this));
    target_row->addWidget(top_);
    auto* form = new QFormLayout;
    add_row(form, "&Target", target_, target_row);
    candidates_ = new CandidateFields(QString(), std::move(ask_stock), message(), this);
    ratings_ = new NetworkRatingsSection(this);
    best_ = named(new QLabel(this), "best");
    best_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_ = new RowsTable("networkTable", message(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(candidates_);
    layout->addWidget(ratings_);
    layout->addWidget(message());
    layout->addWidget(best_);
    layout->addWidget(table_, 1);

    connect(target_, &QLineEdit::textChanged, this, &NetworksPage::schedule);
    for (QSpinBox* s : {parts_, top_}) connect(s, &QSpinBox::valueChanged, this, &NetworksPage::schedule);
    connect(candidates_, &CandidateFields::changed, this, &NetworksPage::schedule);
    connect(ratings_, &NetworkRatingsSection::changed, this, &NetworksPage::schedule);
}

QWidget* NetworksPage::first_field() const
{
    return target_;
}

void NetworksPage::search()
{
    finder::NetworkForm f;
    f.target = target_->text().toStdString();
    f.candidates = candidates_->form();
    f.parts = parts_->value();
    f.top = top_->value();
    f.more = ratings_->texts();
    auto answer = viewer_.view(f);
    const auto* error = std::get_if<finder::FieldError>(&answer);
    candidates_->mark(error);
    ratings_->mark(error);
    show_mark({{finder::Field::Target, target_}}, error);
    if (error) {
        best_->clear();
        table_->set_table({});
        return;
    }
    auto& v = std::get<finder::NetworkView>(answer);
    QString text = to_qt(v.summary) + QStringLiteral("\nBest for each number of parts:");
    for (const auto& b : v.best) text += QStringLiteral("\n    ") + to_qt(b);
    best_->setText(text);
    table_->set_table(std::move(v.table));
}

std::vector<KeptInput> NetworksPage::kept() const
{
    auto kept = candidates_->kept();
    const auto ratings = ratings_->kept();
    kept.insert(kept.end(), ratings.begin(), ratings.end());
    kept.insert(kept.end(), {{"target", target_}, {"parts", parts_}, {"top", top_}});
    return kept;
}

}  // namespace ohmweave
