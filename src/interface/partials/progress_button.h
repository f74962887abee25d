#pragma once

#include <QCoroTask>
#include <QPushButton>
#include <QTimer>

#include <functional>

// A filled button that runs an asynchronous action; while it runs the button shows a turning
// progress mark and cannot be pressed again.
class ProgressButton : public QPushButton
{
    Q_OBJECT

public:
    using Action = std::function<QCoro::Task<>()>;

    ProgressButton(const QString &label, Action action, QWidget *parent = nullptr);

    bool isBusy() const { return _busy; }

private:
    QCoro::Task<> run();
    void setBusy(bool busy);
    void drawProgressMark();

    Action _action;
    bool _busy = false;
    QTimer _spin;
    int _angle = 0;
};
