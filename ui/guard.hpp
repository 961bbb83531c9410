#pragma once
// The one way from a Qt signal or event into a handler of ours. A failure that
// leaves the handler ends it there, as the handler left things, and is shown
// in the failure report; nothing is thrown back into Qt's frames.

#include <exception>
#include <string>

#include <QString>

#include "engine/failure.hpp"
#include "presentation/failure_report.hpp"
#include "ui/dialogs.hpp"

namespace ohmweave {

template <class Handler>
void guarded(Dialogs& dialogs, Handler&& handler) noexcept
{
    std::string message;
    try {
        handler();
        return;
    } catch (const Failure& f) {
        message = f.message();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown failure";
    }
    try {
        dialogs.show_failure(QString::fromStdString(failure_report_text(message)));
    } catch (...) {
        // The report itself failed (out of memory): there is no one left to
        // tell, and Qt must not see the exception.
    }
}

}  // namespace ohmweave
