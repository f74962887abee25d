/*
 * Builds a small device tree in a temporary directory and checks which serial ports
 * SysfsPortDirectory finds there and what it reads about them. The tree is made once, before the
 * tests, which only read it; each test points its own directory object at it.
 */
#include "communication/serial/sysfs_port_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A small /sys tree: a USB serial bridge, a built-in serial port and a virtual console.
class TestSysfsPortDirectory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsPortsWithHardwareIds();
    void serialKeyOfTheUsbParent();

private:
    void write(const QString &path, const QByteArray &content);
    QTemporaryDir _dir;
};

// Creates the missing parent directories first, so the tree can be laid out by listing its files
// alone.
void TestSysfsPortDirectory::write(const QString &path, const QByteArray &content)
{
    const QString full = QDir(_dir.path()).filePath(path);
    QVERIFY(QDir().mkpath(QFileInfo(full).absolutePath()));
    QFile file(full);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestSysfsPortDirectory::initTestCase()
{
    QVERIFY(_dir.isValid());
    const QString usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2";
    // The ids are stored in lower case with a line end; the hardware id must come out trimmed and
    // in upper case, "10c4" as VID_10C4.
    write(usb + "/idVendor", "10c4\n");
    write(usb + "/idProduct", "ea60\n");
    write(usb + "/bcdDevice", "0100\n");
    write(usb + "/serial", "HCCP_USBRF_12ABCD\n");
    write(usb + "/1-2:1.0/ttyUSB0/tty/ttyUSB0/dev", "188:0\n");
    write("sys/devices/platform/serial8250/tty/ttyS0/dev", "4:64\n");
    QVERIFY(QDir().mkpath(_dir.filePath("sys/class/tty/ttyUSB0")));
    QVERIFY(QDir().mkpath(_dir.filePath("sys/class/tty/ttyS0")));
    QVERIFY(QDir().mkpath(_dir.filePath("sys/class/tty/tty1")));
    // The link leads to a directory two levels below the id files, so the lookup has to climb from
    // it to the USB device.
    QVERIFY(QFile::link(_dir.filePath(usb + "/1-2:1.0/ttyUSB0"), _dir.filePath("sys/class/tty/ttyUSB0/device")));
    QVERIFY(QFile::link(_dir.filePath("sys/devices/platform/serial8250"), _dir.filePath("sys/class/tty/ttyS0/device")));
}

void TestSysfsPortDirectory::listsPortsWithHardwareIds()
{
    const SysfsPortDirectory directory(_dir.filePath("sys"), "/dev");
    const QList<SerialPortEntry> ports = directory.listPorts();
    QCOMPARE(ports.size(), 2); // tty1 has no device behind it
    // ttyS0 comes first although ttyUSB0 was created first, so the list is expected in name order.
    QCOMPARE(ports[0].portName, QStringLiteral("ttyS0"));
    QCOMPARE(ports[0].hardwareId, QString());
    QCOMPARE(ports[1].portName, QStringLiteral("ttyUSB0"));
    QCOMPARE(ports[1].systemLocation, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(ports[1].hardwareId, QStringLiteral("USB\\VID_10C4&PID_EA60&REV_0100"));
}

void TestSysfsPortDirectory::serialKeyOfTheUsbParent()
{
    const SysfsPortDirectory directory(_dir.filePath("sys"), "/dev");
    QCOMPARE(directory.serialKeyNames("ttyUSB0"), QStringList{"HCCP_USBRF_12ABCD"});
    // A port without a USB parent and a port that does not exist both give an empty list.
    QVERIFY(directory.serialKeyNames("ttyS0").isEmpty());
    QVERIFY(directory.serialKeyNames("ttyUSB7").isEmpty());
}

QTEST_GUILESS_MAIN(TestSysfsPortDirectory)
#include "tst_sysfs_port_directory.moc"
