#pragma once
// Every modal box and window the program shows goes through Dialogs, so that
// tests can answer them without entering a blocking modal loop.

#include <QString>

class QDialog;
class QWidget;

namespace ohmweave {

// The title of the application: the main window's caption and the caption of
// the failure report.
inline constexpr const char* kApplicationTitle = "Ohmweave";

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The error box: caption "Error", stop icon, the message and one "OK"
    // button. Returns when the user has closed it.
    virtual void show_error(QWidget* parent, const QString& message) = 0;
    // The failure report: caption kApplicationTitle, stop icon, one OK button,
    // the text exactly as given (see presentation/failure_report.hpp).
    virtual void show_failure(const QString& text) = 0;
    // Shows one of the program's own windows modally and returns its result
    // once it is closed.
    virtual int show_modal(QDialog& window) = 0;
};

// The message boxes of Qt; each one is application-modal, so no other window
// of the program takes input while it is up.
class QtDialogs : public Dialogs {
public:
    void show_error(QWidget* parent, const QString& message) override;
    void show_failure(const QString& text) override;
    int show_modal(QDialog& window) override;
};

}  // namespace ohmweave
