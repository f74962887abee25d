#pragma once

#include "app_context.h"
#include "message_area.h"
#include "navigator.h"
#include "route_observer.h"
#include "service/setting_writes.h"

#include <QCoroTask>
#include <QMainWindow>
#include <QStackedWidget>

// The window lifecycle states the command queue follows.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

QString toString(AppLifecycleState state);

// The root of the user interface: the one window with its stack of routes, the route observer
// and the message area; it follows the window's lifecycle and the dongle's presence. The
// services are made before it and outlive it.
class TervaneApp : public QMainWindow
{
    Q_OBJECT

public:
    explicit TervaneApp(AppServices &services, QWidget *parent = nullptr);
    ~TervaneApp() override;

    Navigator &navigator() { return _navigator; }
    RouteObserver &routeObserver() { return _routeObserver; }
    MessageArea &messageArea() { return *_messageArea; }
    const AppContext &context() const { return _context; }

    // Disconnects and starts over at the connection page (the dongle was pulled).
    QCoro::Task<> onDongleDisconnected();

    // Maps a lifecycle change onto the command queue: resumed starts it, hidden and paused stop it.
    void handleStateChange(AppLifecycleState state);
    AppLifecycleState lifecycleState() const { return _lifecycle; }

    // What the window says of a write not taken: the setting, the value asked, why, and what
    // the unit holds.
    static QString notTakenText(const SettingWrites::NotTaken &told);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followLifecycle();

    QStackedWidget _stack;
    RouteObserver _routeObserver;
    Navigator _navigator;
    MessageArea *_messageArea;
    AppContext _context;
    AppLifecycleState _lifecycle = AppLifecycleState::resumed;
};
