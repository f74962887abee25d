#include "packet_log_writer.h"

#include "packet_log_line.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

PacketLogWriter::PacketLogWriter(const QString &path, PacketTap &tap, QObject *parent) : QObject(parent), _file(path)
{
    if (!open(path)) {
        _logger.warning(QStringLiteral("Could not open the packet log %1: %2").arg(path, _failure));
        return;
    }
    connect(&tap, &PacketTap::packet, this, &PacketLogWriter::write);
}

bool PacketLogWriter::open(const QString &path)
{
#ifdef Q_OS_UNIX
    // Opened without waiting: a pipe that nobody reads would otherwise hold up the start of the
    // tool, before it even listens for a request to end. Writes wait again once it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                          0644);
    if (fd < 0) {
        _failure = errno == ENXIO ? QStringLiteral("a pipe that nobody reads") : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor appends already; asked to append, QFile would seek, which a pipe refuses.
    if (!_file.open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        _failure = _file.errorString();
        return false;
    }
    return true;
#else
    Q_UNUSED(path) // the file was given its name at construction
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        _failure = _file.errorString();
        return false;
    }
    return true;
#endif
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
