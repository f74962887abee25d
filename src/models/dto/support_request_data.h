#pragma once

#include "json_reader.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// A support request as the backend reports it.
struct SupportRequestData
{
    qint64 id = 0;
    QString dongleRfAddress;
    QDateTime lastDataReceivedAt;
    bool closed = false;
    bool assigned = false;
    QDateTime createdAt;
    QDateTime updatedAt;

    static SupportRequestData fromJson(const QJsonObject &object);
};

// One value the dashboard shows, as streamed to the backend.
struct SupportSyncDataPoint
{
    QString name;
    QString term;
    QString value;
    QJsonObject toJson() const;
};

// The body of POST /api/support-request/<id>/data: one update for one product.
struct UpdatesRequest
{
    QString rfAddress;
    qint64 deviceId = 0;      // hardware type
    qint64 listVersionId = 0; // list version
    QList<SupportSyncDataPoint> data;
    QJsonObject toJson() const;
};
