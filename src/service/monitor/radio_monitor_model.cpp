/*
 * Keeps radio packets as compact decoded rows and serves them to a table view from a ring. A
 * packet goes from the tap through add into _pending, and flush later moves the batch into _rows,
 * announcing removals before insertions. Row 0 is the oldest and lives at _start, so a row number
 * has to pass through rowAt to find its slot. Pausing holds back flush alone, while arrivals go on
 * collecting. Display text is built when the view asks for it, not when a packet arrives.
 */
#include "radio_monitor_model.h"

#include "communication/capture/packet_log_line.h"
#include "packet_description.h"

#include <QDateTime>

RadioMonitorModel::RadioMonitorModel(int capacity, QObject *parent)
    : QAbstractTableModel(parent)
    , _capacity(std::max(1, capacity))
{
    // add starts the timer only when it is not running, so a steady stream of packets cannot keep
    // pushing the flush back.
    _batch.setSingleShot(true);
    _batch.setInterval(batchMs);
    connect(&_batch, &QTimer::timeout, this, &RadioMonitorModel::flush);
}

void RadioMonitorModel::follow(PacketTap &tap)
{
    connect(&tap, &PacketTap::packet, this, &RadioMonitorModel::add);
}

RadioMonitorModel::RowBytes::RowBytes(const QByteArray &bytes) : _size(bytes.size())
{
    // Up to 56 bytes are copied into the row itself and _long stays empty; view chooses by the
    // same test, so the two must change together.
    if (_size <= inlineCapacity)
        std::copy(bytes.begin(), bytes.end(), _inlineBytes.begin());
    else
        _long = bytes;
}

QByteArrayView RadioMonitorModel::RowBytes::view() const
{
    // The view points into this object or its heap copy, so it must not be used after the row is
    // moved or overwritten.
    return _size <= inlineCapacity ? QByteArrayView(_inlineBytes.data(), _size) : QByteArrayView(_long);
}

QByteArray RadioMonitorModel::Row::data() const
{
    return QByteArray::fromRawData(bytes.view().data() + dataOffset, dataLength);
}

RadioMonitorModel::Row RadioMonitorModel::decode(const RadioPacketRecord &record)
{
    Row row;
    row.timeUs = record.timeUs;
    row.bytes = RowBytes(record.bytes);
    row.rssi = record.rssi;
    row.direction = record.direction;
    row.duplicate = record.duplicate;
    const Ramses2RFPacket packet(record.rssi, record.bytes);
    row.fault = packet.fault;
    row.messageClass = packet.messageClass;
    row.serviceType = packet.serviceType();
    // A negative offset leaves offset and length at 0, for which data() gives an empty array.
    if (packet.dataOffset >= 0) {
        row.dataOffset = qint16(packet.dataOffset);
        row.dataLength = qint16(packet.data.size());
    }
    const std::array<std::optional<DeviceAddress>, 3> addresses {packet.address0, packet.address1, packet.address2};
    // An absent address is stored as -1, so that zero stays distinct from "no address".
    for (size_t i = 0; i < addresses.size(); ++i)
        row.address[i] = addresses[i] ? qint32(addresses[i]->address()) : -1;
    return row;
}

void RadioMonitorModel::add(const RadioPacketRecord &record)
{
    _pending.append(decode(record));
    // Held while paused too, but never more than the table could show.
    if (_pending.size() > _capacity)
        _pending.remove(0, _pending.size() - _capacity);
    // No timer is started while paused; setPaused(false) flushes what has gathered instead.
    if (!_paused && !_batch.isActive())
        _batch.start();
}

void RadioMonitorModel::flush()
{
    // A direct call cancels the waiting tick, and the next packet then starts a full interval
    // again.
    _batch.stop();
    if (_paused || _pending.isEmpty())
        return;
    const qsizetype incoming = std::min<qsizetype>(_pending.size(), _capacity);
    // Room first: the oldest rows go, and their slots take the newest.
    const qsizetype overflow = _count + incoming - _capacity;
    // With a full ring of 5 rows, _start 0 and 2 incoming, overflow is 2: _start becomes 2 and
    // _count 3. The new rows then get slots 5 and 6, which wrap to 0 and 1, the two just freed.
    if (overflow > 0) {
        beginRemoveRows({}, 0, int(overflow) - 1);
        _start = (_start + overflow) % _rows.size();
        _count -= overflow;
        endRemoveRows();
    }
    beginInsertRows({}, int(_count), int(_count + incoming) - 1);
    for (qsizetype i = _pending.size() - incoming; i < _pending.size(); ++i) {
        const qsizetype slot = _start + _count;
        // The ring grows at its end until it is full, then wraps onto the freed slots.
        if (slot == _rows.size() && _rows.size() < _capacity)
            _rows.append(std::move(_pending[i]));
        else
            _rows[slot % _rows.size()] = std::move(_pending[i]);
        ++_count;
    }
    endInsertRows();
    _pending.clear();
}

void RadioMonitorModel::setPaused(bool paused)
{
    _paused = paused;
    if (!paused && !_pending.isEmpty())
        flush();
}

void RadioMonitorModel::clear()
{
    beginResetModel();
    // Emptying _rows together with _start and _count lets the ring grow again from slot 0. Packets
    // still pending are dropped as well, even while paused.
    _rows.clear();
    _start = 0;
    _count = 0;
    _pending.clear();
    endResetModel();
}

int RadioMonitorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_count);
}

int RadioMonitorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

RadioPacketRecord RadioMonitorModel::record(int row) const
{
    const Row &kept = rowAt(row);
    // toByteArray copies the bytes, so the record stays valid after the ring reuses the slot.
    return {kept.timeUs, kept.direction, kept.rssi, kept.bytes.view().toByteArray(), kept.duplicate};
}

PacketLogEntry RadioMonitorModel::entry(int row) const
{
    const Row &kept = rowAt(row);
    return {kept.timeUs, Ramses2RFPacket(kept.rssi, kept.bytes.view().toByteArray())};
}

QString RadioMonitorModel::addressesText(const Row &row) const
{
    QStringList parts;
    for (const qint32 address : row.address)
        parts.append(PacketLogLine::addressText(address < 0 ? std::nullopt : std::optional(DeviceAddress(address))));
    return parts.join(QLatin1Char(' '));
}

QVariant RadioMonitorModel::data(const QModelIndex &index, int role) const
{
    // rowAt does not check its argument: a row past the end would wrap onto another slot, and an
    // empty ring would mean a remainder by zero.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = rowAt(index.row());
    if (role == addressTextRole) {
        QStringList parts {addressesText(row)};
        // Also as the six hex digits the tool shows elsewhere.
        for (const qint32 address : row.address) {
            if (address >= 0)
                parts.append(DeviceAddress(address).identifier());
        }
        return parts.join(QLatin1Char(' '));
    }
    if (role == classRole)
        return row.messageClass;
    if (role == Qt::TextAlignmentRole) {
        const bool numeric = index.column() == rssi || index.column() == length;
        return QVariant::fromValue(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role == Qt::AccessibleTextRole) {
        // A screen reader says something for an empty cell too, not a bare "cell".
        const QString text = data(index, Qt::DisplayRole).toString();
        return text.isEmpty() ? tr("none") : text;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const bool sent = row.direction == RadioPacketRecord::Direction::sent;
    switch (Column(index.column())) {
    case time:
        // The stored time is in microseconds and Qt takes milliseconds; the text is in local time.
        return QDateTime::fromMSecsSinceEpoch(row.timeUs / 1000).toString(QStringLiteral("HH:mm:ss.zzz"));
    case direction:
        if (sent)
            return tr("sent");
        return row.duplicate ? tr("received (repeat)") : tr("received");
    case rssi:
        return sent ? QString() : QString::number(row.rssi);
    case verb:
        return row.fault ? QString() : PacketLogLine::verb(row.serviceType).trimmed();
    case addresses:
        return addressesText(row);
    case messageClass: {
        // A negative class means none was read and leaves the cell empty. Otherwise four hex
        // digits are shown, so 0x10e0 reads 10E0, followed by the name if there is one.
        if (row.messageClass < 0)
            return QString();
        const QString hex = QStringLiteral("%1").arg(row.messageClass, 4, 16, QLatin1Char('0')).toUpper();
        const QString name = PacketDescription::className(row.messageClass);
        return name.isEmpty() ? hex : hex + QStringLiteral(" ") + name;
    }
    case length:
        return QString::number(row.dataLength);
    case payload:
        return QString::fromLatin1(row.data().toHex().toUpper());
    case summary:
        // A damaged packet is shown whole as hex and does not reach the payload decoders.
        if (row.fault)
            return tr("damaged: %1").arg(QString::fromLatin1(row.bytes.view().toByteArray().toHex().toUpper()));
        return PacketDescription::summary(row.serviceType, row.messageClass, row.data(), addresseeSettings(row));
    case columnCount_:
        break;
    }
    return {};
}

const Settings *RadioMonitorModel::addresseeSettings(const Row &row) const
{
    // Writes and requests go to the unit in the second address field.
    if (!_settingsOf || row.address[1] < 0)
        return nullptr;
    return _settingsOf(DeviceAddress(row.address[1]));
}

QVariant RadioMonitorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case time:
        return tr("Time");
    case direction:
        return tr("Direction");
    case rssi:
        return tr("RSSI");
    case verb:
        return tr("Verb");
    case addresses:
        return tr("Addresses");
    case messageClass:
        return tr("Class");
    case length:
        return tr("Length");
    case payload:
        return tr("Payload");
    case summary:
        return tr("Decoded");
    case columnCount_:
        break;
    }
    return {};
}
