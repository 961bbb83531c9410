#pragma once
// The limits each part is held to, as both Finder tabs ask for them in one
// row: the package (none, 0402 … 2512), the power and voltage limits that set
// or override its figures, the derating, and whether only rows whose every
// part fits may be listed. An empty field is not given.

#include <vector>

#include <QWidget>

#include "ui/finder_fields.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ohmweave {

class RatingsFields : public QWidget {
    Q_OBJECT
public:
    // `prefix` names the fields apart on a second page, as CandidateFields' does.
    RatingsFields(const QString& prefix, QWidget* parent);

    // The first field, for a form label's shortcut.
    QWidget* first() const;
    void add_texts(finder::FieldTexts& texts) const;
    std::vector<FormField> fields() const;
    // Kept by key: package, max_power, max_volts, derate, must_fit.
    std::vector<KeptInput> kept() const;

signals:
    void changed();

private:
    QComboBox* package_;
    QLineEdit* max_power_;
    QLineEdit* max_volts_;
    QLineEdit* derate_;
    QCheckBox* must_fit_;
};

}  // namespace ohmweave
