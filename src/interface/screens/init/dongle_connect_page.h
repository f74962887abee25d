#pragma once

#include "communication/connection_state.h"
#include "interface/app_context.h"

#include <QWidget>

class MessageBox;

// The first screen: waits for the dongle, has the connector try it once a second, and then
// opens the connected devices page, replacing the whole stack. A dongle that is there but
// cannot be opened is said so, with what the user can do about it.
class DongleConnectPage : public QWidget
{
    Q_OBJECT

public:
    explicit DongleConnectPage(const AppContext &context, QWidget *parent = nullptr);

    const MessageBox &message() const { return *_message; }

private:
    void checkState();
    void showWhy(PortOpenFailure failure);

    AppContext _context;
    MessageBox *_message = nullptr;
    PortOpenFailure _shown = PortOpenFailure::none;
};
