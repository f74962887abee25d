#include "service/copy_service.h"
#include "service/polling_subscription.h"
#include "service/setting_writes.h"
#include "service/settings_files/multi_unit_applier.h"
#include "service/settings_files/settings_files.h"
#include "service/tile_setting_writer.h"
#include "service/visible_catalog.h"
#include "service/access.h"
#include "support/dongle_frames.h"
#include "support/sim_app_test.h"
#include "utils/detached_task.h"

#include <QTest>

// Every way a setting reaches a unit, against the simulated units: from a tile, the settings
// list's editor, a paste and a settings file. Each shows the value as pending at once, and ends
// with the unit's own report: written when the unit took it, refused when it keeps its value,
// no answer when it stays silent. The value shown is then what the unit reported last.
class TestWritePaths : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyPathEndsWithTheUnitsReport_data();
    void everyPathEndsWithTheUnitsReport();
    void signedOutNothingLeaves_data();
    void signedOutNothingLeaves();
    void settingsBeyondReachAreCountedRefused();

private:
    // A setting both units report, that the user may write, with room for another value.
    int writableIndex(const std::shared_ptr<ProductInfo> &unit);
    // Signed in as ADVANCED with both units in range, listening to them as an open list does
    // (their answers are taken, nothing is polled): a writable setting the two report, the
    // target's value of it and another value to write. _prepared stays empty when that fails.
    void prepare(PollingSubscription &listening);

    struct Prepared
    {
        std::shared_ptr<ProductInfo> written;
        std::shared_ptr<ProductInfo> other;
        int index;
        double before;
        double value;
    };
    std::optional<Prepared> _prepared;
    void readFromUnit(const std::shared_ptr<ProductInfo> &unit, int index);

    QTemporaryDir _files;
};

namespace {

const DeviceAddress target(0x1A2B3C);
const DeviceAddress source(0x1A0099); // a unit of the same kind, for the paste and the file

// Time for the slowest ending: the write behind the polling reads, the answer wait, then the
// read-back's wait without an answer.
constexpr int outcomeBoundMs = 10000;

} // namespace

void TestWritePaths::initTestCase()
{
    QVERIFY(_files.isValid());
    synchronizeCatalog();
}

void TestWritePaths::init()
{
    startOnFreshCopy();
}

void TestWritePaths::cleanup()
{
    stopAndForget();
}

void TestWritePaths::readFromUnit(const std::shared_ptr<ProductInfo> &unit, int index)
{
    QVERIFY(awaitTask(_services->rf().createTaggedSettingReadRequest(unit->address(), index)));
    QTRY_VERIFY_WITH_TIMEOUT(unit->settings().isInitialized({index}), 5000);
}

int TestWritePaths::writableIndex(const std::shared_ptr<ProductInfo> &unit)
{
    const auto visible = awaitTask(_services->visibleCatalog().settingsOf(*unit));
    if (!visible)
        return -1;
    for (const Setting &setting : visible->items) {
        if (!setting.index || !Access::hasAccess(visible->access, setting.writeAccess))
            continue;
        const int index = int(*setting.index);
        if (!awaitTask(_services->rf().createTaggedSettingReadRequest(unit->address(), index)))
            continue;
        if (!QTest::qWaitFor([&] { return unit->settings().isInitialized({index}); }, 3000))
            continue;
        const auto value = unit->settings().value(index);
        if (value->step > 0 && value->max - value->min >= 2 * value->step)
            return index;
    }
    return -1;
}

void TestWritePaths::prepare(PollingSubscription &listening)
{
    _prepared.reset();
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));
    storeConnected({"1A2B3C", "1A0099"});
    refreshUntilAllInRange();
    const std::shared_ptr<ProductInfo> written = _services->rf().product(target);
    const std::shared_ptr<ProductInfo> other = _services->rf().product(source);
    QVERIFY(written && other);
    for (const auto &shown : {written, other})
        listening.poll(shown, {}, false);
    const int index = writableIndex(written);
    QVERIFY(index >= 0);
    readFromUnit(other, index);
    const auto held = written->settings().value(index);
    const double before = held->value;
    const double value = before + held->step <= held->max ? before + held->step : before - held->step;
    _prepared = Prepared{written, other, index, before, value};
}

void TestWritePaths::everyPathEndsWithTheUnitsReport_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("unit"); // takes, keeps (refuses) or silent
    QTest::addColumn<SettingApplyOutcome>("outcome");

    const QList<std::pair<const char *, SettingApplyOutcome>> behaviours{
        {"takes", SettingApplyOutcome::written},
        {"keeps", SettingApplyOutcome::refusedByUnit},
        {"silent", SettingApplyOutcome::noAnswer}};
    for (const char *path : {"tile", "editor", "paste", "file"}) {
        for (const auto &[unit, outcome] : behaviours)
            QTest::newRow(qPrintable(QStringLiteral("%1, unit %2").arg(path, unit))) << path << unit << outcome;
    }
}

void TestWritePaths::everyPathEndsWithTheUnitsReport()
{
    QFETCH(QString, path);
    QFETCH(QString, unit);
    QFETCH(SettingApplyOutcome, outcome);

    PollingSubscription listening(_services->products(), PollingSubscription::Purpose::overview);
    prepare(listening);
    QVERIFY(_prepared);
    const auto [written, other, index, before, value] = *_prepared;

    SettingWrites &writes = _services->settingWrites();
    // Shared with the writes, which may outlive a failed check of this function.
    const auto ended = std::make_shared<std::optional<SettingApplyOutcome>>();
    std::optional<SettingApplyOutcome> notTaken;
    const QObject told;
    connect(&writes, &SettingWrites::notTaken, &told,
            [&notTaken](const SettingWrites::NotTaken &said) { notTaken = said.outcome; });
    const auto keep = [ended, index](QHash<int, SettingApplyOutcome> outcomes) { *ended = outcomes.value(index); };
    // The other unit holds the new value, for the paste and the file to bring over.
    if (path == "paste" || path == "file") {
        QCOMPARE(awaitTask(writes.write(other, index, value)), SettingApplyOutcome::written);
        QCOMPARE(other->settings().value(index)->value, value);
    }
    std::optional<SettingsFile> file;
    if (path == "paste")
        _services->copies().copy(other, {index});
    if (path == "file") {
        const auto visible = awaitTask(_services->visibleCatalog().settingsOf(*other));
        QVERIFY(visible);
        const QString saved = _files.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag()));
        QVERIFY(SettingsFiles::save(SettingsFiles::build(*other, visible->items), saved));
        file = SettingsFiles::load(saved);
        QVERIFY(file);
    }

    // What the list shows at the moment the write becomes pending (the unit may answer within a
    // few milliseconds after).
    std::optional<std::pair<double, double>> shownWhenPending; // pending value, the unit's value
    QObject watching;
    written->settings().addListener(&watching,
        [&shownWhenPending, written = written.get()](int changed) {
            if (!shownWhenPending && written->settings().pendingWrite(changed))
                shownWhenPending
                    = {*written->settings().pendingWrite(changed), written->settings().value(changed)->value};
        },
        {index});

    if (unit == "keeps")
        _dongle->setWriteRefused(target, index, true);
    if (unit == "silent")
        _dongle->setUnitSilent(target, true);

    if (path == "tile") {
        const auto context = awaitTask(WidgetContext::fromIdentifier(written, WidgetIdentifier({index}, {}),
                                                                     _services->store()));
        QVERIFY(context);
        QVERIFY(TileSettingWriter(writes, *context, QStringLiteral("ADVANCED")).write(index, value));
    } else if (path == "editor") {
        runDetached(writes.write(written, index, value));
    } else if (path == "paste") {
        runDetached([](CopyService &copies, std::shared_ptr<ProductInfo> into, auto done) -> QCoro::Task<> {
            done(co_await copies.paste(into));
        }(_services->copies(), written, keep));
    } else {
        QList<SettingApplyRequest> requests;
        for (const SettingsFileEntry &entry : file->settings) {
            if (entry.index == index)
                requests.append({index, entry.value, true});
        }
        QCOMPARE(requests.size(), 1);
        runDetached([](SettingWrites &all, std::shared_ptr<ProductInfo> into, QList<SettingApplyRequest> chosen,
                       auto done) -> QCoro::Task<> { done(co_await all.writeAll(into, chosen)); }(
            writes, written, requests, keep));
    }

    // Shown as pending at once, the unit's value unchanged.
    QTRY_VERIFY_WITH_TIMEOUT(shownWhenPending, 1000);
    QCOMPARE(shownWhenPending->first, value);
    QCOMPARE(shownWhenPending->second, before);
    // Then the unit's report, within the bound.
    QTRY_VERIFY_WITH_TIMEOUT(!written->settings().pendingWrite(index), outcomeBoundMs);
    if (path == "tile" || path == "editor")
        *ended = notTaken.value_or(SettingApplyOutcome::written);
    else
        QTRY_VERIFY(ended->has_value());
    QCOMPARE(**ended, outcome);
    // A write that did not go through is said to the user; one that did is not.
    QCOMPARE(notTaken.has_value(), (path == "tile" || path == "editor") && outcome != SettingApplyOutcome::written);
    // By every path, a write not taken stays on the setting with what was asked and what was held.
    const std::optional<RefusedWrite> refusal = written->settings().refusedWrite(index);
    QCOMPARE(refusal.has_value(), outcome != SettingApplyOutcome::written);
    if (refusal) {
        QCOMPARE(refusal->asked, value);
        QCOMPARE(refusal->held, std::optional<double>(before));
        QCOMPARE(refusal->reason, SettingWrites::outcomeText(outcome));
    }
    if (outcome == SettingApplyOutcome::noAnswer) {
        // The tool cannot know what a silent unit did: it shows the last value the unit gave.
        QCOMPARE(written->settings().value(index)->value, before);
        return;
    }
    // What is shown is what the unit holds.
    const double holds = _dongle->settingValue(target, index);
    QCOMPARE(holds, outcome == SettingApplyOutcome::written ? value : before);
    QCOMPARE(written->settings().value(index)->value, holds);
}

void TestWritePaths::signedOutNothingLeaves_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"tile", "unit tile", "editor", "paste", "file", "several units"})
        QTest::newRow(path) << path;
}

// Signed in, the screens were built offering the write; signed out since, the write is refused
// before anything is sent, whatever the screen still offers.
void TestWritePaths::signedOutNothingLeaves()
{
    QFETCH(QString, path);

    PollingSubscription listening(_services->products(), PollingSubscription::Purpose::overview);
    prepare(listening);
    QVERIFY(_prepared);
    const auto [written, other, index, before, value] = *_prepared;
    SettingWrites &writes = _services->settingWrites();
    QCOMPARE(awaitTask(writes.write(other, index, value)), SettingApplyOutcome::written);
    _services->copies().copy(other, {index});
    // A file of the unit's own settings, for the units it is applied to.
    const auto visible = awaitTask(_services->visibleCatalog().settingsOf(*written));
    QVERIFY(visible);
    const QString saved = _files.filePath(QStringLiteral("signed-out-%1.json").arg(QTest::currentDataTag()));
    QVERIFY(SettingsFiles::save(SettingsFiles::build(*written, visible->items), saved));
    const std::optional<SettingsFile> file = SettingsFiles::load(saved);
    QVERIFY(file);
    const auto context
        = awaitTask(WidgetContext::fromIdentifier(written, WidgetIdentifier({index}, {}), _services->store()));
    QVERIFY(context);

    awaitTask(_services->account().signOut());
    QCOMPARE(_services->account().access(), Access::none);
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    std::optional<SettingApplyOutcome> outcome;
    if (path == "tile") {
        // Built for an ADVANCED user.
        QVERIFY(TileSettingWriter(writes, *context, QStringLiteral("ADVANCED")).write(index, value));
        QVERIFY(QTest::qWaitFor([&] { return !written->settings().pendingWrite(index); }, 5000));
    } else if (path == "unit tile") {
        outcome = awaitTask(writes.write(written, index, value));
    } else if (path == "editor") {
        // As the settings list opened while signed in holds it.
        const auto setting = std::find_if(visible->items.begin(), visible->items.end(),
            [index](const Setting &each) { return each.index && int(*each.index) == index; });
        QVERIFY(setting != visible->items.end());
        outcome = awaitTask(UnitSetting(*setting, written, visible->access, writes).write(value));
    } else if (path == "paste") {
        const QHash<int, SettingApplyOutcome> pasted = awaitTask(_services->copies().paste(written));
        QVERIFY(!pasted.contains(index) || pasted.value(index) == SettingApplyOutcome::refusedAccess);
    } else if (path == "file") {
        const QHash<int, SettingApplyOutcome> outcomes = awaitTask(writes.writeAll(written, {{index, value, true}}));
        outcome = outcomes.value(index);
    } else {
        MultiUnitApplier applier(_services->rf(), _services->visibleCatalog(), writes, _services->products());
        const QList<UnitApplyResult> results = awaitTask(applier.apply(*file, {written}));
        QCOMPARE(results.size(), 1);
        QVERIFY2(results.constFirst().outcome == UnitApplyResult::Outcome::notPermitted, qPrintable(results.constFirst().reason));
        QCOMPARE(results.constFirst().text(), QStringLiteral("Not sent: no write access"));
    }
    if (outcome)
        QCOMPARE(*outcome, SettingApplyOutcome::refusedAccess);
    passRadioTime(1000);
    QCOMPARE(frames2411(frames, QByteArray::fromHex("1A2B3C"), 22), 0);
    QCOMPARE(_dongle->settingValue(target, index), before);
    QVERIFY(!written->settings().pendingWrite(index));
}

// A file applied by a user who may write only part of it, with a setting the unit does not have:
// what is left alone counts as refused, with the reason, never as written.
void TestWritePaths::settingsBeyondReachAreCountedRefused()
{
    PollingSubscription listening(_services->products(), PollingSubscription::Purpose::overview);
    prepare(listening);
    QVERIFY(_prepared);
    const std::shared_ptr<ProductInfo> written = _prepared->written;
    const int own = _prepared->index; // ADVANCED may write it
    // The file: that setting as the unit holds it, the settings only an ADMIN may write (as an
    // ADMIN's file would hold them), and an index past the unit's list.
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADMIN"));
    const auto admin = awaitTask(_services->visibleCatalog().settingsOf(*written));
    QVERIFY(admin);
    SettingsFile file = SettingsFiles::build(*written, {});
    file.settings = {{own, QStringLiteral("own"), _prepared->before, QString()}};
    int adminOnly = 0;
    for (const Setting &setting : admin->items) {
        if (setting.index && !Access::hasAccess(Access::advanced, setting.writeAccess)
            && Access::hasAccess(Access::admin, setting.writeAccess)) {
            file.settings.append({int(*setting.index), setting.name, 0, QString()});
            ++adminOnly;
        }
    }
    QVERIFY2(adminOnly > 0, "no setting only an ADMIN may write");
    const int past = int(written->settings().settingValues().size()) + 5;
    file.settings.append({past, QStringLiteral("Not on this unit"), 1, QString()});
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));

    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    MultiUnitApplier applier(_services->rf(), _services->visibleCatalog(), _services->settingWrites(),
                             _services->products());
    const QList<UnitApplyResult> results = awaitTask(applier.apply(file, {written}));
    QCOMPARE(results.size(), 1);
    const UnitApplyResult &result = results.constFirst();
    QCOMPARE(result.outcome, UnitApplyResult::Outcome::notAll);
    QCOMPARE(result.unchanged, 1);
    QCOMPARE(result.refusedAccess, adminOnly);
    QCOMPARE(result.notOnUnit, 1);
    QCOMPARE(result.refused, adminOnly + 1);
    QVERIFY2(result.reason.contains(QStringLiteral("%1 not yours to change (access level)").arg(adminOnly)),
             qPrintable(result.reason));
    QVERIFY2(result.reason.contains(QStringLiteral("1 not on this unit")), qPrintable(result.reason));
    QCOMPARE(frames2411(frames, QByteArray::fromHex("1A2B3C"), 22), 0);
}

QTEST_MAIN(TestWritePaths)
#include "tst_write_paths.moc"
