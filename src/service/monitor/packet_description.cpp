#include "packet_description.h"

#include "communication/message_class.h"
#include "communication/ramses2.h"
#include "models/settings.h"
#include "utils/conversion.h"

namespace {

int byteAt(const QByteArray &data, qsizetype i)
{
    return static_cast<quint8>(data[i]);
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// The index of the setting of a unit's table that carries this tag; -1 when the table does not
// know it.
int indexOfTag(const Settings *unit, int tag)
{
    if (!unit)
        return -1;
    const auto &values = unit->settingValues();
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] && values[i]->initialized && values[i]->tag == tag)
            return int(i);
    }
    return -1;
}

QString tagText(int tag)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(tag, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString PacketDescription::className(int messageClass)
{
    switch (messageClass) {
    case MessageClass::identify:
        return tr("identify");
    case MessageClass::identification:
        return tr("identification");
    case MessageClass::actualDataTypes:
        return tr("actual data types");
    case MessageClass::actualDataValues:
        return tr("actual data values");
    case MessageClass::setting:
        return tr("setting list");
    case MessageClass::taggedSetting:
        return tr("setting");
    default:
        return QString();
    }
}

QString PacketDescription::summary(int serviceType, int messageClass, const QByteArray &data, const Settings *unit)
{
    const bool answer = serviceType == Ramses2RFPacket::response || serviceType == Ramses2RFPacket::information;
    switch (messageClass) {
    case MessageClass::taggedSetting:
        if (answer && data.size() >= 22) {
            SettingValue value;
            value.unpack2411Setting(data);
            QString text = tr("index %1: %2 of %3 to %4, step %5")
                               .arg(byteAt(data, 3))
                               .arg(number(value.value), number(value.min), number(value.max), number(value.step));
            if (!value.unit.isEmpty())
                text += QStringLiteral(", ") + value.unit;
            return text;
        }
        if (serviceType == Ramses2RFPacket::request && data.size() >= 4)
            return tr("read index %1").arg(byteAt(data, 3));
        // A request by tag, as displays send it: 00 and the 16-bit tag.
        if (serviceType == Ramses2RFPacket::request && data.size() == 3) {
            const int tag = byteAt(data, 1) << 8 | byteAt(data, 2);
            const int index = indexOfTag(unit, tag);
            return index >= 0 ? tr("read tag %1 (index %2)").arg(tagText(tag)).arg(index)
                              : tr("read tag %1").arg(tagText(tag));
        }
        // A write names its setting by tag (bytes 1-2) and carries the value from byte 5 on.
        if (serviceType == Ramses2RFPacket::write && data.size() >= 9) {
            const int tag = byteAt(data, 1) << 8 | byteAt(data, 2);
            const int index = indexOfTag(unit, tag);
            if (index < 0)
                return tr("write tag %1").arg(tagText(tag));
            const SettingValue &entry = *unit->settingValues()[size_t(index)];
            QString text = tr("write index %1: %2").arg(index).arg(number(ConversionTool::decode2(entry.type, data, 5, 4)));
            if (!entry.unit.isEmpty())
                text += QStringLiteral(" ") + entry.unit;
            return text;
        }
        return QString();
    case MessageClass::setting:
        if (answer && data.size() >= 20) {
            SettingValue value;
            value.unpack2410Setting(data);
            return tr("index %1 of %2: %3 of %4 to %5, step %6")
                .arg(byteAt(data, 18))
                .arg(byteAt(data, 19))
                .arg(number(value.value), number(value.min), number(value.max), number(value.step));
        }
        return QString();
    case MessageClass::identification:
        if (answer && data.size() >= 8) {
            QString text = tr("hardware type %1, list version %2").arg(byteAt(data, 4)).arg(byteAt(data, 6));
            if (data.size() >= 20) {
                const qsizetype end = data.indexOf('\0', 18);
                const QByteArray name = data.sliced(18, (end < 0 ? data.size() : end) - 18);
                text += QStringLiteral(", \"%1\"").arg(QString::fromLatin1(name));
            }
            return text;
        }
        return QString();
    default:
        return QString();
    }
}
