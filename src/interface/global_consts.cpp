/*
 * Keeps guarded pointers to the window's navigator, message area and route observer. The getters
 * return null before install() has run, and again once the object pointed to has been destroyed,
 * so callers must check.
 */
#include "global_consts.h"

#include "message_area.h"
#include "navigator.h"
#include "route_observer.h"

#include <QPointer>

namespace GlobalConsts {

namespace {
QPointer<Navigator> currentNavigator;
QPointer<MessageArea> currentMessenger;
QPointer<RouteObserver> currentObserver;
} // namespace

Navigator *navigator()
{
    return currentNavigator;
}

MessageArea *messenger()
{
    return currentMessenger;
}

RouteObserver *routeObserver()
{
    return currentObserver;
}

void install(Navigator *navigator, MessageArea *messenger, RouteObserver *observer)
{
    currentNavigator = navigator;
    currentMessenger = messenger;
    currentObserver = observer;
}

} // namespace GlobalConsts
