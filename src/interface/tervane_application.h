#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler or a timer is logged
// SEVERE and swallowed here, so one failing handler never ends the process.
class TervaneApplication : public QApplication
{
    Q_OBJECT

public:
    TervaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
