#pragma once

#include "communication/serial/byte_transport.h"

#include <QByteArrayList>
#include <QCoroSignal>

// An in-memory device for the link: the test feeds what the device sends, sees what was
// written, and makes the device refuse writes, stall them or vanish.
class FakeTransport : public ByteTransport
{
    Q_OBJECT

public:
    QStringList opened;       // every location opened
    QByteArrayList written;   // every write the device took
    bool openResult = true;
    PortOpenFailure refusal = PortOpenFailure::none; // the reason a refused open gives
    bool present = true;
    bool refuseWrites = false;
    bool stallWrites = false; // writes wait until release() or close()
    QList<bool> dtrChanges;

    bool open(const QString &location) override
    {
        opened.append(location);
        _open = openResult;
        setOpenFailure(_open ? PortOpenFailure::none : refusal);
        return _open;
    }
    void close() override
    {
        _open = false;
        emit released(false);
    }
    bool isOpen() const override { return _open; }
    QCoro::Task<bool> write(QByteArray bytes) override
    {
        if (!_open || refuseWrites)
            co_return false;
        if (stallWrites) {
            ++_stalled;
            const bool taken = co_await qCoro(this, &FakeTransport::released);
            --_stalled;
            if (!taken)
                co_return false;
        }
        written.append(bytes);
        co_return true;
    }
    bool isPresent() const override { return present; }
    void setDataTerminalReady(bool on) override { dtrChanges.append(on); }
    QString errorString() const override { return refuseWrites ? QStringLiteral("refused") : QString(); }

    int stalledWrites() const { return _stalled; }
    // Lets the stalled writes through.
    void release() { emit released(true); }
    // What the device sends.
    void feed(const QByteArray &bytes) { emit bytesReceived(bytes); }
    // The device is pulled: gone from the system, and the open port reports it.
    void vanish()
    {
        present = false;
        emit errorOccurred(Error::resourceLost);
    }

signals:
    void released(bool taken);

private:
    bool _open = false;
    int _stalled = 0;
};
