#pragma once

#include "models/display_product_info.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

class AccountService;
class QWidget;

// The dialogs a dashboard opens over itself. Their texts belong to the dashboard's own.
class DashboardDialogs
{
    Q_DECLARE_TR_FUNCTIONS(DeviceDetail)

public:
    // The unit the user picks of a combined dashboard's; none when the dialog is closed or the
    // dashboard has gone.
    static QCoro::Task<std::shared_ptr<DisplayProductInfo>> chooseDevice(
        QWidget *dashboard, QList<std::shared_ptr<DisplayProductInfo>> products);
    // Stored tiles the user may not see, by the names of their settings and data; a user who is
    // signed out is offered the sign-in. True when the user signed in from it.
    static QCoro::Task<bool> showWithheld(QWidget *dashboard, AccountService &account, QStringList settings,
                                          QStringList data);
    // The support request could not be started.
    static QCoro::Task<> showSupportNotStarted(QWidget *dashboard);
};
