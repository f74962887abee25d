#include "csv_writer.h"

#include <QIODevice>

#include <algorithm>

QString CsvWriter::field(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    const bool quoted = std::any_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); });
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray CsvWriter::line(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &text : fields)
        written.append(field(text));
    return written.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

bool CsvWriter::writeRow(const QStringList &fields)
{
    QByteArray bytes = line(fields);
    if (!_started) {
        bytes.prepend("\xEF\xBB\xBF");
        _started = true;
    }
    return _device.write(bytes) == bytes.size();
}
