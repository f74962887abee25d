/*
 * Builds each screen from the application context and hands it back as a plain widget, with two
 * helpers that also put the screen into the navigator. The factories pass no parent, so whoever
 * calls one has to place the returned page or delete it. Data for a page comes in by value and is
 * moved into its constructor.
 */
#include "routes.h"

#include "app_context.h"
#include "navigator.h"
#include "screens/dashboard/device_detail.h"
#include "screens/overview/device_actual_data_overview.h"
#include "screens/overview/device_settings_overview.h"
#include "screens/overview/settings_compare_page.h"
#include "screens/discovery/connected_devices_page.h"
#include "screens/discovery/discovered_devices_page.h"
#include "screens/init/data_synchronize_finished_page.h"
#include "screens/init/data_synchronize_progress_page.h"
#include "screens/init/dongle_connect_page.h"
#include "screens/monitor/radio_monitor_page.h"

namespace Routes {

QWidget *dongleConnect(const AppContext &context)
{
    return new DongleConnectPage(context);
}

QWidget *synchronizationProgress(const AppContext &context)
{
    return new DataSynchronizeProgressPage(context);
}

QWidget *synchronizationFinished(const AppContext &context)
{
    return new DataSynchronizeFinishedPage(context);
}

QWidget *connectedDevices(const AppContext &context)
{
    return new ConnectedDevicesPage(context);
}

QWidget *discoveredDevices(const AppContext &context)
{
    return new DiscoveredDevicesPage(context);
}

QWidget *dashboard(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products)
{
    return new DeviceDetail(context, std::move(products));
}

QWidget *actualDataOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product)
{
    return new DeviceActualDataOverview(context, std::move(product));
}

QWidget *settingsOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product)
{
    return new DeviceSettingsOverview(context, std::move(product));
}

QWidget *settingsComparison(const AppContext &context, std::shared_ptr<DisplayProductInfo> product,
                            QList<SettingsComparisonRow> rows, std::optional<QString> mismatch)
{
    return new SettingsComparePage(context, std::move(product), std::move(rows), std::move(mismatch));
}

void replaceWithConnectedDevices(const AppContext &context)
{
    // The new page is built before replaceAll() runs, so its constructor still finds the old
    // routes in the navigator.
    context.navigator.replaceAll(connectedDevices(context));
}

QWidget *radioMonitor(const AppContext &context)
{
    return new RadioMonitorPage(context);
}

void openRadioMonitor(const AppContext &context)
{
    // The cast gives null for a page of another class and for a null top, and a monitor is pushed
    // in both cases. Only the top is looked at: a monitor lower down does not prevent a second
    // one.
    if (qobject_cast<RadioMonitorPage *>(context.navigator.top()))
        return;
    context.navigator.push(radioMonitor(context));
}

} // namespace Routes
