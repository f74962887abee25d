#pragma once

#include "models/device_address.h"
#include "ramses2.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class AbstractSerialPort;
class ProductInfo;

// The 0x2400 (types) and 0x2401 (values) read series of the units: each series asks for its
// list in parts of at most 48 bytes until the list is complete, then hands it to the unit's
// data log. Each unit keeps its own series of each kind: with several units or a short
// interval the series of different units would otherwise run through one offset and mix their
// answers.
class ActualDataSeries : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // Whether some selection still wants the unit's actual data: a queued request is sent only
    // then.
    using Wanted = std::function<bool(DeviceAddress)>;

    static constexpr int maxSeriesBytes = 48;
    // A series request sent this long ago without an answer counts as lost; one still waiting
    // in the command queue (behind settings reads) counts as lost only after the longer time.
    static constexpr int seriesAnswerTimeoutMs = 1000;
    static constexpr int seriesQueueTimeoutMs = 10000;

    ActualDataSeries(AbstractSerialPort &port, Clock clock, Wanted wanted, QObject *parent = nullptr);

    // The next part of the unit's types; restart: begin anew, unless the series still waits
    // for a request or an answer (that answer would be taken for the first of the new series).
    void requestTypes(DeviceAddress sender, DeviceAddress address, bool restart);
    void requestValues(DeviceAddress sender, DeviceAddress address, const QByteArray &types, bool restart);
    // The unit's types (restarting), and its values as soon as the types are complete: the values
    // follow the answer at the radio's pace, however long the types request waited in the queue.
    void requestTypesThenValues(DeviceAddress sender, DeviceAddress address);

    // An answer of the unit's series; the next part is asked for, or the list is handed on.
    // An answer outside a running series (a repeat after its end) is ignored.
    void typesAnswered(ProductInfo &product, const Ramses2RFPacket &packet);
    void valuesAnswered(ProductInfo &product, const Ramses2RFPacket &packet);

private:
    struct Series
    {
        enum class Request { none, queued, sent };
        int offset = 0;       // next index to ask for
        QByteArray buffer;    // the answers so far, without their leading byte
        bool running = false; // asked for and not yet handed on
        Request request = Request::none; // where its latest request is
        QDateTime since;      // when that request was queued or sent
        quint64 requestNumber = 0;
        bool valuesAfter = false; // types only: the values are asked for once they are complete
    };

    bool restart(Series &series) const;
    void send(Series &series, bool types, DeviceAddress address, Ramses2RFPacket packet, QString description);
    QCoro::Task<> awaitSent(bool types, DeviceAddress address, quint64 number, Ramses2RFPacket packet,
                            QString description);
    // The series of an answer's unit with the answer taken in; none outside a series.
    static Series *answered(QHash<DeviceAddress, Series> &all, const ProductInfo &product,
                            const Ramses2RFPacket &packet);

    AbstractSerialPort &_port;
    Clock _clock;
    Wanted _wanted;
    QHash<DeviceAddress, Series> _types;
    QHash<DeviceAddress, Series> _values;
};
