#include "tervane_app.h"

#include "communication/rf_service.h"
#include "partials/support_request_status_widget.h"
#include "routes.h"
#include "service/app_services.h"
#include "service/setting_writes.h"
#include "service/settings_files/apply_record.h"
#include "service/support_request_service.h"
#include "utils/detached_task.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QShortcut>

namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("TervaneAppState"));
    return instance;
}

} // namespace

QString toString(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        return QStringLiteral("AppLifecycleState.resumed");
    case AppLifecycleState::inactive:
        return QStringLiteral("AppLifecycleState.inactive");
    case AppLifecycleState::hidden:
        return QStringLiteral("AppLifecycleState.hidden");
    case AppLifecycleState::paused:
        return QStringLiteral("AppLifecycleState.paused");
    case AppLifecycleState::detached:
        return QStringLiteral("AppLifecycleState.detached");
    }
    return QString();
}

QString TervaneApp::notTakenText(const SettingWrites::NotTaken &told)
{
    const QString reason = SettingWrites::outcomeText(told.outcome);
    if (told.held.isEmpty())
        return tr("%1 was not changed to %2: %3.").arg(told.setting, told.asked, reason);
    return tr("%1 was not changed to %2: %3. The unit holds %4.").arg(told.setting, told.asked, reason, told.held);
}

TervaneApp::TervaneApp(AppServices &services, QWidget *parent)
    : QMainWindow(parent)
    , _navigator(_stack, _routeObserver)
    , _messageArea(new MessageArea(this))
    , _context{services, _navigator, _routeObserver, *_messageArea}
{
    setWindowTitle(QStringLiteral("Tervane Servicetool"));
    resize(1100, 760);
    setCentralWidget(&_stack);
    // Shared controls find the window's navigator among its children (Navigator::of).
    _navigator.setParent(this);

    QObject::connect(&services.rf().serialPort(), &AbstractSerialPort::dongleLost, this,
                     [this] { runDetached(onDongleDisconnected()); });
    // A write the unit did not take is said wherever it was made; the view shows the unit's value.
    QObject::connect(&services.settingWrites(), &SettingWrites::notTaken, this,
                     [this](const SettingWrites::NotTaken &told) { _messageArea->showError(notTakenText(told), 6000); });
    // A support request that ended on a backend fault says so on whichever page is open.
    QObject::connect(&services.support(), &SupportRequestService::failed, this, [this](const QString &reason) {
        _messageArea->showError(tr("The support request has ended: %1").arg(reason), 8000);
    });
    // A run over several units that the dongle's loss ended: said at once; what became of each
    // unit is shown by the connected page once the dongle is back.
    QObject::connect(&services.applyRecord(), &ApplyRecord::kept, this, [this](const ApplyRecord::Run &run) {
        if (run.interrupted && _context.services.rf().serialPort().state() != SerialConnectionState::open)
            _messageArea->showError(tr("Applying %1 was interrupted: the dongle was lost. What became of each unit is "
                                       "shown when it is back.")
                                        .arg(run.fileName),
                                    10000);
    });
    // Values that stop reaching the engineer, or that pause under another screen, are said where
    // the user is; the request's button shows it for as long as it lasts.
    QObject::connect(&services.support(), &SupportRequestService::valueFlowChanged, this, [this](SupportValueFlow flow) {
        const QString text = SupportRequestStatusWidget::flowText(flow);
        if (flow == SupportValueFlow::notReaching)
            _messageArea->showError(text, 8000);
        else if (flow == SupportValueFlow::paused && !qobject_cast<QDialog *>(_navigator.top()))
            _messageArea->showMessage(text, 6000); // a dialog's short pause is left unsaid
    });
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { followLifecycle(); });

    // The radio monitor from anywhere in the window, dialogs aside.
    auto *monitor = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    monitor->setContext(Qt::WindowShortcut);
    connect(monitor, &QShortcut::activated, this, [this] { Routes::openRadioMonitor(_context); });

    _navigator.push(Routes::dongleConnect(_context));
}

TervaneApp::~TervaneApp()
{
    // The pages go before the stack they sit in.
    while (_stack.count() > 0) {
        QWidget *page = _stack.widget(0);
        _stack.removeWidget(page);
        delete page;
    }
}

QCoro::Task<> TervaneApp::onDongleDisconnected()
{
    QPointer<TervaneApp> self(this);
    RfService &rf = _context.services.rf();
    co_await rf.disconnect();
    if (!self)
        co_return;
    // Nothing of the screens survives: the whole stack is replaced.
    _navigator.replaceAll(Routes::dongleConnect(_context));
}

void TervaneApp::handleStateChange(AppLifecycleState state)
{
    logger().finest(QStringLiteral("AppLifecycleState: %1").arg(toString(state)));
    _lifecycle = state;
    RfCommandQueue &queue = _context.services.rf().serialPort().commandQueue();
    switch (state) {
    case AppLifecycleState::resumed:
        queue.start();
        break;
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
        queue.stop();
        break;
    case AppLifecycleState::inactive:
    case AppLifecycleState::detached:
        break;
    }
}

void TervaneApp::followLifecycle()
{
    AppLifecycleState state;
    if (!isVisible() || isMinimized()) {
        state = AppLifecycleState::hidden;
    } else if (qGuiApp->applicationState() == Qt::ApplicationSuspended) {
        state = AppLifecycleState::paused;
    } else if (qGuiApp->applicationState() == Qt::ApplicationActive) {
        state = AppLifecycleState::resumed;
    } else {
        // A window that comes back from being minimised is resumed even before it has focus.
        state = (_lifecycle == AppLifecycleState::hidden || _lifecycle == AppLifecycleState::paused)
                    ? AppLifecycleState::resumed
                    : AppLifecycleState::inactive;
    }
    if (state != _lifecycle)
        handleStateChange(state);
}

void TervaneApp::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followLifecycle();
}

void TervaneApp::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    followLifecycle();
}

void TervaneApp::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    followLifecycle();
}
