#pragma once

#include "communication/dongle_frame_decoder.h"
#include "communication/ramses2.h"
#include "simulated_unit.h"
#include "unit_model.h"
#include "utils/logging.h"
#include "utils/radio_pace.h"

#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>

// The dongle, seen from the other end of a pseudo-terminal (or of an in-process link): answers
// the tool's dongle commands, acknowledges nothing itself but checks what the tool sends, and carries radio
// packets to and from the simulated units.
class VirtualDongle : public QObject
{
    Q_OBJECT

public:
    // How long a unit takes to act on a written setting (its live values show it only then).
    static constexpr int applyDelayMs = 1500;
    // The dongle's own radio address, as its serial number gives it.
    static constexpr qint64 ownAddress = 0x14A1B2;

    VirtualDongle(QList<SimulatedUnit> units, QString linkPath, quint32 seed, QObject *parent = nullptr);

    // The units answer and act this much faster than real ones (tests run the radio faster).
    void setPace(RadioPace pace) { _pace = pace; }
    RadioPace pace() const { return _pace; }
    // Drops this share (0-100) of the units' answers, as a noisy radio does.
    void setLossPercent(int percent) { _lossPercent = percent; }
    // A unit out of range (switched off, moved away) answers nothing until it is back.
    void setUnitSilent(DeviceAddress unit, bool silent);
    // The unit keeps this setting as it is: a write is answered with the old value.
    void setWriteRefused(DeviceAddress unit, int index, bool refused);
    // The current value of a unit's setting, for tests.
    double settingValue(DeviceAddress unit, int index) const;
    ~VirtualDongle() override;

    // Opens a new pseudo-terminal (and points the link at it); returns its path or "".
    QString plugIn();
    // Plugs in without a terminal, under the name "simulated": the tool's end is a
    // SimulatedLinkTransport, which hands over the bytes of receiveFromTool and bytesToTool.
    QString plugInProcess();
    // Closes the terminal (or the in-process link), as pulling the dongle out does.
    void unplug();

    bool isPlugged() const { return _master >= 0 || _inProcess; }
    // How often it was plugged in so far: an open port belongs to one plugging.
    int pluggings() const { return _pluggings; }
    // Bytes from the tool over the in-process link.
    void receiveFromTool(QByteArrayView bytes);
    // Hands the tool a radio packet as heard with this signal strength (negative), as it is.
    void deliverRecorded(int rssi, const QByteArray &packet);
    const QString &devicePath() const { return _devicePath; }

signals:
    // A frame from the tool, after checking: command byte and data.
    void frameReceived(int command, QByteArray data);
    // Bytes for the tool over the in-process link.
    void bytesToTool(const QByteArray &bytes);
    void unplugged();

private:
    void readMaster();
    void handleFrame(QByteArrayView body);
    void handleRadioPacket(const QByteArray &packetBytes);
    struct UnitState
    {
        SimulatedUnit unit;
        UnitModel model;
        QMap<int, double> values;
        // What the unit runs with: a written value takes over a moment after the write.
        QMap<int, double> applied;
    };

    void answerIdentification(const SimulatedUnit &unit, DeviceAddress requester, bool response);
    void answerUnit(UnitState &state, const Ramses2RFPacket &packet);
    QByteArray settingAnswer(const UnitState &state, int index) const;
    QByteArray valuesAnswer(const UnitState &state, int offset, int count);
    double liveValue(const UnitState &state, int index);
    void reply(const SimulatedUnit &unit, DeviceAddress to, int header, int messageClass, const QByteArray &data);
    void sendFrame(quint8 command, const QByteArray &data);
    void deliverRadioPacket(const SimulatedUnit &unit, const QByteArray &packet);
    void write(const QByteArray &bytes);

    Logger _logger{QStringLiteral("VirtualDongle")};
    QList<SimulatedUnit> _units;
    QString _linkPath;
    QRandomGenerator _random;
    DongleFrameDecoder _decoder;
    int _master = -1;
    int _slave = -1;
    bool _inProcess = false;
    int _pluggings = 0;
    QString _devicePath;
    std::unique_ptr<QSocketNotifier> _notifier;
    QTimer _keepAlive;
    quint32 _sequence = 1;
    int _lossPercent = 0;
    QSet<qint64> _silentUnits;
    QHash<qint64, UnitState> _states;
    qint64 _startedMs;
    RadioPace _pace;
};
