/*
 * Checks what a session opened on one unit lets a signed-in user see and write. One catalog of
 * settings serves all tests, while the rig with the account, the radio port and the product list
 * is built anew for each. A test signs in at a level, makes a session for a unit and waits for
 * openSettings before it reads settings from the session. The checks then cover the shown indices,
 * the reason for an empty list, refused writes and the end of polling.
 */
#include "models/settings.h"
#include "service/unit_session.h"
#include "support/await_task.h"
#include "support/catalog_fixture.h"
#include "support/packet_bytes.h"
#include "support/session_rig.h"

#include <QTest>

// A screen's session with one unit: the settings the user may see, what may be written, and the
// polling that goes with the session.
class TestUnitSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsWhatTheLevelAllows_data();
    void showsWhatTheLevelAllows();
    void saysWhyNothingShows_data();
    void saysWhyNothingShows();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void pollingEndsWithTheSession();

private:
    // The caller owns the session, so a test ends it by letting the pointer go out of scope.
    std::unique_ptr<UnitSession> session(const std::shared_ptr<ProductInfo> &unit) { return _rig->session(unit); }

    std::unique_ptr<CatalogFixture> _catalog;
    // Declared after the catalog and so destroyed before it, since the rig is built on the
    // catalog's store.
    std::unique_ptr<SessionRig> _rig;
};

void TestUnitSession::initTestCase()
{
    _catalog = std::make_unique<CatalogFixture>();
    _catalog->addSetting(4, "BASIC", "BASIC");
    _catalog->addSetting(5, "BASIC", "ADMIN"); // seen by all, written by administrators
    _catalog->addSetting(30, "ADMIN", "ADMIN");
}

void TestUnitSession::init()
{
    _rig = std::make_unique<SessionRig>(*_catalog->store);
    _rig->radio.writes.setAnswerTimeout(std::chrono::milliseconds(300));
}

void TestUnitSession::cleanup()
{
    _rig.reset();
}

void TestUnitSession::showsWhatTheLevelAllows_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QList<int>>("writable");

    QTest::newRow("basic") << "BASIC" << QList<int>{4, 5} << QList<int>{4};
    QTest::newRow("admin") << "ADMIN" << QList<int>{4, 5, 30} << QList<int>{4, 5, 30};
}

void TestUnitSession::showsWhatTheLevelAllows()
{
    QFETCH(QString, level);
    QFETCH(QList<int>, visible);
    QFETCH(QList<int>, writable);

    _rig->account.signInAs(level);
    const auto unit = CatalogFixture::unit(0x1A0001);
    const auto opened = session(unit);
    QVERIFY(awaitTask(opened->openSettings()));
    QCOMPARE(opened->access(), level);
    QList<int> shown = opened->settingIndices();
    // Sorted because the expected lists are ascending and the session's own order is not under
    // test.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, visible);
    QList<int> mayWrite;
    for (const int index : {4, 5, 30}) {
        // An absent setting and one that is found but closed to writing are both left out. At
        // BASIC, 5 is shown yet fails mayWrite, so 4 remains.
        if (const std::optional<UnitSetting> setting = opened->setting(index); setting && setting->mayWrite())
            mayWrite.append(index);
    }
    QCOMPARE(mayWrite, writable);
    // Not reported yet: nothing to show.
    QVERIFY(!opened->setting(4)->reported());
}

void TestUnitSession::saysWhyNothingShows_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<VisibleCatalog::Empty>("empty");

    QTest::newRow("some shown") << "BASIC" << CatalogFixture::hardwareType << VisibleCatalog::Empty::no;
    // The catalog's settings are open to BASIC or ADMIN, so NONE finds the list but nothing in it.
    QTest::newRow("none open to the level") << "NONE" << CatalogFixture::hardwareType
                                            << VisibleCatalog::Empty::hiddenByAccess;
    QTest::newRow("list not in the catalog") << "ADMIN" << CatalogFixture::hardwareType + 1
                                             << VisibleCatalog::Empty::listNotInCatalog;
}

void TestUnitSession::saysWhyNothingShows()
{
    QFETCH(QString, level);
    QFETCH(int, hardwareType);
    QFETCH(VisibleCatalog::Empty, empty);

    _rig->account.signInAs(level);
    const auto opened = session(CatalogFixture::unit(0x1A0001, hardwareType));
    QVERIFY(awaitTask(opened->openSettings()));
    QCOMPARE(opened->settingsEmpty(), empty);
    QCOMPARE(opened->settings().isEmpty(), empty != VisibleCatalog::Empty::no);
}

void TestUnitSession::refusedBeforeSending_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<SettingApplyOutcome>("outcome");

    // The unit reports 10.00 in 0 to 100, step 0.5 (0x2411, type 0x92).
    QTest::newRow("may not write it") << 5 << 12.0 << SettingApplyOutcome::refusedAccess;
    // Each row breaks one rule alone: 100.5 is a whole 201 steps but above 100, 12.25 is in range
    // but 24.5 steps, and the 12.0 for setting 5 fits both, which leaves access as the reason.
    QTest::newRow("above the unit's range") << 4 << 100.5 << SettingApplyOutcome::refusedRange;
    QTest::newRow("off the unit's step") << 4 << 12.25 << SettingApplyOutcome::refusedStep;
}

void TestUnitSession::refusedBeforeSending()
{
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(SettingApplyOutcome, outcome);

    _rig->account.signInAs("BASIC");
    const auto unit = CatalogFixture::unit(0x1A0001);
    // 1000 hundredths make the 10.0 checked at the end. Both reports go in before the session
    // opens, so reported() has a value whichever setting the row picks.
    unit->settings().update2411(PacketBytes::answer2411Hundredths(4, 1000, 0x0031));
    unit->settings().update2411(PacketBytes::answer2411Hundredths(5, 1000, 0x0032));
    const auto opened = session(unit);
    QVERIFY(awaitTask(opened->openSettings()));
    const std::optional<UnitSetting> setting = opened->setting(index);
    QVERIFY(setting && setting->reported());
    QCOMPARE(awaitTask(setting->write(value)), outcome);
    // A refusal must leave no trace: nothing sent, nothing pending and the reported value
    // unchanged.
    QVERIFY(_rig->radio.port->sentPackets().isEmpty());
    QVERIFY(!setting->pending());
    QCOMPARE(setting->reported()->value, 10.0);
}

void TestUnitSession::pollingEndsWithTheSession()
{
    _rig->account.signInAs("BASIC");
    const auto unit = CatalogFixture::unit(0x1A0001);
    {
        // The block bounds the session's life while the unit outlives it, so the check after it
        // shows that destroying the session ends the polling.
        const auto opened = session(unit);
        QVERIFY(awaitTask(opened->openSettings()));
        opened->polling().poll(unit, opened->settingIndices(), false);
        QVERIFY(_rig->products.isActiveProduct(*unit));
    }
    QVERIFY(!_rig->products.isActiveProduct(*unit));
}

QTEST_GUILESS_MAIN(TestUnitSession)
#include "tst_unit_session.moc"
