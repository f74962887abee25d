#include "file_picker.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace FilePicker {

namespace {

// Icons and kinds by the name alone. The toolkit's own provider reads a file's first bytes when
// its name says nothing, on the window's thread as soon as a path is typed, and a file such as
// /proc/kmsg never answers: the tool would hang for good.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot() || info.isDir())
            return QFileIconProvider::type(info); // decided without reading anything
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment();
    }
};

} // namespace

QFileIconProvider *nameOnlyIcons()
{
    // It holds nothing of its own, and a dialog's model asks it from a worker thread that ends
    // only after the model's children are gone, so no owner below the process fits.
    // process-wide: one provider for every file dialog
    static NameOnlyIconProvider provider;
    return &provider;
}

QPointer<QFileDialog> ask(QWidget *parent, Purpose purpose, const QString &title, const QString &filter,
    const QString &suffix, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setAcceptMode(purpose == Purpose::save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(purpose == Purpose::save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(suffix);
    dialog->setIconProvider(nameOnlyIcons());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(title);
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, std::move(chosen));
    dialog->open();
    return dialog;
}

QString settingsFilesFilter()
{
    return QCoreApplication::translate("FilePicker", "Settings files (*.json);;All files (*)");
}

} // namespace FilePicker
