/*
 * Couples an injected version reader to the API client: each check reads the version anew, pairs
 * it with the platform and passes the API's answer on unchanged.
 */
#include "version_check_service.h"

#include "api_service.h"
#include "app_version.h"
#include "utils/logging.h"

VersionCheckService::VersionCheckService(ApiService &api, VersionReader readVersion)
    : _api(api), _readVersion(std::move(readVersion))
{
}

QCoro::Task<bool> VersionCheckService::newVersionAvailable()
{
    const std::optional<QString> version = _readVersion();
    if (!version) {
        Logger(QStringLiteral("VersionCheckService"))
            .warning(QStringLiteral("Could not read app version, skipping version check"));
        co_return false;
    }
    const VersionCheckParams params{*version, AppVersion::platform()};
    // params is a local of the coroutine, so it stays alive while the request is awaited.
    const bool available = co_await _api.makeVersionCheckRequest(params);
    co_return available;
}
