#pragma once

#include "interface/app_context.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/route_observer.h"
#include "service/app_services.h"
#include "support/no_dongle.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

// What a screen under test needs: the services on a temporary data directory (and the given
// backend and link), and a window of its own with a navigator, route observer and message area.
struct UiFixture
{
    QTemporaryDir dataDir;
    AppServices services;
    QWidget window;
    QStackedWidget *stack = new QStackedWidget;
    RouteObserver routes;
    Navigator navigator{*stack, routes};
    MessageArea *messages = new MessageArea(&window);
    AppContext context{services, navigator, routes, *messages};

    explicit UiFixture(AppOptions base = AppOptions::defaults(), RfService::PortFactory makePort = noDongle())
        : services(withDataDir(std::move(base), dataDir.path()), std::move(makePort))
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(stack);
        navigator.setParent(&window);
        window.resize(1100, 760);
    }

    ~UiFixture()
    {
        // The screens go before the services and the observer they use.
        while (stack->count() > 0) {
            QWidget *page = stack->widget(0);
            stack->removeWidget(page);
            delete page;
        }
    }

    static AppOptions withDataDir(AppOptions options, const QString &dataDir)
    {
        if (options.dataDir.isEmpty() || options.dataDir == AppOptions::defaults().dataDir)
            options.dataDir = dataDir;
        return options;
    }
};
