#pragma once

#include "communication/rf_service.h"
#include "utils/app_options.h"

#include <memory>

class AccountService;
class ApiService;
class ApplyRecord;
class CandidateDevices;
class ConnectedDeviceService;
class CopyService;
class SettingWrites;
class VisibleCatalog;
class DongleConnector;
class PacketLogWriter;
class RadioMonitorModel;
class PrefsWrapper;
class ProductService;
class StandardDashboardService;
class SupportRequestApi;
class SupportRequestService;
class TileLayoutStore;
class StoreService;
class SynchronizationService;
class TokenVault;
class VersionCheckService;
class WidgetService;

// The process-wide services, built once in dependency order from the options the tool was
// started with, and ended in reverse order. main owns one; a test builds its own on a
// temporary data directory, with a fake link when it likes.
class AppServices
{
public:
    // makePort: the link to the dongle; none gives the system's serial ports (or the one
    // explicit port of the options).
    explicit AppServices(AppOptions options, RfService::PortFactory makePort = {});
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    const AppOptions &options() const { return _options; }
    TokenVault &tokenVault() { return *_tokenVault; }
    PrefsWrapper &prefs() { return *_prefs; }
    StoreService &store() { return *_store; }
    ApiService &api() { return *_api; }
    AccountService &account() { return *_account; }
    VersionCheckService &versionCheck() { return *_versionCheck; }
    SynchronizationService &synchronization() { return *_synchronization; }
    ProductService &products() { return *_products; }
    const StandardDashboardService &standardDashboards() const { return *_standardDashboards; }
    TileLayoutStore &tileLayouts() { return *_tileLayouts; }
    WidgetService &widgets() { return *_widgets; }
    ConnectedDeviceService &connectedDevices() { return *_connectedDevices; }
    RfService &rf() { return *_rf; }
    DongleConnector &dongleConnector() { return *_dongleConnector; }
    CopyService &copies() { return *_copies; }
    SettingWrites &settingWrites() { return *_settingWrites; }
    VisibleCatalog &visibleCatalog() { return *_visibleCatalog; }
    SupportRequestService &support() { return *_support; }
    // The last file applied to several units, kept beyond its screen.
    ApplyRecord &applyRecord() { return *_applyRecord; }
    // The newest radio packets since the start, for the radio monitor.
    RadioMonitorModel &radioMonitor() { return *_radioMonitor; }

    // At exit, in this order: lets go of the dongle without waiting, then closes the database
    // after the work issued before. Once only; the destructor calls it too.
    static constexpr int exitWaitMs = 2000;
    void shutdown();
    // Before the event loop ends: the dongle hears the disconnect command (within a bounded
    // wait), so that quitting leaves it as a pulled-out tool would not. Then shutdown() runs.
    QCoro::Task<> prepareExit();

private:
    AppOptions _options;
    std::unique_ptr<TokenVault> _tokenVault;
    std::unique_ptr<PrefsWrapper> _prefs;
    std::unique_ptr<StoreService> _store;
    std::unique_ptr<ApiService> _api;
    std::unique_ptr<AccountService> _account;
    std::unique_ptr<VersionCheckService> _versionCheck;
    std::unique_ptr<SynchronizationService> _synchronization;
    std::unique_ptr<ProductService> _products;
    std::unique_ptr<StandardDashboardService> _standardDashboards;
    std::unique_ptr<TileLayoutStore> _tileLayouts;
    std::unique_ptr<WidgetService> _widgets;
    std::unique_ptr<ConnectedDeviceService> _connectedDevices;
    std::unique_ptr<CandidateDevices> _candidateDevices;
    std::unique_ptr<RfService> _rf;
    std::unique_ptr<DongleConnector> _dongleConnector;
    std::unique_ptr<PacketLogWriter> _packetLog; // only with a capture file
    std::unique_ptr<RadioMonitorModel> _radioMonitor;
    std::unique_ptr<SettingWrites> _settingWrites;
    std::unique_ptr<VisibleCatalog> _visibleCatalog;
    std::unique_ptr<CopyService> _copies;
    std::unique_ptr<SupportRequestApi> _supportApi;
    std::unique_ptr<SupportRequestService> _support;
    std::unique_ptr<ApplyRecord> _applyRecord;
    bool _shutDown = false;
};
