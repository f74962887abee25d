#pragma once

#include "models/device_address.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Optional extension block a packet may carry after its data (when the protocol extension
// byte has bit 7 set). Fields follow the flag byte in flag order, each only when flagged.
class GossipHeader
{
public:
    static constexpr quint8 networkAddressFlag = 0x01;
    static constexpr quint8 hopCounterFlag = 0x02;
    static constexpr quint8 maxHopCountFlag = 0x04;
    static constexpr quint8 lastForwardAddressFlag = 0x08;
    static constexpr quint8 packetCountFlag = 0x10;

    GossipHeader() = default;
    // Decodes the header whose length byte is at position. Fields whose bytes are missing
    // stay unset and make isComplete() false.
    GossipHeader(QByteArrayView bytes, qsizetype position);

    bool hasFlag(quint8 flag) const { return (gossipFlags & flag) == flag; }
    int getLength() const;
    QByteArray getRawData() const;
    bool isComplete() const { return _complete; }

    quint8 gossipFlags = 0;
    quint16 networkAddress = 0;
    quint8 hopCounter = 0;
    quint8 maxHopCount = 0;
    DeviceAddress lastForwardAddress;
    quint16 packetInstance = 0;
    quint16 packetAmount = 0;

private:
    bool _complete = true;
};

// One RAMSES II radio packet, built for sending or decoded from received bytes.
class Ramses2RFPacket
{
public:
    enum ServiceType { request = 0, information = 1, write = 2, response = 3 };

    static constexpr quint8 ramses3Flag = 0x80;
    static constexpr quint8 serviceTypeMask = 0x30;
    static constexpr quint8 addressModeMask = 0x0C;
    static constexpr quint8 messageInstanceFlag = 0x02;
    static constexpr quint8 protocolExtensionFlag = 0x01;

    // Sender and addressee; the mode of every packet this tool sends.
    static constexpr quint8 addressModePhysical = 0x0C;

    Ramses2RFPacket() = default;

    // Decodes received bytes. Never throws: every problem is recorded in faultMessage and
    // whatever could be read is kept.
    Ramses2RFPacket(int rssi, QByteArrayView bytes);

    static Ramses2RFPacket createReadRequest(int messageClass);
    static Ramses2RFPacket createWrite(int messageClass);
    static Ramses2RFPacket createInfoReport();

    void setAddressPhysical(DeviceAddress sender, DeviceAddress addressee);
    void addData(const QByteArray &bytes) { data = bytes; }

    // The bytes to transmit, checksum included.
    QByteArray getPacket();

    int serviceType() const { return (fieldDLFlags >> 4) & 3; }
    bool ramses3() const { return (fieldDLFlags & ramses3Flag) != 0; }

    std::optional<DeviceAddress> address0;
    std::optional<DeviceAddress> address1;
    std::optional<DeviceAddress> address2;
    std::optional<int> rssiLevel;
    bool fault = false;
    QString faultMessage;
    std::optional<quint8> messageInstance;
    std::optional<quint8> protocolExtension;
    int messageClass = 0;
    int checksum = 0;
    QByteArray data;
    qsizetype dataOffset = -1; // where data starts in the packet it was read from
    quint8 fieldDLFlags = 0;
    std::optional<GossipHeader> gossipHeader;

private:
    Ramses2RFPacket(quint8 flags, int messageClass);

    void addFault(const QString &text);
    bool carriesGossipHeader() const;
};
