#pragma once

#include <QCoroTask>
#include <QWidget>

// The first screen: waits for the dongle, connects to it and then opens the connected
// devices page, replacing the whole stack.
class DongleConnectPage : public QWidget
{
    Q_OBJECT

public:
    explicit DongleConnectPage(QWidget *parent = nullptr);

    // Tries RfService::connect() once a second until it succeeds. Not tied to a page; at most
    // one loop runs at a time.
    static QCoro::Task<> connectionLoop();

private:
    void checkState();

    bool _leaving = false;
};
