/*
 * Reads a capture, leaves out the packets of one sender and hands the rest to the dongle at their
 * recorded times. After start(), deliverDue() keeps itself going: it sends all that is due, sets
 * the single-shot timer for the next packet and emits finished() when the list is used up.
 */
#include "capture_replay.h"

#include "virtual_dongle.h"

#include <QIODevice>

#include <cmath>

CaptureReplay::Capture CaptureReplay::read(QIODevice &device)
{
    Capture capture;
    int number = 0;
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine());
        ++number;
        // A line that yields neither an entry nor an error is passed over, but it has been
        // counted, so the numbers in the problems match the file.
        QString error;
        std::optional<PacketLogEntry> entry = PacketLogLine::parse(line, &error);
        if (entry)
            capture.entries.append(std::move(*entry));
        else if (!error.isEmpty())
            capture.problems.append(QStringLiteral("line %1: %2").arg(number).arg(error));
    }
    return capture;
}

std::optional<DeviceAddress> CaptureReplay::capturingTool(const QList<PacketLogEntry> &entries)
{
    for (const PacketLogEntry &entry : entries) {
        const int type = entry.packet.serviceType();
        if ((type == Ramses2RFPacket::request || type == Ramses2RFPacket::write) && entry.packet.address0)
            return entry.packet.address0;
    }
    return std::nullopt;
}

QList<PacketLogEntry> CaptureReplay::unitPackets(const QList<PacketLogEntry> &entries,
                                                 std::optional<DeviceAddress> capturingTool)
{
    QList<PacketLogEntry> others;
    for (const PacketLogEntry &entry : entries) {
        // Without a known tool every packet stays. With one, a packet that has no address0 stays
        // too, as an empty optional differs from a set one.
        if (!capturingTool || entry.packet.address0 != capturingTool)
            others.append(entry);
    }
    return others;
}

CaptureReplay::CaptureReplay(VirtualDongle &dongle, const QList<PacketLogEntry> &entries,
                             std::optional<DeviceAddress> capturingTool, double speed, QObject *parent)
    : QObject(parent)
    , _dongle(dongle)
    , _entries(unitPackets(entries, capturingTool))
    , _originUs(entries.isEmpty() ? 0 : entries.constFirst().timeUs)
    , _speed(speed > 0 ? speed : 1.0)
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &CaptureReplay::deliverDue);
}

void CaptureReplay::start()
{
    if (_started)
        return;
    _started = true;
    _clock.start();
    deliverDue();
}

void CaptureReplay::deliverDue()
{
    const qint64 elapsedUs = _clock.nsecsElapsed() / 1000;
    // Everything due by now goes out; the timer waits for the next one only.
    while (_next < _entries.size()) {
        const PacketLogEntry &entry = _entries[_next];
        // A packet 3 s after the origin is due at 1,500,000 µs when the speed is 2. One stamped
        // before the origin is due at once.
        const qint64 dueUs = qint64(std::llround(double(std::max<qint64>(0, entry.timeUs - _originUs)) / _speed));
        if (dueUs > elapsedUs) {
            // Rounded up to whole milliseconds: 1,500 µs left gives 2 ms. Rounding down would wake
            // the timer before the packet is due.
            _timer.start(int(std::max<qint64>(0, (dueUs - elapsedUs + 999) / 1000)));
            return;
        }
        Ramses2RFPacket packet = entry.packet;
        _dongle.deliverRecorded(packet.rssiLevel.value_or(0), packet.getPacket());
        ++_next;
    }
    // This can happen inside start() itself, when no packets are left to play or all are due at
    // once, so receivers connect before that call.
    emit finished();
}
