#pragma once
// The one way from a Qt signal or event into a handler of ours. A failure that
// leaves the handler ends it there, as the handler left things, and is shown
// in the failure report; nothing is thrown back into Qt's frames.

#include <exception>

#include <QString>

#include "ui/dialogs.hpp"

namespace ohmweave {

template <class Handler>
void guarded(Dialogs& dialogs, Handler&& handler) noexcept
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown failure");
    }
    try {
        dialogs.show_failure(failure_report_text(message));
    } catch (...) {
        // The report itself failed (out of memory): there is no one left to
        // tell, and Qt must not see the exception.
    }
}

}  // namespace ohmweave
