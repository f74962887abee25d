#pragma once

#include "communication/rf_service.h"
#include "interface/navigator.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/partials/sign_in_form.h"
#include "interface/routes.h"
#include "interface/screens/dashboard/device_detail.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/overview/device_actual_data_overview.h"
#include "interface/screens/overview/device_settings_overview.h"
#include "interface/tervane_app.h"
#include "interface/widgets/device_tile.h"
#include "l10n/app_localizations.h"
#include "models/display_product_info.h"
#include "service/app_services.h"
#include "service/prefs_wrapper.h"
#include "service/synchronization_service.h"
#include "simulated_link_transport.h"
#include "storage/repositories.h"
#include "storage/store_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/no_dongle.h"
#include "support/settled_grab.h"
#include "support/signed_in.h"
#include "support/test_radio_pace.h"
#include "virtual_dongle.h"

#include <QDialog>
#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The whole application against the simulated units behind the virtual dongle, on a catalog
// synchronized once: each test function starts from a fresh copy of that data directory, a
// dongle, the services and the window, so each runs alone or in any order.
class SimAppTest : public QObject
{
public:
    static QStringList identifiersOf(const QList<DeviceTile *> &tiles)
    {
        QStringList list;
        for (const DeviceTile *tile : tiles)
            list.append(tile->device()->identifier());
        return list;
    }

    // The catalog device of each simulated unit used below.
    static inline const QHash<QString, QString> catalogNames {{"1A2B3C", "DWTW 350"}, {"1D0001", "VMC 200"},
        {"2B0042", "VMB 450"}, {"1A0099", "DWTW 250"}, {"310007", "VMD 02"}};

    static bool copyTree(const QString &from, const QString &to)
    {
        QDirIterator files(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
            if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
                return false;
        }
        return true;
    }

protected:
    template<typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(_app->navigator().top());
    }

    void synchronizeCatalog()
    {
        _backend = std::make_unique<BackendFixture>();
        AppLocalizations::install(QLocale("en_US"));
        AppServices services(_backend->options(), noDongle());
        bool synchronized = false;
        awaitTask(services.synchronization().synchronizeDongle([&synchronized] { synchronized = true; }));
        QVERIFY(synchronized);
    }

    void startOnFreshCopy()
    {
        _dataDir = std::make_unique<QTemporaryDir>();
        QVERIFY(copyTree(_backend->dataDir.path(), _dataDir->path()));
        startApplication();
    }

    void stopAndForget()
    {
        stopApplication();
        _dataDir.reset();
    }

    void startApplication()
    {
        // The dongle in process: no terminal, so the tests run wherever Qt does.
        _dongle = _makeDongle ? _makeDongle(QString())
                              : std::make_unique<VirtualDongle>(SimulatedUnit::defaultUnits(), QString(), 3);
        _dongle->setPace(testRadioPace());
        QVERIFY(!_dongle->plugInProcess().isEmpty());
        AppOptions options = _backend->options();
        options.dataDir = _dataDir->path();
        options.packetLogPath = _packetLogPath;
        _services = std::make_unique<AppServices>(options, SimulatedLinkTransport::portFactory(*_dongle));
        _app = std::make_unique<TervaneApp>(*_services);
        _app->resize(1100, 760);
        _app->show();
        QTRY_VERIFY_WITH_TIMEOUT(top<ConnectedDevicesPage>(), 10000);
    }

    void stopApplication()
    {
        _app.reset();
        // Work a closed screen started goes on in the services; on a closed store it ends with
        // an error within a few turns, instead of running on services that are gone.
        if (_services) {
            _services->shutdown();
            QTest::qWait(100);
        }
        _services.reset();
        _dongle.reset();
    }

    // Stored as added before; `devices` names the catalog device of units beyond the five
    // default ones.
    void storeConnected(const QStringList &identifiers, const QHash<QString, QString> &devices = {})
    {
        const QList<Device> catalog = awaitTask(DeviceRepository(_services->store()).findAll());
        ConnectedDeviceRepository repository(_services->store());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QString &identifier : identifiers) {
            ConnectedDevice record;
            record.identifier = identifier;
            record.name = identifier;
            record.addedAt = now.addMSecs(identifiers.indexOf(identifier)); // listed in this order
            record.lastSeenAt = record.addedAt;
            record.deviceAddress = DeviceAddress(identifier.toLongLong(nullptr, 16));
            for (const Device &device : catalog) {
                if (device.name == devices.value(identifier, catalogNames.value(identifier)))
                    record.associatedDeviceId = device.id;
            }
            QVERIFY2(record.associatedDeviceId, qPrintable(identifier));
            awaitTask(repository.insertOrUpdate(record));
        }
        // A fresh page shows them at once.
        Routes::replaceWithConnectedDevices(_app->context());
        QTRY_COMPARE(identifiersOf(top<ConnectedDevicesPage>()->tiles()), identifiers);
    }

    void refreshUntilAllInRange()
    {
        auto *page = top<ConnectedDevicesPage>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
        // The check starts on the next turn; until it has run, the list may still be the one of
        // before a reconnect, which drops every heard unit a moment later. The service refuses
        // it while another run goes on (one a replaced page started, say): press again after.
        bool started = false;
        for (int press = 0; press < 4 && !started; ++press) {
            page->refreshControl()->click();
            started = QTest::qWaitFor([page] { return page->isRotating(); }, 2000);
        }
        QVERIFY(started);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(page->displayList().begin(), page->displayList().end(),
                [](const auto &item) { return dynamic_cast<DisplayProductInfo *>(item.get()) != nullptr; }),
            5000);
    }

    void screenshot(const QString &name, int width)
    {
        const QSize size = _app->size();
        _app->resize(width, width > 450 ? 760 : 800);
        saveSettledGrab(_app.get(), QDir::current().filePath(name));
        _app->resize(size);
        settleWidgets();
    }

    // Back to the connected page, past any dialog and screen above it.
    void backToConnectedPage()
    {
        for (int i = 0; i < 5 && !top<ConnectedDevicesPage>(); ++i) {
            _app->navigator().pop();
            QTest::qWait(50);
        }
        QTRY_VERIFY(top<ConnectedDevicesPage>());
    }

    // The dashboard of these units (two: the combined one), signed in at this level.
    DeviceDetail *open(const QStringList &identifiers, const QString &level = QStringLiteral("ADVANCED"))
    {
        signIn(_services->account(), _services->prefs(), level);
        storeConnected(identifiers);
        refreshUntilAllInRange();
        return reopen(identifiers);
    }

    // Opens the dashboard again from the connected page, once its tiles are built.
    DeviceDetail *reopen(const QStringList &identifiers)
    {
        auto *page = top<ConnectedDevicesPage>();
        if (!page) {
            qWarning("reopen: the connected page is not on top");
            return nullptr;
        }
        // A fresh page shows the stored units a moment after it appears.
        if (!QTest::qWaitFor([page, &identifiers] { return page->tileOf(identifiers.first()) != nullptr; }, 10000)) {
            qWarning("reopen: the unit's tile did not appear");
            return nullptr;
        }
        // A tap while the tile is still busy with the one that opened the dashboard before
        // counts as that one.
        if (identifiers.size() == 1
            && !QTest::qWaitFor([page, &identifiers] { return !page->tileOf(identifiers.first())->isBusy(); },
                DeviceTile::busyMs + 2000)) {
            qWarning("reopen: the unit's tile stayed busy");
            return nullptr;
        }
        if (identifiers.size() == 1)
            page->tileOf(identifiers.first())->tap();
        else
            page->combineControl()->click();
        if (!QTest::qWaitFor([this] { return top<DeviceDetail>() && !top<DeviceDetail>()->isLoading(); }, 20000)) {
            qWarning("reopen: the dashboard did not finish loading");
            return nullptr;
        }
        auto *dashboard = top<DeviceDetail>();
        _dashboard = dashboard;
        // The tiles come after the devices are ready.
        if (!QTest::qWaitFor(
                [dashboard, &identifiers] {
                    return dashboard->deviceTiles().size() == identifiers.size() && !dashboard->isBuilding();
                },
                10000)) {
            qWarning("reopen: the tiles were not built");
            return nullptr;
        }
        return dashboard;
    }

    // The dialog open over the window, if any.
    QDialog *dialog() const { return _app->findChild<QDialog *>(); }

    // In the sign-in dialog once it is open: the demo account of this level, and "Sign in".
    void signInThroughTheDialog(const QString &level = QStringLiteral("ADVANCED"))
    {
        SignInForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = dialog() ? dialog()->findChild<SignInForm *>() : nullptr), 5000);
        const QList<DemoBackend::Account> accounts = _backend->backend->accounts();
        const auto account = std::find_if(accounts.begin(), accounts.end(),
                                          [&level](const DemoBackend::Account &a) { return a.access == level; });
        QVERIFY(account != accounts.end());
        form->emailField()->setText(account->email);
        form->passwordField()->setText(account->password);
        form->signInButton()->click();
    }

    // The settings list of the unit, from the dashboard on top or a fresh one, once loaded.
    DeviceSettingsOverview *openSettingsList(
        const QString &identifier, const QString &level = QStringLiteral("ADVANCED"))
    {
        DeviceDetail *dashboard = _dashboard && top<DeviceDetail>() ? top<DeviceDetail>() : open({identifier}, level);
        if (!dashboard)
            return nullptr;
        dashboard->openSettingsList();
        if (!QTest::qWaitFor(
                [this] { return top<DeviceSettingsOverview>() && top<DeviceSettingsOverview>()->isLoaded(); }, 10000))
            return nullptr;
        return top<DeviceSettingsOverview>();
    }

    // The actual data list of the unit, from a fresh dashboard, once loaded.
    DeviceActualDataOverview *openActualDataList(const QString &identifier)
    {
        DeviceDetail *dashboard = open({identifier});
        if (!dashboard)
            return nullptr;
        dashboard->openActualDataList();
        if (!QTest::qWaitFor(
                [this] { return top<DeviceActualDataOverview>() && top<DeviceActualDataOverview>()->isLoaded(); },
                10000))
            return nullptr;
        return top<DeviceActualDataOverview>();
    }

    std::unique_ptr<BackendFixture> _backend; // its data directory holds the synchronized catalog
    std::unique_ptr<QTemporaryDir> _dataDir;
    std::unique_ptr<VirtualDongle> _dongle;
    std::unique_ptr<AppServices> _services;
    std::unique_ptr<TervaneApp> _app;
    QPointer<DeviceDetail> _dashboard; // the one opened last
    // Another dongle than the one with the five default units, made for this link.
    std::function<std::unique_ptr<VirtualDongle>(const QString &link)> _makeDongle;
    QString _packetLogPath; // the tool's --packet-log, when set
};
