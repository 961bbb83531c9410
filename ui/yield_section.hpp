#pragma once
// The yield and drift inputs of a Finder tab, as one compact group: the
// number of samples (empty: none), the required limits, the distribution, the
// seed and the ranking by yield; the TCR (empty: no drift), the temperature
// span and whether the parts are matched. They read themselves into a
// finder::YieldForm, mark the one a search found bad, and keep their texts
// between runs. The group is checkable and starts unchecked: folded to its
// title, it asks for nothing and keeps the tab as small as without it.

#include <vector>

#include <QGroupBox>

#include "ui/finder_fields.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ohmweave {

class YieldSection : public QGroupBox {
    Q_OBJECT
public:
    // `prefix` names the fields apart on a second page, as CandidateFields' does.
    YieldSection(const QString& prefix, QWidget* parent);

    finder::YieldForm form() const;
    void mark(const finder::FieldError* error) const;
    std::vector<KeptInput> kept() const;

signals:
    void changed();

private:
    QLineEdit* samples_;
    QLineEdit* spec_;
    QComboBox* distribution_;
    QLineEdit* seed_;
    QCheckBox* rank_;
    QLineEdit* tcr_;
    QLineEdit* temp_;
    QCheckBox* matched_;
};

}  // namespace ohmweave
