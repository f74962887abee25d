#pragma once

#include "json_reader.h"

#include <QJsonObject>
#include <QString>

// The body of POST /api/auth/sign-in. Never logged, never kept: the password goes out once.
struct SignInParams
{
    QString email;
    QString password;
    QJsonObject toJson() const { return {{"email", email}, {"password", password}}; }
};

// The "data" of a successful sign-in.
struct SignInData
{
    QString token;
    QString company;
    QString access; // "NONE", "BASIC", "ADVANCED" or "ADMIN" as the backend sends it

    static SignInData fromJson(const QJsonObject &object)
    {
        const JsonReader r(object, "sign-in");
        return {r.requiredString("token"), r.requiredString("company"), r.requiredString("access")};
    }
};
