#pragma once

#include <QWidget>

// The waiting view while units are being loaded: a turning spinner and, below it, the text
// for one unit or for several.
class LoadingDevicesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingDevicesWidget(bool several, QWidget *parent = nullptr);

    // "Loading devices, please wait" or "Loading device, please wait", translated.
    static QString text(bool several);
};
