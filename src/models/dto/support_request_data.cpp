/*
 * Reads support requests from the backend's JSON and builds the JSON for sending data updates.
 * Reading is all or nothing: the first missing or mistyped field throws InvalidResponse, so no
 * half-filled record is returned.
 */
#include "support_request_data.h"

#include <QJsonArray>

namespace {

QDateTime requiredTime(const JsonReader &r, const char *key)
{
    // A missing or non-string field already throws in requiredString; the check below catches text
    // that does not parse as a date-time.
    const QDateTime time = QDateTime::fromString(r.requiredString(key), Qt::ISODateWithMs);
    if (!time.isValid())
        throw InvalidResponse(QStringLiteral("support request: \"%1\" is not a date-time").arg(QLatin1StringView(key)));
    return time;
}

} // namespace

SupportRequestData SupportRequestData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "support request");
    SupportRequestData d;
    d.id = r.requiredInt("id");
    // The nested object gets its own reader, so that an error in it names "dongle" as the record.
    d.dongleRfAddress = JsonReader(r.requiredObject("dongle"), "dongle").requiredString("rfAddress");
    d.lastDataReceivedAt = requiredTime(r, "lastDataReceivedAt");
    d.closed = r.requiredBool("closed");
    d.assigned = r.requiredBool("assigned");
    d.createdAt = requiredTime(r, "createdAt");
    d.updatedAt = requiredTime(r, "updatedAt");
    return d;
}

QJsonObject SupportSyncDataPoint::toJson() const
{
    return {{"name", name}, {"term", term}, {"value", value}};
}

QJsonObject UpdatesRequest::toJson() const
{
    QJsonArray points;
    for (const SupportSyncDataPoint &point : data)
        points.append(point.toJson());
    const QJsonObject device{{"rfAddress", rfAddress}, {"deviceId", deviceId}, {"listVersionId", listVersionId}};
    // The list of updates holds exactly one entry, for this one device; without data points its
    // "data" is an empty array.
    return {{"updates", QJsonArray{QJsonObject{{"device", device}, {"data", points}}}}};
}
