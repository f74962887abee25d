#include "dongle_connect_page.h"

#include "communication/rf_service.h"
#include "interface/global_consts.h"
#include "interface/navigator.h"
#include "interface/partials/message_box.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "sync_page_frame.h"
#include "utils/detached_task.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

DongleConnectPage::DongleConnectPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dongleConnectPage"));
    buildDialogPage(this, MessageBox::create(tr("No dongle connected."), tr("Connect the dongle to continue."),
                                             std::nullopt, {}, true));

    checkState();
    QObject::connect(&RfService::instance().serialPort(), &AbstractSerialPort::stateChanged, this,
                     [this] { checkState(); });
    runDetached(connectionLoop());
}

QCoro::Task<> DongleConnectPage::connectionLoop()
{
    static bool running = false;
    if (running)
        co_return;
    running = true;
    RfService &service = RfService::instance();
    while (service.serialPort().state() != SerialConnectionState::open) {
        const bool connected = co_await service.connect();
        if (connected)
            break;
        co_await QCoro::sleepFor(std::chrono::seconds(1));
    }
    running = false;
}

void DongleConnectPage::checkState()
{
    if (_leaving || RfService::instance().serialPort().state() != SerialConnectionState::open)
        return;
    _leaving = true;
    // Never navigate inside the notification itself.
    QTimer::singleShot(0, this, [this] {
        if (const Navigator *navigator = GlobalConsts::navigator(); navigator && navigator->contains(this))
            ConnectedDevicesPage::replaceStack();
    });
}
