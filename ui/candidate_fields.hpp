#pragma once
// The candidate values of a search, as the networks and divider tabs both ask
// for them: a series or a stock file, the range, the values to leave out and
// the tolerance. The fields read themselves into a finder::CandidateForm, mark
// the one a search found bad, and keep their texts between runs.

#include <functional>
#include <vector>

#include <QGroupBox>

#include "ui/finder_fields.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ohmweave {

class CandidateFields : public QGroupBox {
    Q_OBJECT
public:
    // `prefix` names the fields apart on a second page: "" gives "series",
    // "min" …, "divider" gives "dividerSeries", "dividerMin" …. `ask_stock`
    // asks for a stock file (empty: cancelled); `message` is the page's
    // message line, for a failure of the Browse button.
    CandidateFields(const QString& prefix, std::function<QString()> ask_stock, QLabel* message, QWidget* parent);

    finder::CandidateForm form() const;
    // Marks the field the error names, if it is one of these; clears the rest.
    void mark(const finder::FieldError* error) const;
    // The fields kept between runs, by key: series, stock, min, max, exclude, tolerance.
    std::vector<KeptInput> kept() const;

signals:
    // Any of the fields changed.
    void changed();

private:
    QComboBox* series_;  // E3 … E192
    QLineEdit* stock_;   // a stock file's path; it stands instead of the series when given
    QLineEdit* min_;
    QLineEdit* max_;
    QLineEdit* exclude_;  // values to leave out, apart by semicolons
    QComboBox* tolerance_;
};

}  // namespace ohmweave
