/*
 * Reads each unit's actual data types and values in parts, one series per unit and kind. A request
 * method picks the next part, moves the offset past it and passes the packet to send(), while
 * awaitSent() follows it through the command queue. An answer is added to the buffer and either
 * leads to the next part or completes the list for the data log. The types must come first, since
 * they give the values' widths.
 */
#include "actual_data_series.h"

#include "message_class.h"
#include "models/product_info.h"
#include "rf_command_queue.h"
#include "serial/abstract_serial_port.h"
#include "utils/conversion.h"
#include "utils/detached_task.h"

#include <QPointer>

#include <utility>

namespace {

const QString typesDescription = QStringLiteral("ActualDataTypesRead");
const QString valuesDescription = QStringLiteral("ActualDataValuesRead");

} // namespace

ActualDataSeries::ActualDataSeries(AbstractSerialPort &port, Clock clock, Wanted wanted, QObject *parent)
    : QObject(parent), _port(port), _clock(std::move(clock)), _wanted(std::move(wanted))
{
}

// Refuses only while a request is outstanding and within its time limit. A running series without
// a request, for instance after the queue stopped, starts over at once.
bool ActualDataSeries::restart(Series &series) const
{
    if (series.running && series.request != Series::Request::none) {
        const qint64 age = series.since.msecsTo(_clock());
        const int limit
            = _port.pace().ms(series.request == Series::Request::queued ? seriesQueueTimeoutMs : seriesAnswerTimeoutMs);
        // A negative age means the clock was set back; it counts as expired, or the series would
        // stay blocked until the clock caught up.
        if (age >= 0 && age < limit)
            return false;
    }
    const quint64 number = series.requestNumber;
    const bool valuesAfter = series.valuesAfter;
    series = Series();
    // The number goes on counting across the reset, so that a late awaitSent() of an old request
    // cannot match the new one. requestTypesThenValues() sets valuesAfter before restarting, so it
    // must survive too.
    series.requestNumber = number;
    series.valuesAfter = valuesAfter;
    series.running = true;
    return true;
}

void ActualDataSeries::send(Series &series, bool types, DeviceAddress address, Ramses2RFPacket packet,
                            QString description)
{
    // Set before the coroutine starts: a QCoro task runs at once up to its first suspension, and
    // awaitSent() expects to find the request queued.
    series.request = Series::Request::queued;
    series.since = _clock();
    runDetached(awaitSent(types, address, ++series.requestNumber, std::move(packet), std::move(description)));
}

QCoro::Task<> ActualDataSeries::awaitSent(bool types, DeviceAddress address, quint64 number, Ramses2RFPacket packet,
                                          QString description)
{
    // This object may be destroyed during the wait, so self is checked before any member is used
    // again, and stillWanted holds a copy of _wanted.
    QPointer<ActualDataSeries> self(this);
    std::function<bool()> stillWanted;
    if (_wanted)
        stillWanted = [wanted = _wanted, address] { return wanted(address); };
    bool sent = false;
    try {
        sent = co_await _port.sendRamsesMessage(std::move(packet), std::move(description), std::move(stillWanted));
    } catch (const CommandQueueStopped &) {
        // The radio paused or is ending; the series starts again when it is asked next.
    }
    if (!self)
        co_return;
    // Looked up anew by address, because a reference kept over the wait could dangle once the hash
    // has grown.
    QHash<DeviceAddress, Series> &all = types ? _types : _values;
    const auto found = all.find(address);
    // Answered already, or a later request of the series took its place.
    if (found == all.end() || found->requestNumber != number || found->request != Series::Request::queued)
        co_return;
    // An unsent request becomes none, so the next restart need not wait for a timeout. For a sent
    // one the answer time counts from now.
    found->request = sent ? Series::Request::sent : Series::Request::none;
    found->since = _clock();
}

void ActualDataSeries::requestTypes(DeviceAddress sender, DeviceAddress address, bool restarting)
{
    Series &series = _types[address];
    if (restarting && !restart(series))
        return;
    // Offsets travel as one byte: a longer list ends with what arrived so far.
    if (!series.running || series.offset > 0xFF)
        return;
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::actualDataTypes);
    packet.setAddressPhysical(sender, address);
    packet.addData(ActualDataCodec::encodeRequest({series.offset, maxSeriesBytes}));
    // Each type takes one byte, so parts start at 0, 48, 96 and so on up to 240; the next offset,
    // 288, is past the limit.
    series.offset += maxSeriesBytes;
    send(series, true, address, std::move(packet), typesDescription);
}

void ActualDataSeries::requestTypesThenValues(DeviceAddress sender, DeviceAddress address)
{
    // Also when a series already runs: its answer brings the values.
    _types[address].valuesAfter = true;
    requestTypes(sender, address, true);
}

void ActualDataSeries::requestValues(DeviceAddress sender, DeviceAddress address, const QByteArray &types,
                                     bool restarting)
{
    Series &series = _values[address];
    if (restarting && !restart(series))
        return;
    if (!series.running || series.offset >= types.size() || series.offset > 0xFF)
        return;
    // The longest run of values from the offset that fits 48 bytes.
    int count = 0;
    // With two-byte values, for example, count ends at 24, as a 25th would make 50 bytes.
    int bytes = 0;
    while (series.offset + count < types.size() && count < 0xFF) {
        const int width = ConversionTool::packedWidth(static_cast<quint8>(types[series.offset + count]));
        if (bytes + width > maxSeriesBytes)
            break;
        bytes += width;
        ++count;
    }
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::actualDataValues);
    packet.setAddressPhysical(sender, address);
    packet.addData(ActualDataCodec::encodeRequest({series.offset, count}));
    series.offset += count;
    send(series, false, address, std::move(packet), valuesDescription);
}

ActualDataSeries::Series *ActualDataSeries::answered(QHash<DeviceAddress, Series> &all, const ProductInfo &product,
                                                     const Ramses2RFPacket &packet)
{
    // An answer outside a series (a repeat after its end) has nothing to add to.
    const auto found = all.find(product.address());
    if (found == all.end() || !found->running)
        return nullptr;
    const std::optional<QByteArray> content = ActualDataCodec::decodeAnswer(packet.data);
    if (!content)
        return nullptr;
    found->request = Series::Request::none;
    found->buffer.append(*content);
    return &*found;
}

void ActualDataSeries::typesAnswered(ProductInfo &product, const Ramses2RFPacket &packet)
{
    Series *series = answered(_types, product, packet);
    if (!series)
        return;
    // The size includes the leading byte, so 49 bytes are a full part and more may follow. 60
    // types arrive as 49 and 13 bytes; exactly 48 need a second request to find the end.
    if (packet.data.size() >= maxSeriesBytes + 1 && series->offset <= 0xFF) {
        requestTypes(_port.ownAddress(), product.address(), false);
    } else {
        series->running = false;
        const bool valuesAfter = std::exchange(series->valuesAfter, false);
        product.dataLog().updateTypes(series->buffer);
        if (valuesAfter && !product.dataLog().types().isEmpty())
            requestValues(_port.ownAddress(), product.address(), product.dataLog().types(), true);
    }
}

void ActualDataSeries::valuesAnswered(ProductInfo &product, const Ramses2RFPacket &packet)
{
    Series *series = answered(_values, product, packet);
    if (!series)
        return;
    const QByteArray &types = product.dataLog().types();
    // The number of types decides the end here, not the answer's size: a part may stay below 48
    // bytes because the next value did not fit.
    if (series->offset < types.size() && series->offset <= 0xFF) {
        requestValues(_port.ownAddress(), product.address(), types, false);
    } else {
        series->running = false;
        product.dataLog().updateValueData(series->buffer);
    }
}
