#pragma once

#include "connection_state.h"
#include "models/device_address.h"
#include "utils/logging.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QCoroTask>

#include <optional>

class Ramses2RFPacket;

// Receives what the parser decodes from the radio: product identifications and the answers
// about actual data and settings. The RF service implements it.
class SerialParserOwner
{
public:
    virtual ~SerialParserOwner() = default;

    virtual void updateProductList(DeviceAddress address, int value, int manufacturerSubId, int hardwareType,
                                   int softwareVersion, int listVersion, const QString &name, int rssi,
                                   std::optional<QDate> date) = 0;
    virtual void handler2400RnpActualDataTypes(const Ramses2RFPacket &packet) = 0;
    virtual void handler2401RnpActualDataValues(const Ramses2RFPacket &packet) = 0;
    virtual void handler2410RnpSettingMessage(const Ramses2RFPacket &packet) = 0;
    virtual void handler2411RnpSettingMessage(const Ramses2RFPacket &packet) = 0;
};

// What the parser needs of the port whose frames it handles.
class SerialParserPort
{
public:
    virtual ~SerialParserPort() = default;

    virtual DeviceAddress ownAddress() const = 0;
    // Writes the bytes as they are, outside the command queue.
    virtual QCoro::Task<bool> sendRaw(QByteArray bytes) = 0;
    // Every radio packet heard, repeats included, before anything is made of it.
    virtual void packetHeard(int rssi, QByteArrayView packet, bool duplicate)
    {
        Q_UNUSED(rssi)
        Q_UNUSED(packet)
        Q_UNUSED(duplicate)
    }
};

// Handles complete frames from the dongle: connect answers, protocol switch answers and
// received radio packets, which it acknowledges, de-duplicates, decodes and dispatches.
class SerialParser
{
public:
    SerialParser(SerialParserPort &port, SerialParserOwner &owner);

    // One frame body (length, command, data) as the decoder cut it out, with the port's
    // connection state at the moment the frame was complete.
    void handle(SerialConnectionState state, QByteArrayView body);

    int version() const { return _version; }
    int softwareVersion() const { return _softwareVersion; }
    qint64 lastProtocolSequence() const { return _lastProtocolSequence; }

    // The acknowledgement written for every received radio packet.
    static const QByteArray acknowledgement;

private:
    void readVersionAndSerial(QByteArrayView body);
    void handleRadioPacket(QByteArrayView body);
    void dispatch(const Ramses2RFPacket &packet);
    void handleProductIdentification(const Ramses2RFPacket &packet);

    Logger _logger{QStringLiteral("SerialParser")};
    SerialParserPort &_port;
    SerialParserOwner &_owner;
    int _version = -1;
    int _softwareVersion = -1;
    qint64 _lastProtocolSequence = -1;
};
