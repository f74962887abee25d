/*
 * Sorts a window width into its class by testing the narrowest limit first: 450 is MOBILE, 451
 * TABLET, 801 DESKTOP.
 */
#include "breakpoints.h"

#include <QWidget>

namespace Breakpoints {

QString name(int width)
{
    if (isMobile(width))
        return QStringLiteral("MOBILE");
    if (isAtMostTablet(width))
        return QStringLiteral("TABLET");
    return QStringLiteral("DESKTOP");
}

int windowWidth(const QWidget *widget)
{
    return widget && widget->window() ? widget->window()->width() : 0;
}

} // namespace Breakpoints
