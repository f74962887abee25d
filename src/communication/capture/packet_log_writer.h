#pragma once

#include "packet_tap.h"
#include "utils/logging.h"

#include <QFile>
#include <QObject>

// Appends every packet of a tap to a capture file, a line each, flushed line by line so that
// whatever was seen is on disk even if the tool ends abruptly.
class PacketLogWriter : public QObject
{
    Q_OBJECT

public:
    PacketLogWriter(const QString &path, PacketTap &tap, QObject *parent = nullptr);

    bool isOpen() const { return _file.isOpen(); }

private:
    // False, with the reason in _failure, when the file cannot be opened at once.
    bool open(const QString &path);
    void write(const RadioPacketRecord &record);

    Logger _logger {QStringLiteral("PacketLog")};
    QFile _file;
    QString _failure;
};
