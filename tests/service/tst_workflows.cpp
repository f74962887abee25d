/*
 * Drives AddUnitsWorkflow and OpenUnitsWorkflow through real AppServices built on a temporary data
 * directory and a radio without a dongle. Each test gets fresh services from init(), so whatever
 * it needs in the store it must put there first. The workflows finish on the event loop: a test
 * calls start(), then waits with the QTRY macros until the state or a signal count arrives. Signal
 * spies keep the order of states and show that ready has not come too early.
 */
#include "service/add_units_workflow.h"
#include "service/app_services.h"
#include "service/connected_device_service.h"
#include "service/open_units_workflow.h"
#include "storage/repositories.h"
#include "support/await_task.h"
#include "support/no_dongle.h"
#include "support/test_radio_pace.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The adding and opening of units as the screens drive them, on services without a dongle.
class TestWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addingStoresDeterminesAndRecords();
    void addingRefusesASecondStart();
    void openingWaitsForItsCheck();
    void openingDuringARunWaitsForItsEnd();
    void cancelAbandonsTheOpening();

private:
    // Declared before the services so that it is destroyed after them: the store keeps its data in
    // this directory.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<AppServices> _services;
};

namespace {

// The address is given as a number here and looked up later as hexadecimal text: 0x1A2B3C is the
// record "1A2B3C".
std::shared_ptr<ProductInfo> unit(qint64 address, const QList<Device> &candidates)
{
    auto product = std::make_shared<ProductInfo>(DeviceAddress(address), 0x11, 18, 4, 3,
                                                 LocalizedString::fromString("Unit"), -50, std::nullopt);
    product->setDevices(candidates);
    return product;
}

// A spy holds one argument list per emission, so the result keeps the order of the signals,
// repeated states included.
QList<AddUnitsWorkflow::State> statesOf(const QSignalSpy &spy)
{
    QList<AddUnitsWorkflow::State> states;
    for (const QList<QVariant> &arguments : spy)
        states.append(arguments.at(0).value<AddUnitsWorkflow::State>());
    return states;
}

} // namespace

void TestWorkflows::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    AppOptions options = AppOptions::defaults();
    options.dataDir = _dir->path();
    _services = std::make_unique<AppServices>(options, noDongle(testRadioPace()));
}

void TestWorkflows::cleanup()
{
    // The services go first, because QTemporaryDir removes its directory when it is destroyed.
    _services.reset();
    _dir.reset();
}

void TestWorkflows::addingStoresDeterminesAndRecords()
{
    Device only;
    only.id = 7;
    only.name = QStringLiteral("DWTW 350");
    awaitTask(DeviceRepository(_services->store()).insertOrUpdate(only));
    AddUnitsWorkflow adding(_services->connectedDevices(), _services->products(), _services->store());
    // Connected before start(), so that a state emitted inside that call is recorded too.
    QSignalSpy states(&adding, &AddUnitsWorkflow::stateChanged);

    // A single candidate without identifying settings is taken as it is.
    QVERIFY(adding.start({unit(0x1A2B3C, {only})}));
    QTRY_COMPARE(adding.state(), AddUnitsWorkflow::State::done);
    QCOMPARE(statesOf(states),
             QList<AddUnitsWorkflow::State>({AddUnitsWorkflow::State::storing, AddUnitsWorkflow::State::determining,
                                             AddUnitsWorkflow::State::recording, AddUnitsWorkflow::State::done}));
    const std::optional<ConnectedDevice> record = awaitTask(_services->connectedDevices().device("1A2B3C"));
    // A failed QVERIFY leaves the test function, so the record is not dereferenced when it is
    // empty.
    QVERIFY(record);
    QCOMPARE(record->associatedDeviceId, std::optional<qint64>(7));
    QCOMPARE(record->name, std::optional<QString>("DWTW 350"));
}

void TestWorkflows::addingRefusesASecondStart()
{
    Device only;
    only.id = 3;
    only.name = QStringLiteral("VMC 200");
    AddUnitsWorkflow adding(_services->connectedDevices(), _services->products(), _services->store());
    // The refusal of an empty list leaves the workflow idle enough to start: the next call
    // succeeds on the same object.
    QVERIFY(!adding.start({})); // nothing ticked
    QVERIFY(adding.start({unit(0x1A2B3C, {only})}));
    // No event is processed between the two starts, so this one meets the first run. The single
    // unit counted at the end shows that the refused one was not added.
    QVERIFY(!adding.start({unit(0x1D0001, {only})}));
    QTRY_COMPARE(adding.state(), AddUnitsWorkflow::State::done);
    QCOMPARE(adding.units().size(), 1);
}

void TestWorkflows::openingWaitsForItsCheck()
{
    awaitTask(_services->connectedDevices().addConnected({unit(0x1A2B3C, {})}));
    OpenUnitsWorkflow opening(_services->connectedDevices(), _services->rf());
    QSignalSpy ready(&opening, &OpenUnitsWorkflow::ready);
    opening.start({"1A2B3C"});
    QTRY_COMPARE(opening.state(), OpenUnitsWorkflow::State::checking);
    QVERIFY(_services->rf().isDiscovering());
    // Checked while the state is still checking: the stored record alone must not make the units
    // ready.
    QCOMPARE(ready.count(), 0);
    // The check's end (one second of listening) makes the units ready to open.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
    QCOMPARE(opening.records().size(), 1);
    QCOMPARE(opening.records().constFirst().identifier, QStringLiteral("1A2B3C"));
}

void TestWorkflows::openingDuringARunWaitsForItsEnd()
{
    // The unit stored first, so that the opening meets the run and not its end.
    awaitTask(_services->connectedDevices().addConnected({unit(0x1A2B3C, {})}));
    // Started before the opening, so that the radio is already busy when the opening wants its
    // check.
    QVERIFY(_services->rf().sendAvailabilityCheck({}));
    OpenUnitsWorkflow opening(_services->connectedDevices(), _services->rf());
    QSignalSpy ready(&opening, &OpenUnitsWorkflow::ready);
    opening.start({"1A2B3C"});
    // Waiting for this state first puts the opening among the run's waiters before the test joins
    // it below.
    QTRY_COMPARE(opening.state(), OpenUnitsWorkflow::State::checking);
    // The list is current only once the run has ended; then the unit, which it did not hear, is
    // asked on its own. This waiter hears of the end after the opening's.
    std::optional<bool> askedAfterTheRun;
    // When the run ends, the opening has already begun its own check, so discovery is on again and
    // ready is still empty. Had the opening taken the run's end for its answer, ready would have
    // been counted by now and this would be false.
    QVERIFY(_services->rf().joinRun([&] { askedAfterTheRun = _services->rf().isDiscovering() && ready.isEmpty(); }));
    QTRY_VERIFY_WITH_TIMEOUT(askedAfterTheRun, 3000);
    QVERIFY(*askedAfterTheRun);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
    QCOMPARE(opening.state(), OpenUnitsWorkflow::State::ready);
}

void TestWorkflows::cancelAbandonsTheOpening()
{
    OpenUnitsWorkflow opening(_services->connectedDevices(), _services->rf());
    QSignalSpy ready(&opening, &OpenUnitsWorkflow::ready);
    opening.start({"1A2B3C"});
    opening.cancel();
    // Compared without waiting: cancel() has to be back at idle when it returns.
    QCOMPARE(opening.state(), OpenUnitsWorkflow::State::idle);
    passRadioTime(1300); // longer than a check would take
    QCOMPARE(ready.count(), 0);
}

QTEST_GUILESS_MAIN(TestWorkflows)
#include "tst_workflows.moc"
