/*
 * Turns packets into lines of a text log and such lines back into packets. format() writes plain
 * RAMSES II packets as ten fields and the rest as "#" comments, which parse() skips. parse()
 * checks the fields from left to right, stops at the first bad one with a reason, and finally
 * encodes the fields and builds the packet from those bytes. The helpers for times, addresses and
 * verbs keep both directions in step.
 */
#include "packet_log_line.h"

#include <QDateTime>

#include <array>

namespace {

const QString absentAddress = QStringLiteral("--:------");

// Both characters count: the leading space keeps the columns aligned when written, and parse()
// trims it before comparing.
constexpr std::array<std::pair<int, const char *>, 4> verbs {{{Ramses2RFPacket::information, " I"},
    {Ramses2RFPacket::request, "RQ"}, {Ramses2RFPacket::response, "RP"}, {Ramses2RFPacket::write, " W"}}};

QString timeText(qint64 timeUs)
{
    // Rounds down also before the epoch, where plain division would round towards zero and leave
    // negative micros. For -1 this gives second -1 and 999999 micros.
    const qint64 seconds = timeUs >= 0 ? timeUs / 1000000 : (timeUs - 999999) / 1000000;
    const qint64 micros = timeUs - seconds * 1000000;
    // Local time without an offset, which parseTime() also takes as local: a log read in another
    // time zone yields other instants.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss."))
        + QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
}

std::optional<qint64> parseTime(QStringView text)
{
    // Whole seconds, then an optional fraction of up to six digits.
    if (text.size() < 19)
        return std::nullopt;
    const QDateTime seconds = QDateTime::fromString(text.first(19).toString(), Qt::ISODate);
    if (!seconds.isValid())
        return std::nullopt;
    qint64 micros = 0;
    if (text.size() > 19) {
        // A text of 20 characters gives an empty fraction here, so a trailing dot without digits
        // is refused.
        const QStringView fraction = text.sliced(20);
        if (text[19] != QLatin1Char('.') || fraction.isEmpty() || fraction.size() > 6)
            return std::nullopt;
        bool ok = false;
        micros = fraction.toLongLong(&ok);
        if (!ok || micros < 0)
            return std::nullopt;
        // Pads the fraction to six digits: ".5" becomes 500000 and ".123" becomes 123000.
        for (qsizetype i = fraction.size(); i < 6; ++i)
            micros *= 10;
    }
    return seconds.toSecsSinceEpoch() * 1000000 + micros;
}

// The outer optional is empty for text that is no address, the inner one for the mark of an absent
// address. parse() refuses the first and accepts the second.
std::optional<std::optional<DeviceAddress>> parseAddress(QStringView text)
{
    if (text == absentAddress)
        return std::optional<DeviceAddress>();
    if (text.size() != 9 || text[2] != QLatin1Char(':'))
        return std::nullopt;
    bool typeOk = false;
    bool numberOk = false;
    const int type = text.first(2).toInt(&typeOk);
    const int number = text.sliced(3).toInt(&numberOk);
    // Six bits of type and 18 bits of number: larger values would run into each other in the shift
    // below. "01:000002" becomes 262144 + 2 = 262146.
    if (!typeOk || !numberOk || type < 0 || type > 63 || number < 0 || number > 0x3FFFF)
        return std::nullopt;
    return std::optional<DeviceAddress>(DeviceAddress(qint64(type) << 18 | number));
}

// Other tools write a note after the packet: from "#", "*" or "<" on, the rest of the line.
qsizetype noteStart(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('*') || c == QLatin1Char('<'))
            return i;
    }
    // Without a mark the whole line counts as packet, so line.first(note) works in both cases.
    return line.size();
}

bool isDate(QStringView text)
{
    // Checks the shape only; parseTime() finds out whether the digits make a date.
    return text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-');
}

// Written where a receiver gave no signal strength.
bool isNoSignalStrength(QStringView text)
{
    return text == QLatin1String("...") || text == QLatin1String("---") || text == QLatin1String("///");
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QString PacketLogLine::addressText(const std::optional<DeviceAddress> &address)
{
    if (!address)
        return absentAddress;
    return QStringLiteral("%1:%2")
        .arg(address->address() >> 18, 2, 10, QLatin1Char('0'))
        .arg(address->address() & 0x3FFFF, 6, 10, QLatin1Char('0'));
}

std::optional<DeviceAddress> PacketLogLine::addressFromText(QStringView text)
{
    // Folds both levels into one: a caller cannot tell bad text from an absent address here.
    return parseAddress(text).value_or(std::nullopt);
}

QString PacketLogLine::verb(int serviceType)
{
    for (const auto &[type, text] : verbs) {
        if (type == serviceType)
            return QString::fromLatin1(text);
    }
    return QStringLiteral("??");
}

bool PacketLogLine::isComment(QStringView line)
{
    return line.trimmed().startsWith(QLatin1Char('#'));
}

QString PacketLogLine::format(const PacketLogEntry &entry, QByteArrayView rawBytes)
{
    const Ramses2RFPacket &packet = entry.packet;
    // The sign is dropped and parse() puts it back: -72 is written as 072. The clamp keeps the
    // field at three digits, the only width parse() accepts.
    const int rssi = std::clamp(std::abs(packet.rssiLevel.value_or(0)), 0, 999);
    // The line has no room for RAMSES III packets, extension blocks or damaged packets.
    if (packet.fault || packet.ramses3() || (packet.fieldDLFlags & Ramses2RFPacket::protocolExtensionFlag)) {
        QString why = packet.fault ? packet.faultMessage.trimmed() : QStringLiteral("not a plain RAMSES II packet");
        // The reason loses its newlines so that the comment stays one line. Reason and hex go in
        // through one arg() call, so a "%4" inside the reason is not taken for a placeholder.
        return QStringLiteral("# %1 %2 %3: %4")
            .arg(timeText(entry.timeUs))
            .arg(rssi, 3, 10, QLatin1Char('0'))
            .arg(why.remove(QLatin1Char('\n')), QString::fromLatin1(rawBytes.toByteArray().toHex().toUpper()));
    }
    const QString instance = packet.messageInstance
        ? QStringLiteral("%1").arg(*packet.messageInstance, 3, 10, QLatin1Char('0'))
        : QStringLiteral("---");
    // Each arg() call fills the lowest placeholders left, so the calls must stay in field order.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(timeText(entry.timeUs))
        .arg(rssi, 3, 10, QLatin1Char('0'))
        .arg(verb(packet.serviceType()), instance, addressText(packet.address0), addressText(packet.address1),
            addressText(packet.address2))
        .arg(QStringLiteral("%1").arg(packet.messageClass, 4, 16, QLatin1Char('0')).toUpper())
        .arg(packet.data.size(), 3, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(packet.data.toHex().toUpper()));
}

// An empty result has two meanings, told apart by the error text: empty when the line holds
// nothing before a note, filled when a field is bad. The error pointer may be null.
std::optional<PacketLogEntry> PacketLogLine::parse(QStringView line, QString *error)
{
    if (error)
        error->clear();
    const qsizetype note = noteStart(line);
    const QStringView trimmed = line.first(note).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A receiving gateway marks a packet it could not take cleanly with a "*" note after it
    // (" * Invalid Manchester Code"): its bytes are not what was sent, so it is no packet.
    if (note < line.size() && line[note] == QLatin1Char('*')) {
        fail(error, QStringLiteral("marked damaged by its receiver (%1)").arg(line.sliced(note + 1).trimmed().left(80)));
        return std::nullopt;
    }
    // The verbs " I" and " W" hold a space of their own: split on runs of spaces.
    QList<QStringView> fields = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A space instead of the "T" between date and time: one field again.
    QString dateTime = fields.value(0).toString();
    if (fields.size() > 1 && isDate(fields[0]) && fields[1].contains(QLatin1Char(':'))) {
        dateTime = fields[0].toString() + QLatin1Char('T') + fields[1].toString();
        // With the time removed, the later fields have the same index in both spellings; from here
        // on the time is read from dateTime, not fields[0].
        fields.removeAt(1);
    }
    // Nine fields are a line without payload. It passes here and is refused further down, with a
    // reason that names the length or the payload.
    if (fields.size() < 9 || fields.size() > 10) {
        fail(error, QStringLiteral("expected 10 fields, found %1").arg(fields.size()));
        return std::nullopt;
    }
    PacketLogEntry entry;
    const std::optional<qint64> time = parseTime(dateTime);
    if (!time) {
        fail(error, QStringLiteral("bad date-time \"%1\"").arg(dateTime));
        return std::nullopt;
    }
    entry.timeUs = *time;
    bool ok = false;
    std::optional<int> rssi;
    if (!isNoSignalStrength(fields[1])) {
        rssi = fields[1].toInt(&ok);
        // The sign needs its own test, since "-72" also has three characters.
        if (!ok || fields[1].size() != 3 || *rssi < 0) {
            fail(error, QStringLiteral("bad RSSI \"%1\"").arg(fields[1]));
            return std::nullopt;
        }
    }
    int serviceType = -1;
    for (const auto &[type, text] : verbs) {
        if (fields[2] == QString::fromLatin1(text).trimmed())
            serviceType = type;
    }
    if (serviceType < 0) {
        fail(error, QStringLiteral("unknown verb \"%1\"").arg(fields[2]));
        return std::nullopt;
    }
    std::optional<quint8> instance;
    if (fields[3] != QLatin1String("---")) {
        const int value = fields[3].toInt(&ok);
        if (!ok || value < 0 || value > 255) {
            fail(error, QStringLiteral("bad sequence \"%1\"").arg(fields[3]));
            return std::nullopt;
        }
        instance = quint8(value);
    }
    std::array<std::optional<DeviceAddress>, 3> addresses;
    for (int i = 0; i < 3; ++i) {
        const auto address = parseAddress(fields[4 + i]);
        if (!address) {
            fail(error, QStringLiteral("bad address \"%1\"").arg(fields[4 + i]));
            return std::nullopt;
        }
        addresses[size_t(i)] = *address;
    }
    // Which fields are present decides the address mode of the packet.
    quint8 mode = 0;
    if (addresses[0] && addresses[1] && addresses[2])
        mode = 0x00;
    else if (!addresses[0] && !addresses[1] && addresses[2])
        mode = 0x04;
    else if (addresses[0] && !addresses[1] && addresses[2])
        mode = 0x08;
    else if (addresses[0] && addresses[1] && !addresses[2])
        mode = 0x0C;
    else {
        // Left over are no address at all, only the first, only the second, and the second with
        // the third.
        fail(error, QStringLiteral("no packet has this set of addresses"));
        return std::nullopt;
    }
    // With a wrong width ok still holds an earlier result, so the -1 is what refuses the field.
    // The length below works the same way.
    const int messageClass = fields[7].size() == 4 ? fields[7].toInt(&ok, 16) : -1;
    if (!ok || messageClass < 0) {
        fail(error, QStringLiteral("bad class \"%1\"").arg(fields[7]));
        return std::nullopt;
    }
    const int length = fields[8].size() == 3 ? fields[8].toInt(&ok) : -1;
    // Every packet carries at least one byte: one without is damaged, and written as a comment.
    if (!ok || length < 1 || length > 255) {
        fail(error, QStringLiteral("bad length \"%1\"").arg(fields[8]));
        return std::nullopt;
    }
    const QString hex = fields.size() == 10 ? fields[9].toString() : QString();
    const QByteArray payload = QByteArray::fromHex(hex.toLatin1());
    // fromHex() skips characters that are not hex, so sizes alone prove little: "0G0A" also gives
    // two bytes. Turning them back into "000a" shows the difference.
    if (hex.size() != 2 * length || payload.size() != length
        || payload.toHex().compare(hex.toLatin1(), Qt::CaseInsensitive) != 0) {
        fail(error, QStringLiteral("payload does not hold %1 bytes of hex").arg(length));
        return std::nullopt;
    }
    // The service type sits above the four low bits, and the mode fills bits 2 and 3: type 1 with
    // mode 0x08 gives 0x18.
    quint8 flags = quint8(serviceType << 4) | mode;
    if (instance)
        flags |= Ramses2RFPacket::messageInstanceFlag;
    // Built the way a received packet is: the encoder puts the checksum on.
    Ramses2RFPacket built;
    built.fieldDLFlags = flags;
    built.address0 = addresses[0];
    built.address1 = addresses[1];
    built.address2 = addresses[2];
    built.messageInstance = instance;
    built.messageClass = messageClass;
    built.data = payload;
    entry.packet = Ramses2RFPacket(-rssi.value_or(0), built.getPacket());
    // The 0 passed above only filled the argument; a missing strength must not read as a measured
    // one.
    if (!rssi)
        entry.packet.rssiLevel.reset();
    return entry;
}
