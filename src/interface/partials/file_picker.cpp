/*
 * Sets up a QFileDialog for opening or saving and returns at once with a guarded pointer, which
 * becomes null when the dialog deletes itself on closing.
 */
#include "file_picker.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace FilePicker {

QPointer<QFileDialog> ask(QWidget *parent, Purpose purpose, const QString &title, const QString &filter,
    const QString &suffix, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setAcceptMode(purpose == Purpose::save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(purpose == Purpose::save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(suffix);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(title);
    // The parent is the context of the connection, so the callback is dropped if the parent is
    // destroyed first. It must not be null, or the connection is not made.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, std::move(chosen));
    dialog->open();
    return dialog;
}

QString settingsFilesFilter()
{
    return QCoreApplication::translate("FilePicker", "Settings files (*.json);;All files (*)");
}

} // namespace FilePicker
