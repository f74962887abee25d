#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>

class QDialog;
class RouteObserver;

// The stack of routes of the one window: pages shown in the stacked widget and dialogs on
// top of them. Pages belong to the navigator once pushed and are deleted when removed.
class Navigator : public QObject
{
    Q_OBJECT

public:
    Navigator(QStackedWidget &stack, RouteObserver &observer, QObject *parent = nullptr);

    void push(QWidget *page);
    // Removes the topmost route (a dialog is rejected).
    void pop();
    // The user's back action: the topmost screen may handle it itself, else it is popped.
    void back();
    // Pushes the page and removes every route beneath it.
    void replaceAll(QWidget *page);
    // Shows a dialog as a route and waits until it is closed; gives its result code.
    QCoro::Task<int> showDialog(QDialog *dialog);

    // The navigator of the window a widget is shown in (a dialog counts as part of the window
    // it was opened over): the one that is a direct child of the widget or of an ancestor.
    static Navigator *of(const QWidget *widget);

    bool contains(const QWidget *route) const;
    QWidget *top() const;
    int depth() const { return static_cast<int>(_routes.size()); }

signals:
    void routesChanged();

private:
    void removeRoute(QWidget *route);

    QStackedWidget &_stack;
    RouteObserver &_observer;
    QList<QPointer<QWidget>> _routes;
};
