#include "trend_view.h"

#include <QCoreApplication>
#include <QLibrary>

TrendView *TrendView::create(std::chrono::seconds span, QWidget *parent, QString *error)
{
    // Loaded once and kept: charts come and go with the pages, the code stays mapped.
    static TrendViewFactory factory = nullptr;
    static QString failure;
    if (!factory && failure.isEmpty()) {
        // Next to the program as installed; in the build tree where it was built (for the tests).
        const QStringList folders {QCoreApplication::applicationDirPath(), QStringLiteral(TERVANE_TREND_CHART_DIR)};
        for (const QString &folder : folders) {
            QLibrary library(folder + QStringLiteral("/tervane_trend_chart"));
            if (!library.load()) {
                failure = library.errorString();
                continue;
            }
            factory = reinterpret_cast<TrendViewFactory>(library.resolve("tervaneCreateTrendView"));
            failure = factory ? QString() : library.errorString();
            break;
        }
    }
    if (!factory) {
        if (error)
            *error = failure;
        return nullptr;
    }
    return factory(int(span.count()), parent);
}
