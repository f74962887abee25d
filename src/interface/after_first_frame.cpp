#include "after_first_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

void AfterFirstFrame::run(QWidget &window, std::function<void()> work)
{
    QWindow *handle = window.windowHandle();
    // Already on the screen (a platform that exposes a window as it is shown): it has painted.
    if (!handle || handle->isExposed()) {
        QTimer::singleShot(0, &window, std::move(work));
        return;
    }
    new AfterFirstFrame(*handle, std::move(work));
}

AfterFirstFrame::AfterFirstFrame(QWindow &window, std::function<void()> work)
    : QObject(&window), _window(&window), _work(std::move(work))
{
    window.installEventFilter(this);
    _latest.setSingleShot(true);
    connect(&_latest, &QTimer::timeout, this, &AfterFirstFrame::finish);
    _latest.start(latestMs);
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints its first frame while it handles this event: the work follows it.
    if (watched == _window && event->type() == QEvent::Expose && _window->isExposed())
        QTimer::singleShot(0, this, &AfterFirstFrame::finish);
    return false;
}

void AfterFirstFrame::finish()
{
    if (!_work)
        return;
    if (_window)
        _window->removeEventFilter(this);
    _latest.stop();
    const std::function<void()> work = std::move(_work);
    _work = nullptr;
    work();
    deleteLater();
}
