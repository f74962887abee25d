#include "communication/serial/serial_port_transport.h"
#include "support/await_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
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
    ~PseudoTerminal() { hangUp(); }
    // The device end goes away, as when the dongle is pulled.
    void hangUp()
    {
        if (_master >= 0)
            ::close(_master);
        _master = -1;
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
    void hangUpEndsTheLink_data();
    void hangUpEndsTheLink();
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

void TestSerialPortTransport::hangUpEndsTheLink_data()
{
    QTest::addColumn<bool>("replugged");
    QTest::newRow("device gone") << false;
    QTest::newRow("new device at the same path at once") << true;
}

// The dongle pulled and, at once, another device at the same path (a fast replug): the open
// port must report the loss once, not read its dead descriptor for ever, and must not take
// the new device for the one it opened.
void TestSerialPortTransport::hangUpEndsTheLink()
{
    QFETCH(bool, replugged);
    QTemporaryDir dir;
    const QString link = dir.filePath("dongle");
    for (int round = 0; round < 20; ++round) {
        auto pty = std::make_unique<PseudoTerminal>();
        QVERIFY(pty->isValid());
        QFile::remove(link);
        QVERIFY(QFile::link(pty->slavePath(), link));
        SerialPortTransport transport;
        QVERIFY(transport.open(link));
        QVERIFY(transport.isPresent());
        QList<ByteTransport::Error> errors;
        connect(&transport, &ByteTransport::errorOccurred, this, [&errors](ByteTransport::Error e) { errors.append(e); });
        QTest::qWait(20);

        pty->hangUp();
        std::unique_ptr<PseudoTerminal> next;
        if (replugged) {
            next = std::make_unique<PseudoTerminal>();
            const QString fresh = dir.filePath("fresh");
            QVERIFY(QFile::link(next->slavePath(), fresh));
            QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(errors.contains(ByteTransport::Error::resourceLost), 1000);
        QVERIFY(!transport.isPresent());
        // Once told, the dead port is not read again.
        const qsizetype told = errors.size();
        QTest::qWait(100);
        QVERIFY2(errors.size() - told <= 1, qPrintable(QString::number(errors.size() - told)));
    }
}

QTEST_GUILESS_MAIN(TestSerialPortTransport)
#include "tst_serial_port_transport.moc"
