#pragma once

#include <QCoreApplication>
#include <QCoroTask>

class AccountService;
class QWidget;

// Who is signed in (e-mail, company, access level), with the "Sign out" button, shown as a
// dialog over a window.
class AccountPanel
{
    Q_DECLARE_TR_FUNCTIONS(AccountPanel)

public:
    // Completes when the panel is closed, by its close control, Escape or signing out.
    static QCoro::Task<> showDialog(QWidget *context, AccountService &account);
};
