#pragma once

#include "communication/capture/packet_log_line.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

class QIODevice;
class VirtualDongle;

// Plays a capture back through the virtual dongle: every packet the tool of the capture did
// not send arrives as a received radio packet with its recorded signal
// strength, at the recorded pace (scaled by the speed). The capture's first packet, usually the
// tool's own, marks the start: a unit's answer comes as long after start() as it came after it.
class CaptureReplay : public QObject
{
    Q_OBJECT

public:
    struct Capture
    {
        QList<PacketLogEntry> entries;
        QStringList problems; // "line N: why" for each line that did not parse
    };

    static Capture read(QIODevice &device);
    // The address of the tool that made the capture: the sender of its first request or write
    // (units only inform and respond); none in a capture without either.
    static std::optional<DeviceAddress> capturingTool(const QList<PacketLogEntry> &entries);
    // The packets not sent by the capturing tool: the units' and those of any other sender of
    // requests and writes (a wall display), which the tool hears on the air as well.
    static QList<PacketLogEntry> unitPackets(const QList<PacketLogEntry> &entries,
                                             std::optional<DeviceAddress> capturingTool);

    // entries: the whole capture, the capturing tool's packets included.
    CaptureReplay(VirtualDongle &dongle, const QList<PacketLogEntry> &entries, std::optional<DeviceAddress> capturingTool,
                  double speed, QObject *parent = nullptr);

    qsizetype unitPacketCount() const { return _entries.size(); }

    // From the first packet on, at once; once only.
    void start();

signals:
    void finished();

private:
    void deliverDue();

    VirtualDongle &_dongle;
    QList<PacketLogEntry> _entries; // the units' packets only
    qint64 _originUs = 0;
    double _speed;
    qsizetype _next = 0;
    bool _started = false;
    QElapsedTimer _clock;
    QTimer _timer;
};
