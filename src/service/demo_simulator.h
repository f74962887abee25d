#pragma once

#include "utils/logging.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QUrl>

// The simulator (tervane-sim, from its own package) as the tool's demo: its virtual dongle,
// units and demo backend, started for one run and stopped with the tool. It reports the
// dongle's path, the backend's address and one of its demo accounts once the simulator has
// printed them.
class DemoSimulator : public QObject
{
    Q_OBJECT

public:
    struct Ready
    {
        QString link;
        QUrl backendUrl;
        QString email;
        QString password; // the demo backend's own, made up for this run; never logged
    };

    explicit DemoSimulator(QObject *parent = nullptr);
    ~DemoSimulator() override;

    // The simulator beside the tool (installed or in the build tree), else the one on the
    // PATH; "" when there is none.
    static QString findProgram();
    // Starts it with the dongle's link in folder; ready or failed follows.
    void start(const QString &program, const QString &folder);

signals:
    void ready(const DemoSimulator::Ready &ready);
    void failed(const QString &why);

private:
    void readLines();

    Logger _logger {QStringLiteral("DemoSimulator")};
    QProcess _process;
    QByteArray _pending;
    Ready _ready;
    bool _reported = false;
};
