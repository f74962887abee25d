#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Rows of comma-separated values as RFC 4180 has them (fields with a comma, a double quote or a
// line break quoted, quotes doubled, lines ended by CR LF), in UTF-8 with a byte order mark
// first so that spreadsheets read the text as UTF-8 when the file is opened as it is. A text that
// a spreadsheet would run as a formula is written with an apostrophe first, so it stays text.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice &device) : _device(device) { }

    // False when the device did not take the whole row.
    bool writeRow(const QStringList &fields);

    static QString field(const QString &text);
    static QByteArray line(const QStringList &fields);

private:
    QIODevice &_device;
    bool _started = false;
};
