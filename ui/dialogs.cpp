#include "ui/dialogs.hpp"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace ohmweave {

void QtDialogs::show_error(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDialogs::show_failure(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int QtDialogs::show_modal(QDialog& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    return window.exec();
}

}  // namespace ohmweave
