#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class DisplayProductInfo;
class QWidget;
struct AppContext;
struct SettingsComparisonRow;

// Where every screen is made, so that screens lead to one another without knowing each
// other's classes.
namespace Routes {

QWidget *dongleConnect(const AppContext &context);
QWidget *synchronizationProgress(const AppContext &context);
QWidget *synchronizationFinished(const AppContext &context);
QWidget *connectedDevices(const AppContext &context);
QWidget *discoveredDevices(const AppContext &context);
QWidget *dashboard(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products);
// The live values of one unit.
QWidget *actualDataOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product);
// The settings of one unit.
QWidget *settingsOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product);
// A saved settings file next to the unit's settings; `mismatch` is the warning the user accepted.
QWidget *settingsComparison(const AppContext &context, std::shared_ptr<DisplayProductInfo> product,
                            QList<SettingsComparisonRow> rows, std::optional<QString> mismatch);

// Puts a fresh connected devices page in the place of every route.
void replaceWithConnectedDevices(const AppContext &context);
QWidget *radioMonitor(const AppContext &context);
// Opens the radio monitor above the current screen, unless it is on top already.
void openRadioMonitor(const AppContext &context);

} // namespace Routes
