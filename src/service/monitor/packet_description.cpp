#include "packet_description.h"

#include "communication/message_class.h"
#include "communication/ramses2.h"
#include "models/settings.h"

namespace {

int byteAt(const QByteArray &data, qsizetype i)
{
    return static_cast<quint8>(data[i]);
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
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

QString PacketDescription::summary(int serviceType, int messageClass, const QByteArray &data)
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
        if (serviceType == Ramses2RFPacket::write && data.size() >= 4)
            return tr("write index %1").arg(byteAt(data, 3));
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
