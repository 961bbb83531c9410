#pragma once
// The Help window: the help text in an editable memo, and an OK button.
// The window is hidden between showings, never rebuilt, so what the user
// typed into the memo stays until the program ends.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace ohmweave {

// The help text, its lines joined by line breaks.
QString help_text();

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

    // Closes the window with the modal result 1 (OK).
    void Button1Click();

protected:
    // No cancel button: Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ohmweave
