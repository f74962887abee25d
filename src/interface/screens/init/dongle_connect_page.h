#pragma once

#include "interface/app_context.h"

#include <QWidget>

// The first screen: waits for the dongle, has the connector try it once a second, and then
// opens the connected devices page, replacing the whole stack.
class DongleConnectPage : public QWidget
{
    Q_OBJECT

public:
    explicit DongleConnectPage(const AppContext &context, QWidget *parent = nullptr);

private:
    void checkState();

    AppContext _context;
};
