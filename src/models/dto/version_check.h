#pragma once

#include "json_reader.h"

#include <QJsonObject>
#include <QString>

// The body of POST /api/version_check.
struct VersionCheckParams
{
    QString version;  // four numbers joined by "."
    QString platform; // "win32" on Windows
    QJsonObject toJson() const { return {{"version", version}, {"platform", platform}}; }
};

struct VersionCheckResponse
{
    bool newVersionAvailable = false;
    static VersionCheckResponse fromJson(const QJsonObject &object)
    {
        return {JsonReader(object, "version check").requiredBool("new_version_available")};
    }
};
