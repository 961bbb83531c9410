#pragma once
// A single-line edit whose typing limit applies to the user's typing only.
//
// QLineEdit's maxLength also cuts texts that the program sets, but a result
// field must show a long text whole. So the limit is applied to user edits
// (typing, pasting, dropping): an edit that would make the text longer than
// the limit keeps only as much of the inserted text as fits. A text set with
// setText is never cut.
//
// A key pressed with Alt never types (see keys.hpp); the edit passes it on.

#include <QLineEdit>

namespace ohmweave {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    Edit(QWidget* parent, int typing_limit);

    int typing_limit() const { return typing_limit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void limit_user_edit(const QString& edited);

    int typing_limit_;
    QString before_;  // the text before the latest change
};

}  // namespace ohmweave
