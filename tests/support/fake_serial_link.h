/*
 * Keeps two separate trails for a test to compare: raw bytes going out through sendRaw(), and
 * decoded results coming in through updateProductList() and the four handlers. Nothing is
 * forwarded or checked, so each list simply grows in call order.
 */
#pragma once

#include "communication/ramses2.h"
#include "communication/serial_parser.h"

#include <QByteArrayList>
#include <QList>

// Stands in for the port and the RF service around a SerialParser: records what the parser
// writes and what it hands on.
class FakeSerialLink : public SerialParserPort, public SerialParserOwner
{
public:
    // Filled by position in updateProductList(). Five neighbouring fields are int, so swapping two
    // here still compiles and silently mixes up their values.
    struct Identification
    {
        DeviceAddress address;
        int value;
        int manufacturerSubId;
        int hardwareType;
        int softwareVersion;
        int listVersion;
        QString name;
        int rssi;
        std::optional<QDate> date;
    };

    // Read afresh on each ownAddress() call, so a test may change it midway.
    DeviceAddress own{0x14A1B2};
    QByteArrayList written;
    QList<Identification> identifications;
    // Handler name ("2400", "2401", "2410", "2411") and the packet it got.
    QList<std::pair<QString, Ramses2RFPacket>> handled;

    DeviceAddress ownAddress() const override { return own; }
    // A QCoro task runs eagerly and nothing here suspends, so the bytes are in the list before the
    // caller awaits the result.
    QCoro::Task<bool> sendRaw(QByteArray bytes) override
    {
        written.append(bytes);
        co_return true;
    }

    void updateProductList(DeviceAddress address, int value, int manufacturerSubId, int hardwareType,
                           int softwareVersion, int listVersion, const QString &name, int rssi,
                           std::optional<QDate> date) override
    {
        identifications.append(
            {address, value, manufacturerSubId, hardwareType, softwareVersion, listVersion, name, rssi, date});
    }
    void handler2400RnpActualDataTypes(const Ramses2RFPacket &packet) override { handled.append({"2400", packet}); }
    void handler2401RnpActualDataValues(const Ramses2RFPacket &packet) override { handled.append({"2401", packet}); }
    void handler2410RnpSettingMessage(const Ramses2RFPacket &packet) override { handled.append({"2410", packet}); }
    void handler2411RnpSettingMessage(const Ramses2RFPacket &packet) override { handled.append({"2411", packet}); }

    // Leaves out written bytes: one identification and two handled packets give 3.
    int dispatchedCount() const { return static_cast<int>(identifications.size() + handled.size()); }
};
