#include "trend_view.h"

#include <QCoreApplication>
#include <QLibrary>

TrendView *TrendView::create(std::chrono::seconds span, QWidget *parent, QString *error)
{
    // The library stays loaded once a chart has been shown (a QLibrary does not unload it on
    // destruction), so a later chart finds it in Qt's own table of loaded libraries.
    // Next to the program (Windows), or in the tool's private library folder beside its bin
    // folder: installed, and in the build tree alike. Never from a path fixed at build time,
    // which on a user's machine may name anyone's folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList folders {programDir, programDir + QStringLiteral("/../lib/tervane-servicetool")};
    QString failure;
    for (const QString &folder : folders) {
        QLibrary library(folder + QStringLiteral("/tervane_trend_chart"));
        if (!library.load()) {
            failure = library.errorString();
            continue;
        }
        if (auto factory = reinterpret_cast<TrendViewFactory>(library.resolve("tervaneCreateTrendView")))
            return factory(int(span.count()), parent);
        failure = library.errorString();
        break;
    }
    if (error)
        *error = failure;
    return nullptr;
}
