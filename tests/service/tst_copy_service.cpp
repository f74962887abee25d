#include "communication/rf_service.h"
#include "service/copy_service.h"
#include "service/prefs_wrapper.h"
#include "service/product_service.h"
#include "service/token_vault.h"
#include "support/catalog_fixture.h"
#include "support/recording_serial_port.h"
#include "support/signed_in.h"

#include <QTest>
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
    void pasteWritesWhatTheUserMayWrite();

private:
    std::shared_ptr<ProductInfo> unit(qint64 address, std::optional<qint64> controlBoard, bool read = true);

    std::unique_ptr<CatalogFixture> _catalog;
    std::unique_ptr<QTemporaryDir> _dir;
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
    ProductService _products;
    RecordingSerialPort *_port = nullptr;
    std::unique_ptr<RfService> _rf;
    std::unique_ptr<CopyService> _copies;
};

namespace {

// A 0x2411 answer of setting `index` with type 0x92 (hundredths): the value, min 0, max 100,
// step 0.5, count 60.
QByteArray answer2411(int index, int hundredths)
{
    QByteArray value(4, '\0');
    qToBigEndian<qint32>(hundredths, value.data());
    return QByteArray::fromHex("000000") + QByteArray(1, char(index)) + QByteArray::fromHex("92") + value
           + QByteArray::fromHex("00000000 00002710 00000032") + QByteArray(1, char(60));
}

} // namespace

void TestCopyService::initTestCase()
{
    _catalog = std::make_unique<CatalogFixture>();
    _catalog->addSetting(5, "BASIC", "BASIC");
    _catalog->addSetting(6, "BASIC", "ADVANCED");
    _catalog->addSetting(7, "BASIC", "BASIC");
}

void TestCopyService::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir->path()), _vault);
    storeSignIn(*_prefs, QStringLiteral("BASIC"));
    _rf = std::make_unique<RfService>(
        [this](SerialParserOwner &owner) {
            auto created = std::make_unique<RecordingSerialPort>(owner);
            _port = created.get();
            return created;
        },
        _products, RfService::Determiner{});
    _port->commandQueue().start();
    _copies = std::make_unique<CopyService>(*_prefs, *_catalog->store, *_rf);
}

void TestCopyService::cleanup()
{
    _copies.reset();
    _rf.reset();
    _prefs.reset();
    _dir.reset();
}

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

    QTest::newRow("another unit of the board") << true << qint64(0x1A0099) << true << 1 << 1 << "BASIC" << true;
    QTest::newRow("nothing copied") << false << qint64(0x1A0099) << true << 1 << 1 << "BASIC" << false;
    QTest::newRow("the unit it came from") << true << qint64(0x1A2B3C) << true << 1 << 1 << "BASIC" << false;
    QTest::newRow("settings not read yet") << true << qint64(0x1A0099) << false << 1 << 1 << "BASIC" << false;
    QTest::newRow("another control board") << true << qint64(0x1A0099) << true << 1 << 2 << "BASIC" << false;
    QTest::newRow("one side without a device") << true << qint64(0x1A0099) << true << 1 << -1 << "BASIC" << false;
    QTest::newRow("both without a device") << true << qint64(0x1A0099) << true << -1 << -1 << "BASIC" << true;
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

    storeSignIn(*_prefs, level);
    const auto board = [](int id) { return id < 0 ? std::nullopt : std::optional<qint64>(id); };
    if (copied)
        _copies->copy(unit(0x1A2B3C, board(sourceBoard)), {5, 6, 7});
    const auto target = unit(targetAddress, board(targetBoard), targetRead);
    QCOMPARE(awaitTask(_copies->canPaste(target)), canPaste);
}

void TestCopyService::pasteWritesWhatTheUserMayWrite()
{
    _copies->copy(unit(0x1A2B3C, 1), {5, 6, 7});
    const auto target = unit(0x1A0099, 1);
    target->settings().value(5)->value = 1;
    target->settings().value(6)->value = 2;
    target->settings().value(7)->value = 3;
    // A BASIC user may not write setting 6.
    QCOMPARE(awaitTask(_copies->countPasteableSettings(target)), 2);
    const qsizetype before = _port->sentPackets().size();
    QCOMPARE(awaitTask(_copies->paste(target)), 2);
    QCOMPARE(target->settings().value(5)->value, 50.0);
    QCOMPARE(target->settings().value(6)->value, 2.0);
    QCOMPARE(target->settings().value(7)->value, 70.0);
    QList<Ramses2RFPacket> writes;
    for (const Ramses2RFPacket &packet : _port->sentPackets().mid(before)) {
        if (packet.messageClass == 0x2411 && packet.serviceType() == 2)
            writes.append(packet);
    }
    QCOMPARE(writes.size(), 2);
    QCOMPARE(*writes[0].address1, DeviceAddress(0x1A0099));
}

QTEST_MAIN(TestCopyService)
#include "tst_copy_service.moc"
