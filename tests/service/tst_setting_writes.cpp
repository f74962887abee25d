#include "communication/rf_service.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/product_service.h"
#include "service/setting_writes.h"
#include "support/await_task.h"
#include "support/packet_bytes.h"
#include "support/recorded_radio.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

// One setting written twice before the unit reported the first value: the later value is what
// goes out and counts, and the earlier write is not reported as a failure.
class TestSettingWrites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void laterWriteReplacesTheEarlierOne();

private:
    ProductService _products;
    RecordingSerialPort *_port = nullptr;
    std::unique_ptr<RecordedRadio> _radio;
};

namespace {

QByteArray answer2411(int index, int hundredths)
{
    return PacketBytes::answer2411Hundredths(index, hundredths, 0x0031);
}

} // namespace

void TestSettingWrites::init()
{
    _radio = std::make_unique<RecordedRadio>(_products);
    _port = _radio->port;
    _radio->writes.setAnswerTimeout(std::chrono::milliseconds(500));
}

void TestSettingWrites::cleanup()
{
    _radio.reset();
}

void TestSettingWrites::laterWriteReplacesTheEarlierOne()
{
    const auto product = std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 1, 3,
                                                       LocalizedString::fromString(QStringLiteral("Unit")), -50,
                                                       std::nullopt);
    product->settings().update2411(answer2411(5, 1000));
    // The unit takes each write it hears and answers with the value it then holds.
    int writesHeard = 0;
    _port->onPacket = [&](const Ramses2RFPacket &packet) {
        if (packet.messageClass != 0x2411 || packet.serviceType() != Ramses2RFPacket::write)
            return;
        ++writesHeard;
        const int hundredths = qFromBigEndian<qint32>(packet.data.constData() + 5);
        QTimer::singleShot(20, this, [product, hundredths] { product->settings().update2411(answer2411(5, hundredths)); });
    };
    QSignalSpy notTaken(&_radio->writes, &SettingWrites::notTaken);

    // Night, then Manual a moment later: both chosen while the first write still waits.
    QCoro::Task<SettingApplyOutcome> first = _radio->writes.write(product, 5, 20);
    QCoro::Task<SettingApplyOutcome> second = _radio->writes.write(product, 5, 30);
    QCOMPARE(product->settings().pendingWrite(5), std::optional<double>(30));
    QCOMPARE(awaitTask(std::move(first)), SettingApplyOutcome::superseded);
    QCOMPARE(awaitTask(std::move(second)), SettingApplyOutcome::written);
    _port->onPacket = nullptr;

    QCOMPARE(writesHeard, 1);
    QCOMPARE(product->settings().value(5)->value, 30.0);
    QVERIFY(!product->settings().pendingWrite(5));
    QCOMPARE(notTaken.size(), 0);
}

QTEST_GUILESS_MAIN(TestSettingWrites)
#include "tst_setting_writes.moc"
