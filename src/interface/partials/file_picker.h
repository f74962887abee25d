#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QFileDialog;
class QFileIconProvider;
class QWidget;

// Asks for a file in a window-modal dialog without blocking: the caller goes on, the choice
// arrives later. The static QFileDialog helpers would run a nested event loop while packets
// and polls keep coming.
namespace FilePicker {

enum class Purpose { open, save };

// Opens the dialog over `parent` and calls `chosen` with the path picked; nothing on cancel.
// The dialog goes away when it closes; `suffix` is added to a saved name without one.
QPointer<QFileDialog> ask(QWidget *parent, Purpose purpose, const QString &title, const QString &filter,
    const QString &suffix, std::function<void(const QString &)> chosen);

// The dialogs' icons and kinds of file, found from names only: never by reading a file.
QFileIconProvider *nameOnlyIcons();

// The filter of the dialogs that save or open the tool's settings files.
QString settingsFilesFilter();

} // namespace FilePicker
