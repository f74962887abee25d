/*
 * Keeps the order of pages and dialogs in _routes, while the stacked widget holds just the pages.
 * Each change updates that list, tells the route observer and emits routesChanged. Pages are
 * removed directly; a dialog is rejected, and the coroutine waiting in showDialog then takes it
 * off the list.
 */
#include "navigator.h"

#include "interface/delegates/back_handler.h"
#include "route_observer.h"

#include <QCoroSignal>
#include <QDialog>

Navigator::Navigator(QStackedWidget &stack, RouteObserver &observer, QObject *parent)
    : QObject(parent), _stack(stack), _observer(observer)
{
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *navigator = at->findChild<Navigator *>(QString(), Qt::FindDirectChildrenOnly))
            return navigator;
    }
    return nullptr;
}

QWidget *Navigator::top() const
{
    // Searches from the top and skips entries whose widget has been destroyed elsewhere, as their
    // pointers have become null.
    for (auto it = _routes.crbegin(); it != _routes.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

bool Navigator::contains(const QWidget *route) const
{
    return route && std::any_of(_routes.begin(), _routes.end(), [route](const auto &r) { return r == route; });
}

void Navigator::push(QWidget *page)
{
    QWidget *previous = top();
    _routes.append(page);
    _stack.addWidget(page);
    _stack.setCurrentWidget(page);
    _observer.didPush(page, previous);
    emit routesChanged();
}

void Navigator::removeRoute(QWidget *route)
{
    _routes.removeAll(route);
    _observer.didRemove(route);
    if (auto *dialog = qobject_cast<QDialog *>(route)) {
        dialog->hide();
        dialog->deleteLater();
        return;
    }
    _stack.removeWidget(route);
    // Deletion is deferred because the call may come from a signal of a widget inside this very
    // page, such as its back button.
    route->deleteLater();
}

void Navigator::pop()
{
    QWidget *route = top();
    if (!route)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(route)) {
        dialog->reject(); // showDialog's wait removes it
        return;
    }
    // Taken off the list first, so that the next top() gives the route beneath.
    _routes.removeAll(route);
    QWidget *previous = top();
    if (previous && !qobject_cast<QDialog *>(previous))
        _stack.setCurrentWidget(previous);
    // The popped route hears of it before its subscriptions are dropped with it.
    _observer.didPop(route, previous);
    removeRoute(route);
    emit routesChanged();
}

void Navigator::back()
{
    if (auto *handler = dynamic_cast<BackHandler *>(top()); handler && handler->handleBack())
        return;
    pop();
}

void Navigator::replaceAll(QWidget *page)
{
    // A copy, because push() and removeRoute() change _routes during the work; the new page is not
    // in it and so stays.
    const QList<QPointer<QWidget>> beneath = _routes;
    push(page);
    for (const QPointer<QWidget> &route : beneath) {
        if (auto *dialog = qobject_cast<QDialog *>(route.data()))
            dialog->reject(); // its showDialog wait takes it off the stack
        // Skips a dialog that its own wait has already removed.
        if (route && _routes.contains(route))
            removeRoute(route);
    }
    emit routesChanged();
}

QCoro::Task<int> Navigator::showDialog(QDialog *dialog)
{
    QPointer<Navigator> self(this);
    QPointer<QDialog> guard(dialog);
    QWidget *previous = top();
    _routes.append(dialog);
    _observer.didPush(dialog, previous);
    emit routesChanged();
    dialog->open();

    const int result = co_await qCoro(dialog, &QDialog::finished);
    // Navigator and dialog can both be destroyed during the wait, so each is checked before use.
    if (!self)
        co_return result;
    if (guard && _routes.contains(guard)) {
        removeRoute(guard);
        _observer.didPop(guard, top());
        emit routesChanged();
    }
    co_return result;
}
