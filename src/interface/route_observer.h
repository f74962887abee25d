#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

// A page that wants to know when it is covered by another route and uncovered again.
class RouteAware
{
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}
    virtual void didPop() {}
    // Another route was pushed over this one.
    virtual void didPushNext() {}
    // The route above this one was popped: this one is on top again.
    virtual void didPopNext() {}
};

// Tells subscribed pages about the routes pushed over and popped off theirs.
class RouteObserver : public QObject
{
    Q_OBJECT

public:
    void subscribe(RouteAware *subscriber, QWidget *route);
    void unsubscribe(RouteAware *subscriber);

    // Called by the navigator.
    void didPush(QWidget *route, QWidget *previous);
    void didPop(QWidget *route, QWidget *previous);
    void didRemove(QWidget *route);

private:
    QList<RouteAware *> subscribersOf(QWidget *route) const;

    QHash<QWidget *, QSet<RouteAware *>> _subscribers;
};
