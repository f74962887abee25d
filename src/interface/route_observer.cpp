/*
 * Keeps a set of subscribers for each route and passes every push and pop to the subscribers of
 * the two routes involved.
 */
#include "route_observer.h"

void RouteObserver::subscribe(RouteAware *subscriber, QWidget *route)
{
    _subscribers[route].insert(subscriber);
}

void RouteObserver::unsubscribe(RouteAware *subscriber)
{
    // The subscriber may stand under several routes, so all sets are searched. A set left empty is
    // erased with its key.
    for (auto it = _subscribers.begin(); it != _subscribers.end();) {
        it.value().remove(subscriber);
        it = it.value().isEmpty() ? _subscribers.erase(it) : std::next(it);
    }
}

QList<RouteAware *> RouteObserver::subscribersOf(QWidget *route) const
{
    // values() builds a new list, so a callback may subscribe or unsubscribe without disturbing
    // the loop that called it.
    const auto it = _subscribers.constFind(route);
    return it == _subscribers.constEnd() ? QList<RouteAware *>() : it.value().values();
}

void RouteObserver::didPush(QWidget *route, QWidget *previous)
{
    for (RouteAware *subscriber : subscribersOf(previous))
        subscriber->didPushNext();
    for (RouteAware *subscriber : subscribersOf(route))
        subscriber->didPush();
}

void RouteObserver::didPop(QWidget *route, QWidget *previous)
{
    for (RouteAware *subscriber : subscribersOf(route))
        subscriber->didPop();
    for (RouteAware *subscriber : subscribersOf(previous))
        subscriber->didPopNext();
}

void RouteObserver::didRemove(QWidget *route)
{
    _subscribers.remove(route);
}
