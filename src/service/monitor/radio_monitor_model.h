#pragma once

#include "communication/capture/packet_tap.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>

#include <array>
#include <functional>

class DeviceAddress;
class Settings;
struct PacketLogEntry;

// The newest radio packets of the link, as rows of a table: time, direction, signal strength,
// verb, addresses, class, length, payload and what the tool reads from it. A ring keeps at most
// `capacity` rows, so memory stays the same however long the tool runs. Packets arrive in
// batches (at most every 100 ms), not one row change at a time. Paused, it keeps what arrives
// and shows it on resume.
class RadioMonitorModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What the tool reads from a packet comes before its raw payload, which can be long.
    enum Column { time, direction, rssi, verb, addresses, messageClass, length, summary, payload, columnCount_ };
    // The address fields as the capture line writes them, for filtering.
    static constexpr int addressTextRole = Qt::UserRole + 1;
    static constexpr int classRole = Qt::UserRole + 2;
    static constexpr int defaultCapacity = 100000;
    static constexpr int batchMs = 100;

    explicit RadioMonitorModel(int capacity = defaultCapacity, QObject *parent = nullptr);

    // Listens to every packet passing the tap from now on.
    void follow(PacketTap &tap);
    // The setting table of a unit the tool knows, so that writes and requests by tag are named
    // by the setting's index and value; none for another address.
    using SettingsLookup = std::function<const Settings *(DeviceAddress)>;
    void setSettingsLookup(SettingsLookup lookup) { _settingsOf = std::move(lookup); }
    void add(const RadioPacketRecord &record);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setPaused(bool paused);
    bool isPaused() const { return _paused; }
    void clear();
    // Shows what arrived since the last batch now instead of at the next tick.
    void flush();
    // The packet of a row, for writing it to a capture (a damaged one as it came).
    PacketLogEntry entry(int row) const;
    RadioPacketRecord record(int row) const;

private:
    // A packet's bytes inside its row: a heap block of each row's own would stay scattered
    // over the heap for as long as the ring keeps the row, and keep the pages around it from
    // going back to the system. Packets longer than nearly all are kept on the heap.
    class RowBytes
    {
    public:
        RowBytes() = default;
        explicit RowBytes(const QByteArray &bytes);
        QByteArrayView view() const;

    private:
        static constexpr qsizetype inlineCapacity = 56;
        std::array<char, inlineCapacity> _inlineBytes {};
        qsizetype _size = 0;
        QByteArray _long;
    };

    struct Row
    {
        qint64 timeUs = 0;
        RowBytes bytes;
        std::array<qint32, 3> address {-1, -1, -1};
        int rssi = 0;
        int messageClass = -1;
        int serviceType = -1;
        qint16 dataOffset = 0;
        qint16 dataLength = 0;
        RadioPacketRecord::Direction direction = RadioPacketRecord::Direction::received;
        bool duplicate = false;
        bool fault = false;
        // The payload, valid while the row is.
        QByteArray data() const;
    };
    static Row decode(const RadioPacketRecord &record);
    const Row &rowAt(int row) const { return _rows[(_start + row) % _rows.size()]; }
    QString addressesText(const Row &row) const;
    const Settings *addresseeSettings(const Row &row) const;

    int _capacity;
    QList<Row> _rows; // a ring: the oldest shown row at _start, _count rows from there
    qsizetype _start = 0;
    qsizetype _count = 0;
    QList<Row> _pending; // arrived, not yet shown
    bool _paused = false;
    QTimer _batch;
    SettingsLookup _settingsOf;
};
