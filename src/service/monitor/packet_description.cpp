/*
 * Turns a packet's class, service type and payload into short translated text. A summary is chosen
 * by message class first and by service type second: responses and information packets go to the
 * codecs' answer decoders, while requests and writes of tagged settings have decoders of their
 * own. The unit's setting table, when given, maps a tag to its index and supplies the type for a
 * written value. A payload that no decoder accepts ends as an empty string.
 */
#include "packet_description.h"

#include "communication/message_class.h"
#include "communication/ramses2.h"
#include "models/settings.h"
#include "utils/number_text.h"

namespace {

// Up to ten significant digits without trailing zeros, so 180.0 reads 180; an unavailable value
// gets the not-available text instead.
QString number(double value, bool available = true)
{
    return available ? QString::number(value, 'g', 10) : NumberText::notAvailable();
}

// The index of the setting of a unit's table that carries this tag; -1 when the table does not
// know it.
int indexOfTag(const Settings *unit, int tag)
{
    if (!unit)
        return -1;
    const auto &values = unit->settingValues();
    for (size_t i = 0; i < values.size(); ++i) {
        // Slots may be null or not yet initialized; skipping these keeps a meaningless tag from
        // matching.
        if (values[i] && values[i]->initialized && values[i]->tag == tag)
            return int(i);
    }
    return -1;
}

QString tagText(int tag)
{
    // The prefix stays outside the upper-casing, so tag 0x1a2 reads 0x01A2 and not 0X01A2.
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
        return taggedSettingSummary(serviceType, answer, data, unit);
    case MessageClass::setting:
        if (const std::optional<SettingReport> report = answer ? SettingListCodec::decodeAnswer(data) : std::nullopt) {
            return tr("index %1 of %2: %3 of %4 to %5, step %6")
                .arg(report->index)
                .arg(report->count)
                .arg(number(report->value, report->valueAvailable), number(report->min, report->minKnown),
                     number(report->max, report->maxKnown), number(report->step, report->stepKnown));
        }
        return QString();
    case MessageClass::identification:
        // A discovery broadcast is an information packet and so counts as an answer too; it has to
        // be caught before the answer decoder is tried.
        if (serviceType == Ramses2RFPacket::information && IdentificationCodec::isDiscoveryBroadcast(data))
            return tr("discovery");
        if (serviceType == Ramses2RFPacket::request)
            return tr("availability check");
        if (const auto identification = answer ? IdentificationCodec::decodeAnswer(data) : std::nullopt) {
            QString text = tr("hardware type %1, list version %2")
                               .arg(identification->hardwareType)
                               .arg(identification->listVersion);
            // The name is added only for payloads of at least 20 bytes; a shorter answer still
            // gives type and version.
            if (data.size() >= 20)
                text += QStringLiteral(", \"%1\"").arg(identification->name);
            return text;
        }
        return QString();
    default:
        return QString();
    }
}

QString PacketDescription::taggedSettingSummary(int serviceType, bool answer, const QByteArray &data,
                                                const Settings *unit)
{
    if (const std::optional<SettingReport> report = answer ? TaggedSettingCodec::decodeAnswer(data) : std::nullopt) {
        QString text = tr("index %1: %2 of %3 to %4, step %5")
                           .arg(report->index)
                           .arg(number(report->value, report->valueAvailable), number(report->min, report->minKnown),
                                number(report->max, report->maxKnown), number(report->step, report->stepKnown));
        if (const QString shown = unitText(report->unitCode); !shown.isEmpty())
            text += QStringLiteral(", ") + shown;
        return text;
    }
    if (serviceType == Ramses2RFPacket::request) {
        // A request by tag, as displays send it.
        if (const std::optional<int> tag = TaggedSettingCodec::decodeReadByTag(data)) {
            // Without a table, or with a tag it does not hold, the text names the tag alone; tag
            // 0x1a2 found at position 46 gives "read tag 0x01A2 (index 46)".
            const int index = indexOfTag(unit, *tag);
            return index >= 0 ? tr("read tag %1 (index %2)").arg(tagText(*tag)).arg(index)
                              : tr("read tag %1").arg(tagText(*tag));
        }
        // Tried only after the by-tag form has failed, so a payload that both decoders accept is
        // shown as a tag.
        if (const std::optional<int> index = TaggedSettingCodec::decodeReadByIndex(data))
            return tr("read index %1").arg(*index);
        return QString();
    }
    // A write names its setting by tag; its value is read with the setting's type.
    if (const std::optional<int> tag = serviceType == Ramses2RFPacket::write ? TaggedSettingCodec::decodeWriteTag(data)
                                                                            : std::nullopt) {
        const int index = indexOfTag(unit, *tag);
        if (index < 0)
            return tr("write tag %1").arg(tagText(*tag));
        // indexOfTag returns only slots that are non-null and initialized, so this dereference
        // holds once the index is not negative.
        const SettingValue &entry = *unit->settingValues()[size_t(index)];
        QString text = tr("write index %1: %2").arg(index).arg(number(TaggedSettingCodec::decodeWriteValue(data, entry.type)));
        if (!entry.unit.isEmpty())
            text += QStringLiteral(" ") + entry.unit;
        return text;
    }
    return QString();
}
