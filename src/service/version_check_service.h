#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class ApiService;

// Asks the backend whether a newer version of the tool can be downloaded.
class VersionCheckService
{
public:
    using VersionReader = std::function<std::optional<QString>()>;

    VersionCheckService(ApiService &api, VersionReader readVersion);

    // False without asking when the tool's own version cannot be read.
    QCoro::Task<bool> newVersionAvailable();

private:
    ApiService &_api;
    VersionReader _readVersion;
};
