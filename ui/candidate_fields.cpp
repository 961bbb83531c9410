/*
 * Builds the group of inputs that says which part values a search may use, and carries their
 * contents between the widgets and the finder. An edit of any field raises changed(), on which the
 * owner can call form() for the texts and read them. The error found, or null, then goes back
 * through mark(). Nothing is checked here: the texts leave as typed, apart from a trimmed stock
 * path and the default tolerance.
 */
#include "ui/candidate_fields.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ohmweave {

CandidateFields::CandidateFields(const QString& prefix, std::function<QString()> ask_stock, QLabel* message,
                                 QWidget* parent)
    : QGroupBox(QStringLiteral("Candidate values"), parent)
{
    setObjectName(field_name(prefix, QStringLiteral("candidates")));
    // Returns the widget with its own type, so that a field is made, named and stored in one
    // statement.
    const auto field = [&](auto* widget, const char* name) {
        widget->setObjectName(field_name(prefix, QString::fromLatin1(name)));
        return widget;
    };
    // Made in the order Tab visits them, row by row.
    series_ = field(series_box(this, ""), "series");
    stock_ = field(new QLineEdit(this), "stock");
    stock_->setPlaceholderText(QStringLiteral("a stock file instead of the series"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    // Built on the stock field's full name, so it follows the prefix too: "design" gives
    // "browseDesignStock".
    browse->setObjectName(field_name(QStringLiteral("browse"), stock_->objectName()));
    min_ = field(new QLineEdit(QStringLiteral("1"), this), "min");
    max_ = field(new QLineEdit(QStringLiteral("10M"), this), "max");
    tolerance_ = field(new QComboBox(this), "tolerance");
    // "default" must stay first, since form() tells it by its index and not by its text.
    tolerance_->addItems({"default", "20", "10", "5", "2", "1", "0.5", "0.25", "0.1", "0.05"});
    exclude_ = field(new QLineEdit(this), "exclude");
    exclude_->setPlaceholderText(QStringLiteral("values to leave out, apart by ; (4k7; 10k)"));
    // The field's own tip, given back when a mark is cleared.
    exclude_->setProperty("hint", exclude_->placeholderText());
    exclude_->setToolTip(exclude_->placeholderText());

    auto* stock_row = new QHBoxLayout;
    stock_row->addWidget(series_);
    stock_row->addWidget(stock_, 1);
    stock_row->addWidget(browse);
    auto* range_row = new QHBoxLayout;
    range_row->addWidget(min_);
    range_row->addWidget(new QLabel(QStringLiteral("to"), this));
    range_row->addWidget(max_);
    range_row->addSpacing(24);
    range_row->addWidget(new QLabel(QStringLiteral("Tolerance %"), this));
    range_row->addWidget(tolerance_);
    range_row->addStretch();
    auto* form = new QFormLayout(this);
    add_row(form, "&Series", series_, stock_row);
    add_row(form, "&Range", min_, range_row);
    add_row(form, "E&xclude", exclude_);

    for (QLineEdit* e : {stock_, min_, max_, exclude_})
        connect(e, &QLineEdit::textChanged, this, &CandidateFields::changed);
    for (QComboBox* c : {series_, tolerance_})
        connect(c, &QComboBox::currentIndexChanged, this, &CandidateFields::changed);
    // The button's closure owns ask_stock from here on. It also holds the message label by
    // pointer, so the label must live as long as the button can be clicked.
    connect(browse, &QPushButton::clicked, this, [this, message, ask = std::move(ask_stock)] {
        in_slot(message, [this, &ask] {
            const QString chosen = ask();
            // An empty answer leaves the path already typed. Setting a new one fires textChanged
            // and so changed(), just as typing does.
            if (!chosen.isEmpty()) stock_->setText(chosen);
        });
    });
}

finder::CandidateForm CandidateFields::form() const
{
    finder::CandidateForm f;
    f.series = series_->currentText().toStdString();
    f.stock = stock_->text().trimmed().toStdString();
    f.min = min_->text().toStdString();
    f.max = max_->text().toStdString();
    f.exclude = exclude_->text().toStdString();
    // Index 0, "default", and -1, nothing selected, both become an empty string; a pick of "5" is
    // passed on as "5".
    f.tolerance = tolerance_->currentIndex() <= 0 ? std::string() : tolerance_->currentText().toStdString();
    return f;
}

void CandidateFields::mark(const finder::FieldError* error) const
{
    using finder::Field;
    mark_fields({{Field::Series, series_},
                 {Field::Stock, stock_},
                 {Field::Min, min_},
                 {Field::Max, max_},
                 {Field::Exclude, exclude_}},
                error);
}

// The keys carry no prefix, and DesignPage appends its own to this list, so a new key here must
// not clash with one there, such as "parts".
std::vector<KeptInput> CandidateFields::kept() const
{
    return {{"series", series_}, {"stock", stock_},     {"min", min_},
            {"max", max_},       {"exclude", exclude_}, {"tolerance", tolerance_}};
}

}  // namespace ohmweave
