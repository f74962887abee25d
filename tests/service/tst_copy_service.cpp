/*
 * Checks CopyService against a recorded radio: what copy() keeps, when canPaste() agrees, and what
 * paste() sends and reports back. init() builds the chain of preferences, signed-in account, radio
 * and service anew for each test and cleanup() takes it down again, while the setting catalogue is
 * made once. Units come from unit(), which fills them through 2411 answers, the same way the paste
 * test later plays the unit's replies. The user's level and the levels in the catalogue together
 * decide which copied settings reach the radio.
 */
#include "communication/rf_service.h"
#include "service/copy_service.h"
#include "service/prefs_wrapper.h"
#include "service/product_service.h"
#include "service/setting_writes.h"
#include "service/token_vault.h"
#include "support/catalog_fixture.h"
#include "support/packet_bytes.h"
#include "support/recorded_radio.h"
#include "support/signed_in.h"

#include <QTest>
#include <QTimer>
#include <QtEndian>

// Copying setting values from one unit and pasting them into another of the same kind.
class TestCopyService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyKeepsTheValuesTheUnitHas();
    void pasteCondition_data();
    void pasteCondition();
    void pasteWritesWhatTheUserMayWrite_data();
    void pasteWritesWhatTheUserMayWrite();

private:
    std::shared_ptr<ProductInfo> unit(qint64 address, std::optional<qint64> controlBoard, bool read = true);

    // Made once in initTestCase() and kept for the whole run, unlike the unique_ptr members below,
    // which init() makes anew.
    std::unique_ptr<CatalogFixture> _catalog;
    std::unique_ptr<QTemporaryDir> _dir;
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
    std::unique_ptr<TestAccount> _account;
    ProductService _products;
    // Not owned here: taken from _radio in init(), and to be used only while that radio lives.
    RecordingSerialPort *_port = nullptr;
    std::unique_ptr<RecordedRadio> _radio;
    std::unique_ptr<CopyService> _copies;
};

namespace {

QByteArray answer2411(int index, int hundredths)
{
    return PacketBytes::answer2411Hundredths(index, hundredths);
}

} // namespace

void TestCopyService::initTestCase()
{
    _catalog = std::make_unique<CatalogFixture>();
    _catalog->addSetting(5, "BASIC", "BASIC");
    // The last argument is the level needed to write, so a BASIC user can paste 5 and 7 but not 6.
    _catalog->addSetting(6, "BASIC", "ADVANCED");
    _catalog->addSetting(7, "BASIC", "BASIC");
}

void TestCopyService::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir->path()), _vault);
    _account = std::make_unique<TestAccount>(*_prefs);
    _account->signInAs(QStringLiteral("BASIC"));
    _radio = std::make_unique<RecordedRadio>(_products);
    _port = _radio->port;
    _copies = std::make_unique<CopyService>(_account->account(), *_catalog->store, _radio->writes);
}

void TestCopyService::cleanup()
{
    // The service goes before the radio and the account it was built on, and the directory goes
    // last, after the preferences whose file lies in it.
    _copies.reset();
    _radio.reset();
    _account.reset();
    _prefs.reset();
    _dir.reset();
}

// Settings 5, 6 and 7 get ten times their index, because 1000 * index is in hundredths: 5 gives
// 5000, which reads as 50.0. Without a control board no device is set at all, and with read false
// the settings stay without values.
std::shared_ptr<ProductInfo> TestCopyService::unit(qint64 address, std::optional<qint64> controlBoard, bool read)
{
    auto product = CatalogFixture::unit(address);
    if (controlBoard) {
        Device device;
        device.id = address;
        device.controlBoardId = *controlBoard;
        product->setDevices({device});
    }
    if (read) {
        for (const int index : {5, 6, 7})
            product->settings().update2411(answer2411(index, 1000 * index));
    }
    return product;
}

void TestCopyService::copyKeepsTheValuesTheUnitHas()
{
    const auto source = unit(0x1A2B3C, 1);
    _copies->copy(source, {5, 6, 99}); // the unit has no setting 99
    // The unit holds setting 7 as well, but it was not asked for and so stays out.
    QCOMPARE(_copies->copiedSettings(), (QMap<int, double>{{5, 50.0}, {6, 60.0}}));
    QCOMPARE(_copies->sourceProduct(), source);
}

void TestCopyService::pasteCondition_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<qint64>("targetAddress");
    QTest::addColumn<bool>("targetRead");
    QTest::addColumn<int>("sourceBoard");  // -1: no device
    QTest::addColumn<int>("targetBoard");  // -1: no device
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("canPaste");

    // Each refusing row differs from this accepted one in a single point, so a failing row names
    // the condition that broke.
    QTest::newRow("another unit of the board") << true << qint64(0x1A0099) << true << 1 << 1 << "BASIC" << true;
    QTest::newRow("nothing copied") << false << qint64(0x1A0099) << true << 1 << 1 << "BASIC" << false;
    QTest::newRow("the unit it came from") << true << qint64(0x1A2B3C) << true << 1 << 1 << "BASIC" << false;
    QTest::newRow("settings not read yet") << true << qint64(0x1A0099) << false << 1 << 1 << "BASIC" << false;
    QTest::newRow("another control board") << true << qint64(0x1A0099) << true << 1 << 2 << "BASIC" << false;
    QTest::newRow("one side without a device") << true << qint64(0x1A0099) << true << 1 << -1 << "BASIC" << false;
    QTest::newRow("both without a device") << true << qint64(0x1A0099) << true << -1 << -1 << "BASIC" << true;
    // Board, address and values all fit here; canPaste() must still refuse when no copied setting
    // may be written.
    QTest::newRow("nothing the user may write") << true << qint64(0x1A0099) << true << 1 << 1 << "NONE" << false;
}

void TestCopyService::pasteCondition()
{
    QFETCH(bool, copied);
    QFETCH(qint64, targetAddress);
    QFETCH(bool, targetRead);
    QFETCH(int, sourceBoard);
    QFETCH(int, targetBoard);
    QFETCH(QString, level);
    QFETCH(bool, canPaste);

    _account->signInAs(level);
    const auto board = [](int id) { return id < 0 ? std::nullopt : std::optional<qint64>(id); };
    if (copied)
        _copies->copy(unit(0x1A2B3C, board(sourceBoard)), {5, 6, 7});
    const auto target = unit(targetAddress, board(targetBoard), targetRead);
    QCOMPARE(awaitTask(_copies->canPaste(target)), canPaste);
}

void TestCopyService::pasteWritesWhatTheUserMayWrite_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("shown5");
    QTest::addColumn<double>("shown7");
    QTest::addColumn<int>("reads");
    // The unit answers each write with what it then holds; a silent one is read again, in vain.
    QTest::newRow("takes them") << "takes" << int(SettingApplyOutcome::written) << 50.0 << 70.0 << 0;
    // Answers do arrive in this case, but with the old 1.0 and 3.0 instead of the 50.0 and 70.0
    // sent, and that difference makes it a refusal.
    QTest::newRow("keeps its values") << "keeps" << int(SettingApplyOutcome::refusedByUnit) << 1.0 << 3.0 << 0;
    QTest::newRow("stays silent") << "silent" << int(SettingApplyOutcome::noAnswer) << 1.0 << 3.0 << 2;
}

void TestCopyService::pasteWritesWhatTheUserMayWrite()
{
    QFETCH(QString, unit);
    QFETCH(int, outcome);
    QFETCH(double, shown5);
    QFETCH(double, shown7);
    QFETCH(int, reads);

    // The fetched string hides the helper of the same name, hence this->.
    _copies->copy(this->unit(0x1A2B3C, 1), {5, 6, 7});
    const auto target = this->unit(0x1A0099, 1);
    const auto setShown = [&target](int index, double value) {
        target->settings().update2411(answer2411(index, int(value * 100)));
    };
    // unit() gave the target the same 50, 60 and 70 as the source. Other values are needed here,
    // or a setting that was written could not be told from one that was kept.
    setShown(5, 1);
    setShown(6, 2);
    setShown(7, 3);
    // The writes carry the setting's tag, here 0 for all: the unit takes them in the order sent.
    QList<int> writtenIndices{5, 7};
    // Plays the unit: only 2411 packets of service type 2, the writes, are answered, each using up
    // the next expected index. A unit that keeps its values reports what it already shows.
    _port->onPacket = [&](const Ramses2RFPacket &packet) {
        if (packet.messageClass != 0x2411 || unit == QLatin1String("silent"))
            return;
        if (packet.serviceType() == 2 && !writtenIndices.isEmpty()) {
            const int index = writtenIndices.takeFirst();
            const double value = unit == QLatin1String("takes") ? _copies->copiedSettings().value(index)
                                                                 : target->settings().value(index)->value;
            // The answer comes from the event loop 10 ms later, not from inside the send, and well
            // within the 300 ms set below.
            QTimer::singleShot(10, this, [setShown, index, value] { setShown(index, value); });
        }
    };
    _radio->writes.setAnswerTimeout(std::chrono::milliseconds(300));
    // A BASIC user may not write setting 6.
    QCOMPARE(awaitTask(_copies->countPasteableSettings(target)), 2);
    // Marks where the paste begins, so that earlier packets are not counted below.
    const qsizetype before = _port->sentPackets().size();
    const QHash<int, SettingApplyOutcome> outcomes = awaitTask(_copies->paste(target));
    // The callback refers to locals of this test and must not stay on the port after they are
    // gone.
    _port->onPacket = nullptr;

    // Setting 6 must be missing from the result altogether: a setting the user may not write gets
    // no outcome.
    QCOMPARE(outcomes, (QHash<int, SettingApplyOutcome>{{5, SettingApplyOutcome(outcome)}, {7, SettingApplyOutcome(outcome)}}));
    // What is shown is what the unit reported, never the value merely sent.
    QCOMPARE(target->settings().value(5)->value, shown5);
    QCOMPARE(target->settings().value(6)->value, 2.0);
    QCOMPARE(target->settings().value(7)->value, shown7);
    QList<Ramses2RFPacket> writes;
    int readBacks = 0;
    for (const Ramses2RFPacket &packet : _port->sentPackets().mid(before)) {
        if (packet.messageClass == 0x2411 && packet.serviceType() == 2)
            writes.append(packet);
        else if (packet.messageClass == 0x2411)
            ++readBacks;
    }
    QCOMPARE(writes.size(), 2);
    QCOMPARE(*writes[0].address1, DeviceAddress(0x1A0099));
    // Counted over both settings: the silent unit causes two reads in all, an answering one none.
    QCOMPARE(readBacks, reads);
}

QTEST_MAIN(TestCopyService)
#include "tst_copy_service.moc"
