#pragma once

#include "communication/serial/abstract_serial_port.h"
#include "support/fake_serial_link.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QList>

// A serial port that writes nowhere: it records every frame with the time it was written and
// answers with a chosen result.
class RecordingSerialPort : public AbstractSerialPort
{
public:
    RecordingSerialPort() : AbstractSerialPort(_owner) { _clock.start(); }

    QByteArrayList frames;
    QList<qint64> sentAtMs;
    bool writeResult = true;

    QCoro::Task<bool> sendRaw(QByteArray bytes) override
    {
        frames.append(bytes);
        sentAtMs.append(_clock.elapsed());
        co_return writeResult;
    }
    QCoro::Task<bool> connect() override { co_return true; }

private:
    FakeSerialLink _owner;
    QElapsedTimer _clock;
};
