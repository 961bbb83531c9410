/*
 * Collects the target, the candidates, the ratings, the yield inputs and the two limits into one
 * NetworkForm, has viewer_ answer it and spreads the answer over the label, the table and the
 * histogram. Edits go to schedule, inherited from FinderPage, and not straight to search. The
 * answer is either a FieldError or a NetworkView: an error goes to each section to be marked and
 * empties all three outputs.
 */
#include "ui/networks_page.hpp"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/candidate_fields.hpp"
#include "ui/histogram_widget.hpp"
#include "ui/network_ratings_section.hpp"
#include "ui/rows_table.hpp"
#include "ui/yield_section.hpp"

namespace ohmweave {

NetworksPage::NetworksPage(std::function<QString()> ask_stock, QWidget* parent) : FinderPage("networkMessage", parent)
{
    target_ = line(this, "target", "4k7");
    parts_ = named(new QSpinBox(this), "parts");
    // The spin boxes bound what search can send, 1 to kMaxParts here and 1 to kMaxTop below, so
    // neither number is parsed from text.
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
    // message() comes from the FinderPage base, which is complete before this body runs, so the
    // children can be given it at once.
    candidates_ = new CandidateFields(QString(), std::move(ask_stock), message(), this);
    ratings_ = new NetworkRatingsSection(this);
    best_ = named(new QLabel(this), "best");
    best_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    best_->setTextFormat(Qt::PlainText);  // a stock file's name or labels may hold "<"
    yield_ = new YieldSection(QString(), this);
    table_ = new RowsTable("networkTable", message(), this);
    histogram_ = new HistogramWidget("histogram", message(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Folded, the ratings sit beside the candidates, as the Divider tab's
    // specification does; opened, below them.
    auto* beside = new QBoxLayout(QBoxLayout::LeftToRight);
    beside->addWidget(candidates_, 1);
    beside->addWidget(ratings_, 0, Qt::AlignTop);
    layout->addLayout(beside);
    layout->addWidget(yield_);
    layout->addWidget(message());
    layout->addWidget(best_);
    layout->addWidget(table_, 1);
    layout->addWidget(histogram_);
    histogram_->follow(table_);

    connect(target_, &QLineEdit::textChanged, this, &NetworksPage::schedule);
    for (QSpinBox* s : {parts_, top_}) connect(s, &QSpinBox::valueChanged, this, &NetworksPage::schedule);
    connect(candidates_, &CandidateFields::changed, this, &NetworksPage::schedule);
    connect(ratings_, &NetworkRatingsSection::changed, this, &NetworksPage::schedule);
    // The pointer beside stays good because addLayout made it part of the page's own layout. The
    // same toggle also reaches schedule, through the section's changed signal.
    connect(ratings_, &QGroupBox::toggled, this, [beside](bool open) {
        beside->setDirection(open ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    });
    connect(yield_, &YieldSection::changed, this, &NetworksPage::schedule);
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
    f.yield = yield_->form();
    f.parts = parts_->value();
    f.top = top_->value();
    f.more = ratings_->texts();
    auto answer = viewer_.view(f);
    // Null when the answer is a view. The mark calls run in both cases, so a good answer also
    // reaches the sections and not just a bad one.
    const auto* error = std::get_if<finder::FieldError>(&answer);
    candidates_->mark(error);
    ratings_->mark(error);
    yield_->mark(error);
    show_mark({{finder::Field::Target, target_}}, error);
    if (error) {
        // Emptied so that the results of an earlier form do not stand beside the error.
        best_->clear();
        table_->set_table({});
        histogram_->set_rows({});
        return;
    }
    // Not const, because the table and the yield rows are moved out of the answer below.
    auto& v = std::get<finder::NetworkView>(answer);
    QString text = with_lines(to_qt(v.summary), v.stock) + QStringLiteral("\nBest for each number of parts:");
    // Two entries in best add two items under the heading, each begun on a new line and indented
    // by four spaces.
    for (const auto& b : v.best) text += QStringLiteral("\n    ") + to_qt(b);
    best_->setText(text);
    table_->set_table(std::move(v.table));
    histogram_->set_rows(std::move(v.yield));
}

std::vector<KeptInput> NetworksPage::kept() const
{
    auto kept = candidates_->kept();
    const auto ratings = ratings_->kept();
    kept.insert(kept.end(), ratings.begin(), ratings.end());
    const auto yield = yield_->kept();
    kept.insert(kept.end(), yield.begin(), yield.end());
    // These keys share one list with those of the sections, so they must differ from keys such as
    // across or max_power.
    kept.insert(kept.end(), {{"target", target_}, {"parts", parts_}, {"top", top_}});
    return kept;
}

}  // namespace ohmweave
