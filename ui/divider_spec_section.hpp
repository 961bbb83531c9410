#pragma once
// What a divider is for and what its parts must take, as the Divider tab asks
// for them: the input's and the reference's tolerances, the feedback current,
// a load, the window Vout must stay in and how rows rank; the parts' ratings
// (ui/ratings_fields.hpp). An empty field is not given. The fields read
// themselves into field texts, mark the one a search found bad, and keep their
// texts between runs. The group is checkable and starts unchecked: folded to
// its title, it asks for nothing and keeps the tab as small as without it.

#include <vector>

#include <QGroupBox>

#include "ui/finder_fields.hpp"

class QComboBox;
class QLineEdit;

namespace ohmweave {

class RatingsFields;

class DividerSpecSection : public QGroupBox {
    Q_OBJECT
public:
    explicit DividerSpecSection(QWidget* parent);

    finder::FieldTexts texts() const;
    // Marks the field the error names, if it is one of these; clears the rest.
    void mark(const finder::FieldError* error) const;
    std::vector<KeptInput> kept() const;
    // Opens the fields that go with the way the ratio is given.
    void enable_for(bool vin, bool vref) const;

signals:
    void changed();

private:
    std::vector<FormField> fields() const;

    QLineEdit* vin_tolerance_;
    QLineEdit* vref_tolerance_;
    QLineEdit* feedback_current_;
    QLineEdit* load_;
    QLineEdit* vout_min_;
    QLineEdit* vout_max_;
    QComboBox* rank_;  // error, margin
    RatingsFields* ratings_;
};

}  // namespace ohmweave
