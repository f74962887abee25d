/*
 * Finds the chart library's entry point by name and calls it with the span in seconds, or returns
 * null when it is not found.
 */
#include "trend_view.h"

#include "utils/private_library.h"

TrendView *TrendView::create(std::chrono::seconds span, QWidget *parent, QString *error)
{
    const auto factory = reinterpret_cast<TrendViewFactory>(
        PrivateLibrary::resolve(QStringLiteral("tervane_trend_chart"), "tervaneCreateTrendView", error));
    return factory ? factory(int(span.count()), parent) : nullptr;
}
