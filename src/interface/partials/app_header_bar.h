#pragma once

class QWidget;

// The top bar of the working screens.
class AppHeaderBar
{
public:
    // 55 up to MOBILE, 65 up to TABLET, 105 above, by the width of the widget's window.
    static int preferredHeightInContext(const QWidget *context);
    static int preferredHeightForWidth(int windowWidth);
};
