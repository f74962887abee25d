#include "termination_signals.h"

#include "logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The console handler runs on a thread of its own; the process ends when it returns from a
// close, log-off or shut-down event, so it waits (within the system's grace time) for the
// event loop to have finished the shutdown.
HANDLE finished = nullptr;
// The object that tells the event loop; the handler reaches it by a queued call.
TerminationSignals *listening = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // Through the same signal as on other systems, so that the orderly exit runs.
        QMetaObject::invokeMethod(
            qApp,
            [number = static_cast<int>(event)] {
                if (listening)
                    emit listening->terminationRequested(number);
            },
            Qt::QueuedConnection);
        if (finished && event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
            WaitForSingleObject(finished, 4000);
        return TRUE;
    default:
        return FALSE;
    }
}
#else
// Written by the handler, read by the event loop: the only thing a signal handler may safely do.
int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t endAsked = 0;

// Ends the process when the orderly exit did not: its event loop is stuck (a file that never
// answers a read, a dead lock) and would never read the pipe.
void onUnanswered(int)
{
    static const char message[] = "Asked to end, the tool did not end in time; it stops now.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
    ::_exit(128 + SIGTERM);
}

void onSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    // The first request starts the count; later ones do not put it off.
    if (!endAsked) {
        endAsked = 1;
        ::alarm(TerminationSignals::unansweredSeconds);
    }
}
#endif

const Logger &logger()
{
    static const Logger instance(QStringLiteral("TerminationSignals"));
    return instance;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_WIN
    listening = this;
    finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (finished)
            SetEvent(finished);
    });
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
        logger().warning(QStringLiteral("Cannot watch for termination signals"));
        return;
    }
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    _notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    // Stays after this object has gone: what runs after the event loop can hang too.
    struct sigaction unanswered = {};
    unanswered.sa_handler = onUnanswered;
    sigemptyset(&unanswered.sa_mask);
    ::sigaction(SIGALRM, &unanswered, nullptr);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    listening = nullptr;
#else
    if (pipeEnds[0] < 0)
        return;
    // Back to the default: a signal now ends the process as usual.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::signal(signal, SIG_DFL);
    delete _notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
#endif
}

void TerminationSignals::readSignal()
{
#ifndef Q_OS_WIN
    unsigned char number = 0;
    if (::read(pipeEnds[0], &number, 1) != 1)
        return;
    logger().info(QStringLiteral("Ending on signal %1").arg(number));
    emit terminationRequested(number);
#endif
}
