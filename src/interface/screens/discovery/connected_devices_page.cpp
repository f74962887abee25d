#include "connected_devices_page.h"

#include "interface/partials/app_header_bar.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/theme/breakpoints.h"

#include <QLabel>
#include <QVBoxLayout>

ConnectedDevicesPage::ConnectedDevicesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("connectedDevicesPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppHeaderBar(false, true, this));

    auto *title = new QLabel(tr("Connected products"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-size: 32px;"));
    auto *titleRow = new QVBoxLayout;
    titleRow->setContentsMargins(100, 30, 90, 0);
    titleRow->addWidget(title);
    column->addLayout(titleRow);
    column->addStretch(1);
    column->addWidget(new AppNavigationBar(true, {}, this));
}
