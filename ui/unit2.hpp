#pragma once
// The About box: the program's name, version and icon, and one OK button.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ohmweave {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

protected:
    // The box has no cancel button, so Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ohmweave
