#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;
class QWindow;

// Runs work once a window has put its first frame on the screen, so that what the first page
// does not need (reading the credential store, which starts a session with the system's
// secret service) does not hold back the window's appearance. A window that is never exposed
// (started minimised, a platform without a screen) has the work done after a second anyway.
class AfterFirstFrame : public QObject
{
    Q_OBJECT

public:
    static constexpr int latestMs = 1000;

    // The window must have been shown. The work runs at most once, never after the window is gone.
    static void run(QWidget &window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstFrame(QWindow &window, std::function<void()> work);
    void finish();

    QPointer<QWindow> _window;
    std::function<void()> _work;
    QTimer _latest;
};
