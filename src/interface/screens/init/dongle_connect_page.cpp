#include "dongle_connect_page.h"

#include "communication/rf_service.h"
#include "interface/navigator.h"
#include "interface/partials/message_box.h"
#include "interface/routes.h"
#include "service/app_services.h"
#include "service/dongle_connector.h"
#include "sync_page_frame.h"

#include <QTimer>

DongleConnectPage::DongleConnectPage(const AppContext &context, QWidget *parent) : QWidget(parent), _context(context)
{
    setObjectName(QStringLiteral("dongleConnectPage"));
    buildDialogPage(this, MessageBox::create(tr("No dongle connected."), tr("Connect the dongle to continue."),
                                             std::nullopt, {}, true));

    checkState();
    QObject::connect(&_context.services.rf().serialPort(), &AbstractSerialPort::stateChanged, this,
                     [this] { checkState(); });
    _context.services.dongleConnector().start();
}

void DongleConnectPage::checkState()
{
    if (_context.services.rf().serialPort().state() != SerialConnectionState::open)
        return;
    // Never navigate inside the notification itself. Leaving deletes this page, which cancels
    // any later call queued here.
    QTimer::singleShot(0, this, [this] {
        if (_context.navigator.contains(this))
            Routes::replaceWithConnectedDevices(_context);
    });
}
