#include "packet_log_writer.h"

#include "packet_log_line.h"

PacketLogWriter::PacketLogWriter(const QString &path, PacketTap &tap, QObject *parent) : QObject(parent), _file(path)
{
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        _logger.warning(QStringLiteral("Could not open the packet log %1: %2").arg(path, _file.errorString()));
        return;
    }
    connect(&tap, &PacketTap::packet, this, &PacketLogWriter::write);
}

void PacketLogWriter::write(const RadioPacketRecord &record)
{
    // A repeat the tool dropped was on the air all the same: it is written like any other.
    const PacketLogEntry entry {record.timeUs, Ramses2RFPacket(record.rssi, record.bytes)};
    const QByteArray line = PacketLogLine::format(entry, record.bytes).toUtf8() + '\n';
    if (_file.write(line) != line.size() || !_file.flush()) {
        _logger.warning(QStringLiteral("Could not write the packet log: %1").arg(_file.errorString()));
        disconnect();
        _file.close();
    }
}
