#pragma once
// Dialogs that never block: every box is recorded instead of shown, and the
// program's own windows are shown, handed to while_open, and hidden again, so
// a test can act inside them as the user would.

#include <functional>

#include <QDialog>
#include <QStringList>

#include "ui/dialogs.hpp"

namespace ohmweave::testing {

class RecordingDialogs : public Dialogs {
public:
    QStringList errors;    // error boxes, in order
    QStringList failures;  // failure reports, in order
    QStringList opened;    // object names of the windows shown modally
    std::function<void(QDialog&)> while_open;

    void show_error(QWidget*, const QString& message) override { errors << message; }
    void show_failure(const QString& text) override { failures << text; }
    int show_modal(QDialog& window) override
    {
        opened << window.objectName();
        window.setResult(0);
        window.show();
        if (while_open) while_open(window);
        window.hide();
        return window.result();
    }
    void clear()
    {
        errors.clear();
        failures.clear();
        opened.clear();
    }
};

}  // namespace ohmweave::testing
