/*
 * Builds the tool's services, joins them with callbacks and takes them down again. The constructor
 * passes each service the ones made before it, so the order of its lines is the order of
 * dependency. Several callbacks hold raw pointers to other services, which is why the destructor
 * resets the services by hand instead of leaving it to the order of the members. An exit can start
 * in prepareExit(), which gives the dongle a bounded time to disconnect, or go straight to
 * shutdown(); one flag lets the closing steps run once.
 */
#include "app_services.h"

#include "communication/capture/packet_log_writer.h"
#include "monitor/radio_monitor_model.h"

#include "account_service.h"
#include "api_service.h"
#include "app_version.h"
#include "candidate_devices.h"
#include "communication/serial/port_directory.h"
#include "connected_device_service.h"
#include "copy_service.h"
#include "device_determination_service.h"
#include "dongle_connector.h"
#include "prefs_wrapper.h"
#include "product_service.h"
#include "setting_writes.h"
#include "settings_files/apply_record.h"
#include "standard_dashboard_service.h"
#include "storage/store_service.h"
#include "support_request_service.h"
#include "synchronization_service.h"
#include "tile_layout_store.h"
#include "token_vault.h"
#include "utils/detached_task.h"
#include "utils/first_outcome.h"
#include "version_check_service.h"
#include "visible_catalog.h"
#include "widget_service.h"

#include <QTimer>

namespace {

// The name of the tool's entry in the credential store.
const QString credentialService = QStringLiteral("Tervane Servicetool");

// A named coroutine rather than a coroutine lambda: its parameters are copied into the coroutine's
// frame, while a lambda's captures stay in the lambda object and could be gone when the coroutine
// resumes. The shared pointer keeps the product alive until the determination ends.
QCoro::Task<> determine(
    std::shared_ptr<ProductInfo> product, ConnectedDeviceService *connected, CandidateDevices *candidates)
{
    co_await DeviceDeterminationService::determineDiscoveredDevice(std::move(product), *connected, *candidates);
}

} // namespace

// From the body on, read _options and not the parameter, which has been moved from.
AppServices::AppServices(AppOptions options, RfService::PortFactory makePort) : _options(std::move(options))
{
    if (!makePort) {
        // The port path is copied into the factory, so the factory does not depend on this object.
        makePort = [portPath = _options.portPath](SerialParserOwner &owner) {
            return RfService::systemPort(owner, PortDirectory::create(portPath));
        };
    }
    _tokenVault = std::make_unique<TokenVault>(_options.demo ? QString() : credentialService);
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_options.dataDir), *_tokenVault);
    _store = std::make_unique<StoreService>(StoreService::databasePathIn(_options.dataDir));
    _api = std::make_unique<ApiService>(_options.backendUrl, _options.assetsDir(), *_prefs);
    _account = std::make_unique<AccountService>(*_api, *_prefs);
    _versionCheck = std::make_unique<VersionCheckService>(*_api, [] { return AppVersion::read(); });
    _synchronization = std::make_unique<SynchronizationService>(*_api, *_store, *_prefs);
    _products = std::make_unique<ProductService>();
    _standardDashboards = std::make_unique<StandardDashboardService>();
    _tileLayouts = std::make_unique<TileLayoutStore>(*_prefs, *_standardDashboards);
    _widgets = std::make_unique<WidgetService>(*_account, *_store, *_tileLayouts);
    _connectedDevices = std::make_unique<ConnectedDeviceService>(*_store);
    _candidateDevices = std::make_unique<CandidateDevices>(*_store);
    // The synchronization is also the context object, so the connection ends with it. The
    // destructor resets it in its body, while the candidates live on until the members are
    // destroyed, so the raw pointer stays valid for every call.
    QObject::connect(_synchronization.get(), &SynchronizationService::catalogReplaced, _synchronization.get(),
        [candidates = _candidateDevices.get()] { candidates->forget(); });
    // Both pointers are taken here, so the two device services must already exist. This lambda is
    // no coroutine itself; it only starts determine() and returns its task.
    _rf = std::make_unique<RfService>(std::move(makePort), *_products,
        [connected = _connectedDevices.get(), candidates = _candidateDevices.get()](
            std::shared_ptr<ProductInfo> product) { return determine(std::move(product), connected, candidates); });
    _dongleConnector = std::make_unique<DongleConnector>(*_rf);
    _radioMonitor = std::make_unique<RadioMonitorModel>();
    _radioMonitor->follow(_rf->serialPort().packetTap());
    // Gives a borrowed pointer into the first product with this address, or null when no product
    // has it. The product keeps ownership, so the pointer must not be kept beyond the product's
    // life.
    _radioMonitor->setSettingsLookup([rf = _rf.get()](DeviceAddress address) -> const Settings * {
        for (const std::shared_ptr<ProductInfo> &product : rf->products()) {
            if (product->address() == address)
                return &product->settings();
        }
        return nullptr;
    });
    // Stays null without a capture path. Like the radio monitor it uses the packet tap of the
    // radio service's port, so the destructor resets both before _rf.
    if (!_options.packetLogPath.isEmpty())
        _packetLog = std::make_unique<PacketLogWriter>(_options.packetLogPath, _rf->serialPort().packetTap());
    _settingWrites = std::make_unique<SettingWrites>(*_rf, SettingWrites::signedInUser(*_account, *_store));
    _visibleCatalog = std::make_unique<VisibleCatalog>(*_account, *_store);
    _copies = std::make_unique<CopyService>(*_account, *_store, *_settingWrites);
    _supportApi = std::make_unique<ApiSupportRequests>(*_api);
    SupportRequestService::Sources sources;
    // With several active selections the first one counts; with none the result is null.
    sources.selectedProduct = [products = _products.get()]() -> std::shared_ptr<ProductInfo> {
        const QList<SelectedProduct> selected = products->getActiveSelectedProducts();
        return selected.isEmpty() ? nullptr : selected.constFirst().product;
    };
    sources.dongleSerial = [rf = _rf.get()] { return rf->serialPort().serialNumber().value_or(QString()); };
    sources.dataPoints = [widgets = _widgets.get()](std::shared_ptr<ProductInfo> product) {
        return widgets->getDataPointsForDevice(std::move(product));
    };
    // Read now: selected on a shown screen, and the radio not paused (window hidden).
    sources.isLive = [products = _products.get(), rf = _rf.get()](const ProductInfo &product) {
        return products->isActiveProduct(product) && rf->serialPort().commandQueue().isRunning();
    };
    // The sources hold raw pointers to the products, the radio and the widgets, so the support
    // service has to be reset before those three.
    _support = std::make_unique<SupportRequestService>(*_supportApi, std::move(sources));
    _applyRecord = std::make_unique<ApplyRecord>();
}

AppServices::~AppServices()
{
    // Comes first because it calls into the connector, the radio, the store and the support
    // service, which must all still exist. After a completed prepareExit() it returns at once.
    shutdown();
    _support.reset();
    _supportApi.reset();
    _copies.reset();
    _visibleCatalog.reset();
    _settingWrites.reset();
    _dongleConnector.reset();
    _packetLog.reset();
    _radioMonitor.reset();
    // Goes before the connected devices, since its determination callback points to them.
    _rf.reset();
    _connectedDevices.reset();
    _widgets.reset();
    _tileLayouts.reset();
    _standardDashboards.reset();
    _products.reset();
    _synchronization.reset();
    _versionCheck.reset();
    _account.reset();
    _api.reset();
    _store.reset(); // closes the database once the work issued before is done
    _prefs.reset();
    _tokenVault.reset();
}

QCoro::Task<> AppServices::prepareExit()
{
    if (_shutDown)
        co_return;
    _dongleConnector->stop();
    // A dongle that takes no bytes must not keep the tool from ending.
    auto done = std::make_shared<FirstOutcome>();
    // Whichever comes first ends the wait: the disconnect, or this limit of 2000 ms with false. A
    // disconnect that throws never reaches finish(), and then the limit ends the wait.
    done->finishAfter(std::chrono::milliseconds(exitWaitMs), false);
    // The lambda captures nothing and gets its values as parameters, since the temporary lambda is
    // gone once this statement ends. The shared outcome lets a disconnect that answers late still
    // report to a living object.
    runDetached([](RfService *rf, std::shared_ptr<FirstOutcome> outcome) -> QCoro::Task<> {
        const bool disconnected = co_await rf->disconnect();
        outcome->finish(disconnected);
    }(_rf.get(), done));
    // The result is dropped, as the shutdown follows either way.
    co_await done->wait();
    shutdown();
}

void AppServices::shutdown()
{
    if (_shutDown)
        return;
    // Set before the steps below, so a call made during them returns at once instead of running
    // them twice.
    _shutDown = true;
    _dongleConnector->stop();
    _rf->destroy();
    _store->close();
    // No value goes to the backend after the exit has begun.
    _support->dispose();
}
