#include "app_header_bar.h"

#include "interface/theme/breakpoints.h"

int AppHeaderBar::preferredHeightForWidth(int windowWidth)
{
    if (Breakpoints::isMobile(windowWidth))
        return 55;
    if (Breakpoints::isAtMostTablet(windowWidth))
        return 65;
    return 105;
}

int AppHeaderBar::preferredHeightInContext(const QWidget *context)
{
    return preferredHeightForWidth(Breakpoints::windowWidth(context));
}
