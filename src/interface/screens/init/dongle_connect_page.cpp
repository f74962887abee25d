/*
 * Shows a message box until the radio service's serial port is open. Each state change of the port
 * runs checkState(), which explains a closed port through showWhy() and leaves for the connected
 * devices once the port is open. The connector is started last, when the box and the connection to
 * the signal are in place to take its first result.
 */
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
    _message
        = MessageBox::create(tr("No dongle connected."), tr("Connect the dongle to continue."), std::nullopt, {}, true);
    buildDialogPage(this, _message);

    // The port may be open already, and then no change would be signalled, so its state is read
    // once here.
    checkState();
    QObject::connect(&_context.services.rf().serialPort(), &AbstractSerialPort::stateChanged, this,
                     [this] { checkState(); });
    _context.services.dongleConnector().start();
}

void DongleConnectPage::showWhy(PortOpenFailure failure)
{
    // Repeated attempts that fail for the same reason leave the text alone. _shown starts as none,
    // which matches the text set in the constructor.
    if (failure == _shown)
        return;
    _shown = failure;
    switch (failure) {
    case PortOpenFailure::none:
        _message->setMessage(tr("No dongle connected."), tr("Connect the dongle to continue."));
        break;
    case PortOpenFailure::accessDenied:
        _message->setMessage(tr("The dongle cannot be opened"),
            tr("This user may not open the dongle. Install the tool's package, whose rule gives the "
               "logged-in user access to it, or add the user to the dialout group and log in again."));
        break;
    case PortOpenFailure::inUse:
        _message->setMessage(tr("The dongle is in use"),
            tr("Another program holds the dongle. Close that program; the tool connects as soon as "
               "the dongle is free."));
        break;
    case PortOpenFailure::other:
        _message->setMessage(tr("The dongle cannot be opened"),
            tr("The system refuses to open the dongle. Unplug it and plug it in again."));
        break;
    }
}

void DongleConnectPage::checkState()
{
    const AbstractSerialPort &port = _context.services.rf().serialPort();
    // Only a closed port has a reason to show; in a state between closed and open the last text
    // stays.
    if (port.state() == SerialConnectionState::closed)
        showWhy(port.openFailure());
    if (port.state() != SerialConnectionState::open)
        return;
    // Never navigate inside the notification itself. Leaving deletes this page, which cancels
    // any later call queued here.
    QTimer::singleShot(0, this, [this] {
        // Two notifications can queue two calls, so each one checks that the page is still a
        // route.
        if (_context.navigator.contains(this))
            Routes::replaceWithConnectedDevices(_context);
    });
}
