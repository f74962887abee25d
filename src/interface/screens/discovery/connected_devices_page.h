#pragma once

#include <QWidget>

// The main screen once the dongle is connected: the connected products.
class ConnectedDevicesPage : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectedDevicesPage(QWidget *parent = nullptr);
};
