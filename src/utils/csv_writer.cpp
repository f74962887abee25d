#include "csv_writer.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool looksLikeFormula(const QString &text)
{
    // A spreadsheet takes a cell that starts so as a formula and runs it (=HYPERLINK(...)).
    // A plain number such as -5.2 starts so too, and must stay a number.
    static const QString starts = QStringLiteral("=+-@\t\r");
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    return !text.isEmpty() && starts.contains(text.front()) && !number.match(text).hasMatch();
}

} // namespace

QString CsvWriter::field(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    // A formula-looking cell is kept as text: an apostrophe first, and quoted.
    const bool formula = looksLikeFormula(text);
    const bool quoted = formula || std::any_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); });
    if (!quoted)
        return text;
    QString doubled = formula ? QLatin1Char('\'') + text : text;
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
