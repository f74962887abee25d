/*
 * Plays a radio dongle and the units behind it on one event loop, reachable over a pseudo-terminal
 * or through signals. Bytes from the tool pass the decoder to handleFrame, and radio frames go on
 * to handleRadioPacket, which picks the addressed unit. Unit answers wait on a single-shot timer,
 * then leave through deliverRadioPacket, sendFrame and write. After construction, _states holds
 * what each unit reports and runs with, while _units serves identification. One of the two plug-in
 * calls has to come first, since without it incoming bytes are not read and outgoing ones are
 * dropped.
 */
#include "virtual_dongle.h"

#include "unit_behaviour.h"


#include "communication/dongle_frame.h"
#include "communication/message_class.h"
#include "utils/conversion.h"

#include <QDateTime>
#include <cmath>

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A simulated unit's setting of index i has the parameter tag 0x1000 + i.
constexpr int tagBase = 0x1000;

int tagOf(int index)
{
    return tagBase + index;
}

// A missing byte reads as 0, so callers can look at a short frame before its length is checked.
// The cast keeps bytes from 0x80 up positive where char is signed.
int byteAt(QByteArrayView bytes, qsizetype i)
{
    return i < bytes.size() ? static_cast<quint8>(bytes[i]) : 0;
}

// The appended byte brings the sum of the whole packet to a multiple of 256: 0x3C and 0x10 sum to
// 76, so 180 follows. The outer modulo turns 256 into 0 when the sum is a multiple already.
QByteArray withChecksum(QByteArray packet)
{
    int sum = 0;
    for (const char byte : packet)
        sum += static_cast<quint8>(byte);
    packet.append(static_cast<char>((256 - sum % 256) % 256));
    return packet;
}

} // namespace

VirtualDongle::VirtualDongle(QList<SimulatedUnit> units, QString linkPath, quint32 seed, QObject *parent)
    : QObject(parent)
    , _units(std::move(units))
    , _linkPath(std::move(linkPath))
    , _random(seed)
    , _decoder([this](QByteArrayView body) { handleFrame(body); })
{
    _startedMs = QDateTime::currentMSecsSinceEpoch();
    for (const SimulatedUnit &unit : _units) {
        UnitState state{unit, UnitModel::of(unit.hardwareType, unit.listVersion), {}, {}};
        for (auto it = state.model.settings.cbegin(); it != state.model.settings.cend(); ++it)
            state.values.insert(it.key(), it->defaultValue);
        // Overrides come after the defaults because insert replaces an existing value. They can
        // also add an index the model does not name.
        for (auto it = unit.settingOverrides.cbegin(); it != unit.settingOverrides.cend(); ++it)
            state.values.insert(it.key(), it.value());
        // Both maps start equal, so the live values match the settings from the first request,
        // without the delay a write has.
        state.applied = state.values;
        _states.insert(unit.address.address(), state);
    }
    // The dongle's keep-alive outside frames.
    _keepAlive.setInterval(1000);
    connect(&_keepAlive, &QTimer::timeout, this, [this] { write(QByteArray::fromHex("1016")); });
}

VirtualDongle::~VirtualDongle()
{
    unplug();
}

QString VirtualDongle::plugIn()
{
    if (isPlugged())
        return _devicePath;
    // Non-blocking, because readMaster reads until nothing is left and would otherwise hang the
    // event loop. O_NOCTTY keeps the terminal from becoming the controlling one of this process.
    _master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (_master < 0 || grantpt(_master) != 0 || unlockpt(_master) != 0) {
        // The error text is taken before unplug, whose system calls may overwrite errno.
        _logger.severe(QStringLiteral("Cannot create a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        unplug();
        return {};
    }
    _devicePath = QString::fromLocal8Bit(ptsname(_master));
    // Hold the other end open in raw mode, so nothing is echoed or translated before the tool
    // opens it and reads never fail while it is away.
    _slave = ::open(_devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (_slave >= 0) {
        termios raw{};
        tcgetattr(_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(_slave, TCSANOW, &raw);
    }
    if (!_linkPath.isEmpty()) {
        // QFile::link fails when the name is taken, so a link left from an earlier run has to go
        // first.
        QFile::remove(_linkPath);
        if (!QFile::link(_devicePath, _linkPath))
            _logger.warning(QStringLiteral("Cannot link %1 to %2").arg(_linkPath, _devicePath));
    }
    // Drops a half-received frame of the previous plugging, which would otherwise be joined to the
    // first bytes of this one.
    _decoder.reset();
    _notifier = std::make_unique<QSocketNotifier>(_master, QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, [this] { readMaster(); });
    _keepAlive.start();
    ++_pluggings;
    _logger.info(QStringLiteral("Plugged in at %1").arg(_devicePath));
    return _devicePath;
}

// Does without descriptors and notifier: _inProcess alone makes isPlugged true and turns write to
// the signal. When already plugged in, even at a terminal, it changes nothing and returns the
// current path.
QString VirtualDongle::plugInProcess()
{
    if (isPlugged())
        return _devicePath;
    _inProcess = true;
    _devicePath = QStringLiteral("simulated");
    _decoder.reset();
    _keepAlive.start();
    ++_pluggings;
    _logger.info(QStringLiteral("Plugged in at %1").arg(_devicePath));
    return _devicePath;
}

// Bytes that arrive while the in-process link is not plugged in are ignored, as are those sent
// here while a terminal is in use.
void VirtualDongle::receiveFromTool(QByteArrayView bytes)
{
    if (_inProcess)
        _decoder.feed(bytes);
}

// Can be called in any state: the descriptors are closed only when open, and the signal is emitted
// only if the dongle was plugged in.
void VirtualDongle::unplug()
{
    _keepAlive.stop();
    // The notifier goes before the descriptor it watches is closed.
    _notifier.reset();
    if (_slave >= 0)
        ::close(_slave);
    // Taken before the fields below are reset, since isPlugged is derived from them.
    const bool wasPlugged = isPlugged();
    if (_master >= 0)
        ::close(_master);
    if (wasPlugged)
        _logger.info(QStringLiteral("Unplugged %1").arg(_devicePath));
    _slave = -1;
    _master = -1;
    _inProcess = false;
    if (!_linkPath.isEmpty())
        QFile::remove(_linkPath);
    if (wasPlugged)
        emit unplugged();
}

// Empties the terminal on each activation. A chunk need not match a frame, as the decoder keeps
// its state between feeds.
void VirtualDongle::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(_master, buffer, sizeof buffer);
        if (count > 0) {
            _decoder.feed(QByteArrayView(buffer, count));
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // EIO: nobody holds the terminal (cannot happen while we hold it ourselves).
        return;
    }
}

// Without a plugged dongle the bytes are dropped quietly, which happens to unit answers whose
// timer fires after unplug.
void VirtualDongle::write(const QByteArray &bytes)
{
    if (_inProcess) {
        emit bytesToTool(bytes);
        return;
    }
    if (_master < 0)
        return;
    // A write may take only part of the bytes, so the loop goes on from the first unsent one. An
    // interrupted call is simply repeated.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(_master, bytes.constData() + done, bytes.size() - done);
        if (count <= 0) {
            if (count < 0 && errno == EINTR)
                continue;
            _logger.warning(QStringLiteral("Write to the terminal failed"));
            return;
        }
        done += count;
    }
}

void VirtualDongle::sendFrame(quint8 command, const QByteArray &data)
{
    const auto frame = DongleFrame::encode(command, data);
    if (frame)
        write(*frame);
}

void VirtualDongle::handleFrame(QByteArrayView body)
{
    // The body starts with the data length, low byte first, then the command. A body of 02 00 and
    // a command with two data bytes has length 2 and size 5, so length + 3 must equal the size.
    const int length = byteAt(body, 0) | byteAt(body, 1) << 8;
    if (body.size() < 3 || length + 3 != body.size()) {
        _logger.warning(QStringLiteral("Frame with wrong length from the tool: %1").arg(hexBytes(body)));
        return;
    }
    const int command = byteAt(body, 2);
    const QByteArray data = body.sliced(3).toByteArray();
    // Emitted before the command is acted on, so listeners also see unknown commands and those
    // that get no answer.
    emit frameReceived(command, data);

    switch (command) {
    case DongleFrame::Command::connect: {
        _logger.info(QStringLiteral("Connect"));
        // Software version 3, version 2, serial least significant byte first.
        QByteArray answer = QByteArray::fromHex("03 00 02");
        // 0x14A1B2 goes out as B2 A1 14, and a zero fills the fourth byte.
        answer.append(static_cast<char>(ownAddress & 0xFF));
        answer.append(static_cast<char>((ownAddress >> 8) & 0xFF));
        answer.append(static_cast<char>((ownAddress >> 16) & 0xFF));
        answer.append('\0');
        sendFrame(DongleFrame::Command::answerFlag | DongleFrame::Command::connect, answer);
        break;
    }
    case DongleFrame::Command::disconnect:
        _logger.info(QStringLiteral("Disconnect"));
        break;
    case DongleFrame::Command::selectProtocol:
        _logger.info(QStringLiteral("Select protocol %1").arg(byteAt(data, 0)));
        sendFrame(DongleFrame::Command::answerFlag | DongleFrame::Command::selectProtocol, QByteArray(1, '\x01'));
        break;
    case DongleFrame::Command::setOutputPower:
        _logger.fine(QStringLiteral("Output power %1, flag %2").arg(byteAt(data, 0)).arg(byteAt(data, 1)));
        break;
    case DongleFrame::Command::acknowledge:
        if (!data.isEmpty())
            _logger.warning(QStringLiteral("Acknowledgement with data: %1").arg(hexBytes(data)));
        else
            _logger.finer(QStringLiteral("Acknowledged"));
        break;
    case DongleFrame::Command::radioPacket:
        // Guards the sliced(4) below, which needs at least four bytes. A frame of exactly four
        // passes on an empty packet.
        if (data.size() < 4) {
            _logger.warning(QStringLiteral("Radio frame without its time field"));
            break;
        }
        handleRadioPacket(data.sliced(4));
        break;
    default:
        _logger.warning(QStringLiteral("Unknown command 0x%1").arg(command, 2, 16, QLatin1Char('0')));
        break;
    }
}

void VirtualDongle::handleRadioPacket(const QByteArray &packetBytes)
{
    const Ramses2RFPacket packet(0, packetBytes);
    if (packet.fault) {
        _logger.warning(QStringLiteral("Faulty packet from the tool: %1").arg(packet.faultMessage));
        return;
    }
    // Both addresses are dereferenced from here on, also in answerUnit, so packets lacking either
    // one stop here.
    if (!packet.address0 || !packet.address1) {
        _logger.warning(QStringLiteral("Packet without sender or addressee: %1").arg(hexBytes(packetBytes)));
        return;
    }
    _logger.fine(QStringLiteral("Radio %1 class 0x%2 to %3: %4")
                     .arg(packet.serviceType())
                     .arg(packet.messageClass, 4, 16, QLatin1Char('0'))
                     .arg(packet.address1->identifier(), hexBytes(packet.data)));

    // Everything but identification goes to the one unit with that address; packets for an unknown
    // address get no answer, like a call to a unit that is not there.
    if (packet.messageClass != MessageClass::identification) {
        const auto it = _states.find(packet.address1->address());
        if (it != _states.end())
            answerUnit(*it, packet);
        return;
    }
    const DeviceAddress requester = *packet.address0;
    // An information broadcast makes each unit announce itself with an information packet, whereas
    // a request below is answered only by the unit it names, as a response.
    if (*packet.address1 == DeviceAddress::broadCast() && packet.serviceType() == Ramses2RFPacket::information) {
        for (const SimulatedUnit &unit : _units)
            answerIdentification(unit, requester, false);
        return;
    }
    if (packet.serviceType() == Ramses2RFPacket::request) {
        for (const SimulatedUnit &unit : _units) {
            if (unit.address == *packet.address1)
                answerIdentification(unit, requester, true);
        }
    }
}

// The header byte tells the two kinds of answer apart, and the sender's address precedes the
// addressee's. Unlike reply, this path does not apply the loss percentage.
void VirtualDongle::answerIdentification(const SimulatedUnit &unit, DeviceAddress requester, bool response)
{
    QByteArray packet;
    packet.append(static_cast<char>(response ? 0x3C : 0x1C));
    for (const DeviceAddress address : {unit.address, requester}) {
        for (int i = 0; i < 3; ++i)
            packet.append(static_cast<char>(address.getIndex(i)));
    }
    const QByteArray data = unit.identificationData();
    packet.append('\x10');
    packet.append('\xE0');
    packet.append(static_cast<char>(data.size()));
    packet.append(data);
    // The timer's lambda copies unit and packet, because the references end with this call. With
    // this object as context, the timer does not fire after its destruction.
    const QByteArray complete = withChecksum(packet);
    // Units answer after their own short random delay, not all at once.
    QTimer::singleShot(
        _pace.ms(30 + _random.bounded(300)), this, [this, unit, complete] { deliverRadioPacket(unit, complete); });
}

void VirtualDongle::setUnitSilent(DeviceAddress unit, bool silent)
{
    if (silent)
        _silentUnits.insert(unit.address());
    else
        _silentUnits.remove(unit.address());
}

// Changes the unit's copy in _states, which is the one answerUnit checks; the entry in _units
// stays as it was. An unknown address is ignored.
void VirtualDongle::setWriteRefused(DeviceAddress unit, int index, bool refused)
{
    const auto found = _states.find(unit.address());
    if (found == _states.end())
        return;
    if (refused)
        found->unit.refusedWrites.insert(index);
    else
        found->unit.refusedWrites.remove(index);
}

// Skips the silence check, the loss and the random repetition, so a recorded packet reaches the
// tool exactly once per call while plugged in.
void VirtualDongle::deliverRecorded(int rssi, const QByteArray &packet)
{
    QByteArray data;
    // The strength is sent as a positive byte: -70 becomes 70, a positive value becomes 0 and
    // anything below -255 becomes 255.
    data.append(static_cast<char>(qBound(0, -rssi, 255)));
    QByteArray sequence(4, '\0');
    qToLittleEndian<quint32>(_sequence++, sequence.data());
    data.append(sequence);
    data.append(packet);
    sendFrame(DongleFrame::Command::radioPacket, data);
}

// Silence is checked when the delay is over, so an answer already under way is also lost if its
// unit falls silent meanwhile.
void VirtualDongle::deliverRadioPacket(const SimulatedUnit &unit, const QByteArray &packet)
{
    if (_silentUnits.contains(unit.address.address()))
        return;
    QByteArray data;
    data.append(static_cast<char>(qBound(0, -unit.rssi, 255)));
    QByteArray sequence(4, '\0');
    qToLittleEndian<quint32>(_sequence++, sequence.data());
    data.append(sequence);
    data.append(packet);
    sendFrame(DongleFrame::Command::radioPacket, data);
    // A real dongle now and then hands the same packet over twice.
    if (_random.bounded(4) == 0)
        sendFrame(DongleFrame::Command::radioPacket, data);
}

// Gives the written value at once, even while the unit still runs with the old one. An unknown
// unit or index yields 0.
double VirtualDongle::settingValue(DeviceAddress unit, int index) const
{
    return _states.value(unit.address()).values.value(index);
}

void VirtualDongle::reply(const SimulatedUnit &unit, DeviceAddress to, int header, int messageClass,
                          const QByteArray &data)
{
    // The draw runs from 0 to 99, so 25 drops the draws 0 to 24 and 100 drops every answer. With
    // no loss set, no random number is used up.
    if (_lossPercent > 0 && int(_random.bounded(100)) < _lossPercent)
        return;
    QByteArray packet;
    packet.append(static_cast<char>(header));
    for (const DeviceAddress address : {unit.address, to}) {
        for (int i = 0; i < 3; ++i)
            packet.append(static_cast<char>(address.getIndex(i)));
    }
    packet.append(static_cast<char>(messageClass >> 8));
    packet.append(static_cast<char>(messageClass & 0xFF));
    packet.append(static_cast<char>(data.size()));
    packet.append(data);
    const QByteArray complete = withChecksum(packet);
    QTimer::singleShot(
        _pace.ms(20 + _random.bounded(60)), this, [this, unit, complete] { deliverRadioPacket(unit, complete); });
}

// An index the model skips still gets an answer, built from a default SettingModel, because the
// reported count includes such gaps.
QByteArray VirtualDongle::settingAnswer(const UnitState &state, int index) const
{
    const SettingModel model = state.model.setting(index);
    SettingReport report;
    report.index = index;
    report.count = state.model.settingCount();
    report.type = model.type;
    report.value = state.values.value(index, model.defaultValue);
    report.min = model.min;
    report.max = model.max;
    report.step = model.step;
    report.valueAvailable = !state.unit.notAvailable.contains(index);
    if (state.unit.hardwareType == 120) // this board still answers with 0x2410
        return SettingListCodec::encodeAnswer(report);
    report.tag = tagOf(index);
    report.unitCode = model.unit;
    return TaggedSettingCodec::encodeAnswer(report);
}

// A value decided by the settings is returned as it is, without wave, scaling or rounding. It is
// looked up in applied, so a fresh write shows only after its delay.
double VirtualDongle::liveValue(const UnitState &state, int index)
{
    const DataModel model = state.model.actualData.value(index);
    const int type = state.unit.hardwareType;
    if (const std::optional<double> decided = UnitBehaviour::decidedValue(type, index, state.applied))
        return *decided;
    // Slow waves around the middle of the range, different per index and unit.
    const double t = _pace.radioMs(QDateTime::currentMSecsSinceEpoch() - _startedMs) / 1000.0;
    // The remainder of the address shifts the wave by up to 9.6 radians, so that units with the
    // same model differ.
    const double phase = index * 0.7 + (state.unit.address.address() % 97) * 0.1;
    const double middle = (model.min + model.max) / 2;
    const double amplitude = (model.max - model.min) / 4;
    // With a range of 0 to 100 the middle is 50 and the amplitude 25, so the value swings between
    // 25 and 75. One wave takes about 126 seconds of radio time.
    double value = middle + amplitude * std::sin(t / 20.0 + phase);
    // Scaled after the wave, so a unit that is off shows 0. The clamp keeps a factor above 1 from
    // passing the top of the range.
    if (UnitBehaviour::isFlow(type, index))
        value = std::clamp(value * UnitBehaviour::flowFactor(type, state.applied), 0.0, model.max);
    if ((model.type & 0x0F) == 0 || (model.type & 0x08))
        value = std::round(value);
    return value;
}

// The fields follow each other without an index of their own, each as wide as its type demands.
// Offset 4 and count 3 with six types give indices 4 and 5 only.
QByteArray VirtualDongle::valuesAnswer(const UnitState &state, int offset, int count)
{
    const QByteArray types = state.model.dataTypes();
    QByteArray values;
    for (int i = offset; i < offset + count && i < types.size(); ++i) {
        const int type = static_cast<quint8>(types[i]);
        QByteArray field(ConversionTool::packedWidth(type), '\0');
        ConversionTool::encode(type, 0, field, liveValue(state, i));
        values.append(field);
    }
    return ActualDataCodec::encodeAnswer(values);
}

void VirtualDongle::answerUnit(UnitState &state, const Ramses2RFPacket &packet)
{
    const SimulatedUnit &unit = state.unit;
    const DeviceAddress requester = *packet.address0;
    const QByteArray &data = packet.data;
    // A request too short to name its part asks from the start.
    const ActualDataCodec::Request part = ActualDataCodec::decodeRequest(data).value_or(ActualDataCodec::Request{});

    switch (packet.messageClass) {
    case MessageClass::actualDataTypes: {
        // One answer carries at most 48 types, whatever count was asked for. An offset past the
        // end gives an empty list, which is still sent.
        const QByteArray types = state.model.dataTypes().mid(part.offset, std::min(part.count, 48));
        reply(unit, requester, 0x3C, MessageClass::actualDataTypes, ActualDataCodec::encodeAnswer(types));
        break;
    }
    case MessageClass::actualDataValues:
        reply(unit, requester, 0x3C, MessageClass::actualDataValues, valuesAnswer(state, part.offset, part.count));
        break;
    case MessageClass::taggedSetting: {
        if (packet.serviceType() == Ramses2RFPacket::write) {
            const std::optional<int> tag = TaggedSettingCodec::decodeWriteTag(data);
            if (!tag)
                break;
            // Tag 0x1005 becomes index 5. A tag below the base turns negative and is caught as
            // unknown by the next check, which also refuses gaps in the model.
            const int index = *tag - tagBase;
            if (!state.model.settings.contains(index)) {
                _logger.warning(QStringLiteral("[%1] Write of unknown tag %2").arg(unit.address.identifier()).arg(*tag));
                break;
            }
            const SettingModel model = state.model.setting(index);
            const double value = TaggedSettingCodec::decodeWriteValue(data, model.type);
            // Counts the steps from the minimum, which must come out whole: with minimum 5 and
            // step 0.5, 21.5 gives 33 and is taken, 21.3 gives 32.6 and is refused. The comparison
            // allows a tiny rounding error. A step of 0 lets any value in the range pass.
            const double steps = model.step > 0 ? (value - model.min) / model.step : 0;
            if (unit.refusedWrites.contains(index)) {
                _logger.info(QStringLiteral("[%1] Setting %2 kept as it is").arg(unit.address.identifier()).arg(index));
            } else if (value < model.min || value > model.max || std::abs(steps - std::round(steps)) > 1e-6) {
                _logger.info(QStringLiteral("[%1] Refused setting %2 = %3").arg(unit.address.identifier()).arg(index).arg(value));
            } else {
                // Stored at once so that the answer below already carries it; only applied waits.
                state.values.insert(index, value);
                QTimer::singleShot(
                    _pace.ms(applyDelayMs), this, [this, address = unit.address.address(), index, value] {
                        // Looked up again by address, since a reference into the hash might no
                        // longer hold when the timer fires.
                        const auto found = _states.find(address);
                        if (found != _states.end())
                            found->applied.insert(index, value);
                    });
                _logger.info(QStringLiteral("[%1] Setting %2 = %3").arg(unit.address.identifier()).arg(index).arg(value));
            }
            // Sent for accepted and refused writes alike, and built after the decision, so the
            // tool learns the outcome from the value it carries.
            reply(unit, requester, 0x3C, MessageClass::taggedSetting, settingAnswer(state, index));
            break;
        }
        const std::optional<int> byIndex = TaggedSettingCodec::decodeReadByIndex(data);
        const std::optional<int> byTag = TaggedSettingCodec::decodeReadByTag(data);
        // An index takes precedence over a tag. With neither, or with a tag below the base, the
        // index is negative and the request stays unanswered.
        const int index = byIndex ? *byIndex : byTag ? *byTag - tagBase : -1;
        if (index < 0 || index >= state.model.settingCount())
            break;
        // The message class must follow the same hardware test as settingAnswer, or the tool would
        // read the data in the wrong format.
        const bool older = unit.hardwareType == 120;
        reply(unit, requester, 0x3C, older ? MessageClass::setting : MessageClass::taggedSetting, settingAnswer(state, index));
        break;
    }
    case MessageClass::identify:
        _logger.info(QStringLiteral("[%1] Identify: the unit shows itself").arg(unit.address.identifier()));
        break;
    default:
        break;
    }
}
