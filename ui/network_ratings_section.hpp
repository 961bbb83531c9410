#pragma once
// What drives a network and what each of its parts must take, as the
// Networks tab asks for them: the voltage across the whole network or the
// current through it, and the parts' ratings (ui/ratings_fields.hpp). An
// empty field is not given. The group is checkable and starts unchecked:
// folded to its title, it asks for nothing and keeps the tab as small as
// without it.

#include <vector>

#include <QGroupBox>

#include "ui/finder_fields.hpp"

class QLineEdit;

namespace ohmweave {

class RatingsFields;

class NetworkRatingsSection : public QGroupBox {
    Q_OBJECT
public:
    explicit NetworkRatingsSection(QWidget* parent);

    finder::FieldTexts texts() const;
    // Marks the field the error names, if it is one of these; clears the rest.
    void mark(const finder::FieldError* error) const;
    std::vector<KeptInput> kept() const;

signals:
    void changed();

private:
    QLineEdit* across_;
    QLineEdit* through_;
    RatingsFields* ratings_;
};

}  // namespace ohmweave
