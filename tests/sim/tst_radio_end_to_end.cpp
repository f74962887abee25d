/*
 * Runs an RfService against simulated units and checks what arrives in its products. The catalog
 * is synchronized once into a database that all the tests share, while the dongle, the product
 * list and the RfService are made anew for each test. Both ends meet at one link path: the virtual
 * dongle plugs in there and the service's port directory names it. A test first calls discover(),
 * then takes a product with heard(), selects settings on the dashboard channel and waits for the
 * polled answers, comparing them with the dongle's own values or with fixed ones.
 */
#include "communication/rf_service.h"
#include "communication/serial/dongle_serial_port.h"
#include "communication/serial/serial_port_transport.h"
#include "service/api_service.h"
#include "service/candidate_devices.h"
#include "service/connected_device_service.h"
#include "service/device_determination_service.h"
#include "service/product_service.h"
#include "service/synchronization_service.h"
#include "storage/store_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/test_radio_pace.h"
#include "virtual_dongle.h"

#include <QTest>

// The whole radio path against tervane-sim's units over a pseudo-terminal, with the catalog
// synchronized from its demo backend: discovery, determination, polling and writes.
class TestRadioEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: initTestCase() runs once before the tests, init() and
    // cleanup() around each one, cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void discoveryFindsEveryUnit();
    void determinationPicksEachCatalogDevice();
    void pollingFillsSettingsAndActualData();
    void writesChangeTheUnit();
    void pollingConvergesOnALossyRadio();

private:
    std::shared_ptr<ProductInfo> heard(qint64 address) const { return _rf->product(DeviceAddress(address)); }
    void pollSettingsNow();
    bool discover();

    // Declared in order of dependence, since members are destroyed in reverse: the database file
    // lies in the backend's directory, _connected and _candidates use the store, and _rf uses the
    // products and, through its callback, both of those.
    std::unique_ptr<BackendFixture> _backend;
    std::unique_ptr<StoreService> _store;
    std::unique_ptr<VirtualDongle> _dongle;
    std::unique_ptr<ProductService> _products;
    std::unique_ptr<ConnectedDeviceService> _connected;
    std::unique_ptr<CandidateDevices> _candidates;
    std::unique_ptr<RfService> _rf;
};

void TestRadioEndToEnd::initTestCase()
{
    _backend = std::make_unique<BackendFixture>();
    _store = std::make_unique<StoreService>(QDir(_backend->dataDir.path()).filePath("database/default.db"));
    ApiService api(_backend->url, _backend->assets(), _backend->prefs);
    SynchronizationService sync(api, *_store, _backend->prefs);
    bool synchronized = false;
    // The flag is set only by the callback, so the check below fails if the task ends without
    // having reported success.
    awaitTask(sync.synchronizeDongle([&synchronized] { synchronized = true; }));
    QVERIFY(synchronized);
}

// A fresh dongle, radio and product list for each function, so that each runs alone: what a
// function needs heard, it discovers itself.
void TestRadioEndToEnd::init()
{
    // The same path goes to the dongle and to the ExplicitPortDirectory below, so the service
    // opens this dongle and no other port of the machine.
    const QString link = QDir(_backend->dataDir.path()).filePath("dongle");
    _dongle = std::make_unique<VirtualDongle>(SimulatedUnit::defaultUnits(), link, 11);
    _dongle->setPace(testRadioPace());
    QVERIFY(!_dongle->plugIn().isEmpty());
    _products = std::make_unique<ProductService>();
    _connected = std::make_unique<ConnectedDeviceService>(*_store);
    _candidates = std::make_unique<CandidateDevices>(*_store);
    // The callback outlives init(), so it captures these plain pointers by value. They stay valid
    // because cleanup() resets _rf before the objects they point to.
    CandidateDevices *candidates = _candidates.get();
    ConnectedDeviceService *connected = _connected.get();
    _rf = std::make_unique<RfService>(
        [link](SerialParserOwner &owner) {
            std::unique_ptr<AbstractSerialPort> port
                = RfService::systemPort(owner, std::make_unique<ExplicitPortDirectory>(link));
            // Same pace as the dongle above, so that both ends of the link run on one time scale.
            port->setPace(testRadioPace());
            return port;
        },
        *_products,
        [candidates, connected](std::shared_ptr<ProductInfo> product) -> QCoro::Task<> {
            co_await DeviceDeterminationService::determineDiscoveredDevice(product, *connected, *candidates);
        });
    QVERIFY(awaitTask(_rf->connect()));
}

void TestRadioEndToEnd::cleanup()
{
    // _rf is still null if init() gave up because the dongle did not plug in.
    if (_rf) {
        _rf->polling().stopAll();
        awaitTask(_rf->disconnect());
    }
    // Users go before what they use: _rf holds the products and the callback's pointers, so it is
    // the first to go, and the dongle at the other end of the link is the last.
    _rf.reset();
    _candidates.reset();
    _connected.reset();
    _products.reset();
    _dongle.reset();
}

void TestRadioEndToEnd::cleanupTestCase()
{
    awaitTask(_store->dispose());
}

// True only if the discovery starts, reports its end within 8000 ms and leaves exactly as many
// products as there are simulated units; one missing or one too many fails it. The count is read
// only after the end was reported.
bool TestRadioEndToEnd::discover()
{
    bool done = false;
    if (!_rf->startDeviceDiscovery([&done] { done = true; }))
        return false;
    return QTest::qWaitFor([&done] { return done; }, 8000)
        && _rf->products().size() == SimulatedUnit::defaultUnits().size();
}

// Restarts the settings polling after a selection, so that the wait that follows counts from a new
// start and not from some point within a running period.
void TestRadioEndToEnd::pollSettingsNow()
{
    _rf->polling().stopSettings();
    _rf->polling().startSettings();
}

void TestRadioEndToEnd::discoveryFindsEveryUnit()
{
    QVERIFY(discover());
    for (const SimulatedUnit &unit : SimulatedUnit::defaultUnits()) {
        // Looked up by address, then compared with the same unit definition that the dongle was
        // built from. The null check must come before the product is used.
        const auto product = heard(unit.address.address());
        QVERIFY2(product, qPrintable(unit.name));
        QCOMPARE(product->description().get(), unit.name);
        QCOMPARE(product->rssiLevel(), unit.rssi);
        QCOMPARE(product->hardwareType(), unit.hardwareType);
        QVERIFY(!product->devices().isEmpty()); // the candidates of its hardware type
    }
}

void TestRadioEndToEnd::determinationPicksEachCatalogDevice()
{
    const QList<std::pair<qint64, QString>> expected = {
        {0x1A2B3C, "DWTW 350"}, {0x1A0099, "DWTW 250"}, {0x1D0001, "VMC 200"},
        {0x2B0042, "VMB 450"},  {0x310007, "VMD 02"},
    };
    QVERIFY(discover());
    // Setting reads per unit and index, and the counts as they stood when its determination ended.
    QHash<qint64, QHash<int, int>> reads;
    QHash<qint64, QHash<int, int>> readsAtCompletion;
    QObject::connect(_dongle.get(), &VirtualDongle::frameReceived, this, [&reads, &expected](int, const QByteArray &data) {
        for (const auto &[address, name] : expected) {
            // The addressee, the class 2411, the length, then 00 00 00 and the index.
            const QByteArray request = QByteArray::fromHex(QByteArray::number(address, 16)) + QByteArray::fromHex("2411");
            // Each address listed has six hex digits, so it makes three bytes: for 0x1A2B3C the
            // search is for 1A 2B 3C 24 11. The index is read nine bytes after the first of them,
            // and shorter data is not counted.
            const qsizetype at = data.indexOf(request);
            if (at >= 0 && data.size() > at + 9)
                ++reads[address][quint8(data[at + 9])];
        }
    });
    // All are created before any is waited for, so the units are determined side by side over one
    // radio.
    std::vector<std::unique_ptr<DeviceDeterminationService>> determinations;
    for (const auto &[address, name] : expected) {
        determinations.push_back(std::make_unique<DeviceDeterminationService>(heard(address), *_products, *_store, nullptr));
        const qint64 unit = address;
        // Copies the counts at the moment of completion, because polling may go on and raise them
        // while other units are still being determined.
        QObject::connect(determinations.back().get(), &DeviceDeterminationService::completed, this,
                         [&reads, &readsAtCompletion, unit] { readsAtCompletion[unit] = reads.value(unit); });
    }
    // They select their settings on the next turn, which starts the polling at once.
    for (const auto &determination : determinations)
        QTRY_VERIFY_WITH_TIMEOUT(determination->isCompleted(), 25000);
    // Later frames no longer matter, and the handler refers to local variables of this function.
    QObject::disconnect(_dongle.get(), &VirtualDongle::frameReceived, this, nullptr);
    // Each ends at the answer to the last value it needs: no needed setting was asked for a second
    // time, which is what waiting for a later notification (a whole settings period) would cost.
    QVERIFY(!readsAtCompletion.value(0x1A2B3C).isEmpty()); // two candidates: it had to read
    for (const auto &[address, name] : expected) {
        // A unit that needed no reads has an empty table here and passes without a comparison,
        // which is why the check above insists on reads for 0x1A2B3C.
        const QHash<int, int> counts = readsAtCompletion.value(address);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 setting %2 read %3 times")
                                                     .arg(name).arg(it.key()).arg(it.value())));
    }
    for (const auto &determination : determinations)
        QVERIFY(awaitTask(determination->completion()));
    for (const auto &[address, name] : expected) {
        QVERIFY(heard(address)->isDetermined());
        QCOMPARE(heard(address)->name(), name);
    }
    for (const auto &determination : determinations)
        determination->dispose();
}

void TestRadioEndToEnd::pollingFillsSettingsAndActualData()
{
    QVERIFY(discover());
    const auto product = heard(0x1A2B3C);
    _products->addActiveChannel(ProductService::dashboardChannel);
    _products->selectProduct(product, ProductService::dashboardChannel, {4, 5, 6, 29}, true);
    _rf->polling().updateActualDataInterval(1000);
    pollSettingsNow();
    // The wait has to come first: value() is dereferenced below, which needs the settings to have
    // been answered.
    QTRY_VERIFY_WITH_TIMEOUT(product->settings().isInitialized({4, 5, 6, 29}), 10000);
    QCOMPARE(product->settings().value(6)->value, 1.0); // base ventilation on
    QCOMPARE(product->settings().value(29)->max, 4.0);
    QTRY_VERIFY_WITH_TIMEOUT(product->dataLog().formattedValues().size() >= 42, 10000);
    QCOMPARE(product->dataLog().types().size(), 42);
    // Data 1 shows the air quality that setting 29 selects (code 2: 800 ppm).
    QCOMPARE(product->dataLog().formattedValues().value(1), QStringLiteral("800"));
}

void TestRadioEndToEnd::writesChangeTheUnit()
{
    QVERIFY(discover());
    const auto product = heard(0x1A2B3C);
    // A write needs the unit's table entry of the setting: its polled answer.
    _products->addActiveChannel(ProductService::dashboardChannel);
    _products->selectProduct(product, ProductService::dashboardChannel, {29}, true);
    pollSettingsNow();
    QTRY_VERIFY_WITH_TIMEOUT(product->settings().isInitialized({29}), 10000);
    QVERIFY(awaitTask(_rf->writeSettingValue(product, 29, 1)));
    // First the unit itself must hold the new value, then the product must show it, which proves
    // the way there and the way back separately.
    QTRY_COMPARE(_dongle->settingValue(product->address(), 29), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(product->settings().value(29)->value, 1.0, 5000);

    // Out of range: the unit keeps its value and says so in its answer.
    QVERIFY(awaitTask(_rf->writeSettingValue(product, 29, 9)));
    // The unit holds 1 already, so comparing at once would pass before the write of 9 had reached
    // it. The time lets the write arrive; 9 is above the setting's maximum of 4.
    passRadioTime(500);
    QCOMPARE(_dongle->settingValue(product->address(), 29), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(product->settings().value(29)->value, 1.0, 5000);
    // Data 1 follows setting 29: 800 at code 2, 1000 now that the code is 1.
    QTRY_COMPARE_WITH_TIMEOUT(product->dataLog().formattedValues().value(1), QStringLiteral("1000"), 5000);

    QVERIFY(awaitTask(_rf->identifyProduct(product)));
    // Nothing is written without a received table entry.
    QVERIFY(!awaitTask(_rf->writeSettingValue(product, 77, 1)));
}

void TestRadioEndToEnd::pollingConvergesOnALossyRadio()
{
    QVERIFY(discover());
    // Loss begins only after the discovery, so this tests the polling alone: requests or answers
    // that get lost must be made up for by later rounds, hence the longer waits of 20000 ms.
    _dongle->setLossPercent(30);
    const auto product = heard(0x310007);
    _products->addActiveChannel(ProductService::dashboardChannel);
    _products->selectProduct(product, ProductService::dashboardChannel, {0, 150}, true);
    _rf->polling().updateActualDataInterval(800);
    pollSettingsNow();
    QTRY_VERIFY_WITH_TIMEOUT(product->settings().isInitialized({0, 150}), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(product->dataLog().formattedValues().size() >= 42, 20000);
    // cleanup() then disconnects over a link without loss.
    _dongle->setLossPercent(0);
}

QTEST_GUILESS_MAIN(TestRadioEndToEnd)
#include "tst_radio_end_to_end.moc"
