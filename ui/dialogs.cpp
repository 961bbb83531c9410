#include "ui/dialogs.hpp"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "ui/look.hpp"

namespace ohmweave {

namespace {

// A message box reads as part of the program: in the main window's font, not
// the application's default.
void show_box(QMessageBox& box)
{
    box.setFont(window_font(13));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void QtDialogs::show_error(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent);
    show_box(box);
}

void QtDialogs::show_failure(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    show_box(box);
}

int QtDialogs::show_modal(QDialog& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    return window.exec();
}

}  // namespace ohmweave
