#include "communication/serial/serial_port_transport.h"
#include "support/await_task.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>

// A pseudo-terminal stands in for the dongle's serial device; its master end plays the device,
// which takes bytes only when the test reads them.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        _master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (_master >= 0 && grantpt(_master) == 0 && unlockpt(_master) == 0)
            _slavePath = QString::fromLocal8Bit(ptsname(_master));
    }
    ~PseudoTerminal()
    {
        if (_master >= 0)
            ::close(_master);
    }
    bool isValid() const { return !_slavePath.isEmpty(); }
    QString slavePath() const { return _slavePath; }
    QByteArray readAvailable()
    {
        QByteArray all;
        char buffer[4096];
        for (ssize_t n; (n = ::read(_master, buffer, sizeof buffer)) > 0;)
            all.append(buffer, n);
        return all;
    }

private:
    int _master = -1;
    QString _slavePath;
};

class TestSerialPortTransport : public QObject
{
    Q_OBJECT

private slots:
    void writeCompletesOnceTheDeviceTookTheBytes();
    void waitingWriteEndsWithItsPort_data();
    void waitingWriteEndsWithItsPort();
};

void TestSerialPortTransport::writeCompletesOnceTheDeviceTookTheBytes()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    SerialPortTransport transport;
    QVERIFY(transport.open(pty.slavePath()));
    QVERIFY(awaitTask(transport.write(QByteArray("\x01\x02\x03", 3))));
    QByteArray seen;
    QTRY_COMPARE((seen += pty.readAvailable()), QByteArray("\x01\x02\x03", 3));
}

void TestSerialPortTransport::waitingWriteEndsWithItsPort_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("port closed") << false;
    QTest::newRow("transport destroyed") << true;
}

// More bytes than the terminal buffers, never read: the write keeps waiting for the device
// until its port ends, and must then finish as failed without touching the gone port.
void TestSerialPortTransport::waitingWriteEndsWithItsPort()
{
    QFETCH(bool, destroy);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    auto transport = std::make_unique<SerialPortTransport>();
    QVERIFY(transport->open(pty.slavePath()));

    std::optional<bool> written;
    auto writer = [](SerialPortTransport *target, std::optional<bool> &out) -> QCoro::Task<> {
        out = co_await target->write(QByteArray(1 << 20, 'x'));
    };
    QCoro::Task<> task = writer(transport.get(), written);
    QTest::qWait(300);
    QVERIFY(!written.has_value());

    if (destroy)
        transport.reset();
    else
        transport->close();
    QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 2000);
    QCOMPARE(*written, false);
}

QTEST_GUILESS_MAIN(TestSerialPortTransport)
#include "tst_serial_port_transport.moc"
