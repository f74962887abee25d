#pragma once

#include "demo_backend.h"
#include "service/prefs_wrapper.h"
#include "service/token_vault.h"
#include "utils/app_options.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A demo backend on loopback and a fresh data directory for one test, with the preferences
// of that directory.
struct BackendFixture
{
    QTemporaryDir dataDir;
    TokenVault vault{QStringLiteral("Tervane Servicetool tests")};
    PrefsWrapper prefs{PrefsWrapper::filePathIn(dataDir.path()), vault};
    std::unique_ptr<DemoBackend> backend;
    QUrl url;

    explicit BackendFixture(DemoBackend::Options options = DemoBackend::demoCatalog())
    {
        backend = std::make_unique<DemoBackend>(std::move(options));
        const quint16 port = backend->listen(0);
        url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

    // The options of a tool started on this data directory and backend.
    AppOptions options() const
    {
        AppOptions appOptions = AppOptions::defaults();
        appOptions.dataDir = dataDir.path();
        appOptions.backendUrl = url;
        return appOptions;
    }

    QString assets() const { return QDir(dataDir.path()).filePath(QStringLiteral("assets")); }

    // The demo catalog's "data" object, to be changed by a test and served again.
    static QJsonObject demoData()
    {
        return QJsonDocument::fromJson(DemoBackend::demoCatalog().catalog).object().value("data").toObject();
    }
    void serve(const QJsonObject &data)
    {
        backend->setCatalog(QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
    }
};
