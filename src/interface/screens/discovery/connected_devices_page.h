#pragma once

#include "device_list_page.h"
#include "models/persisted/connected_device.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class ConnectedDeviceService;
class MessageBox;
class OpenUnitsWorkflow;
class ProductInfo;
class QToolButton;

// The main screen once the dongle is connected: the units the user added, marked when in
// radio range. Opens one unit's dashboard or a combined one of two, checks which units are
// in range, removes units, and leads to the discovered devices page to add more.
class ConnectedDevicesPage : public DeviceListPage
{
    Q_OBJECT

public:
    explicit ConnectedDevicesPage(const AppContext &context, QWidget *parent = nullptr);
    ~ConnectedDevicesPage() override;

    // In the stored order: a DisplayProductInfo for a unit in range, else a DisplayConnectedDevice.
    const QList<std::shared_ptr<DisplayDevice>> &displayList() const { return _displayList; }
    QToolButton *combineControl() const { return _combine; }
    QToolButton *resetControl() const { return _reset; }
    QToolButton *applyFileControl() const { return _applyFile; }

    void deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *tile) override;
    void deviceCloseAction(std::shared_ptr<DisplayDevice> device) override;

    void didPopNext() override;
    void didPop() override;

    // Next turn: asks every stored unit with an address whether it is in range.
    void checkAvailability();
    // Next turn: forgets every connected unit.
    void reset();
    void addDevices();
    // Two units in range open together at once; otherwise the user picks two.
    void combine();
    // One settings file to the units the user ticks, from a file the user picks.
    void applyFile();
    void applyFileAt(const QString &path);
    // Opens the combined dashboard of these units (identifiers), after checking they are in range.
    void startCombined(const QStringList &identifiers);

private:
    QCoro::Task<> rebuild();
    QCoro::Task<> runAvailabilityCheck();
    // The opening workflow is ready: open its units as they are listed now.
    QCoro::Task<> openWhenReady();
    void open(QList<std::shared_ptr<DisplayDevice>> items, QList<ConnectedDevice> records);
    // shown: the unit as its card named it.
    QCoro::Task<> remove(QString identifier, QString shown);
    QCoro::Task<> removeAll();
    std::shared_ptr<DisplayDevice> itemOf(const QString &identifier) const;
    // Of each identifier its item in the current list (none when it is not listed).
    QList<std::shared_ptr<DisplayDevice>> itemsOf(const QStringList &identifiers) const;
    QList<std::shared_ptr<DisplayDevice>> productItems() const;
    // The units of the list that the radio has found: the ones a file can be applied to.
    QList<std::shared_ptr<ProductInfo>> unitsInRange() const;
    void showMissingDevice();
    void showInterruptedApply();
    void showCombineDialog(const QList<std::shared_ptr<DisplayDevice>> &candidates);

    Logger _logger{QStringLiteral("ConnectedDevicesPage")};
    ConnectedDeviceService &_connected;
    OpenUnitsWorkflow *_opening;
    QToolButton *_combine;
    QToolButton *_reset;
    QToolButton *_applyFile;
    QList<std::shared_ptr<DisplayDevice>> _displayList;
    QStringList _combineSelection;
    QPointer<MessageBox> _combineDialog;
    quint64 _rebuildGeneration = 0;
};
