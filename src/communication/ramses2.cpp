/*
 * Turns radio packets into bytes and back. Building starts from a create function, which sets the
 * service type, continues with setAddressPhysical() and addData(), and ends in getPacket(), which
 * lays out the fields and adds the checksum. Decoding walks the same layout with one running
 * position, so a field's place depends on the flags and lengths read before it. Problems are
 * collected through addFault() while the walk goes on as far as it can, so a caller has to look at
 * fault before relying on the fields. GossipHeader handles the optional block between data and
 * checksum.
 */
#include "ramses2.h"

#include "message_class.h"

#include "utils/logging.h"

#include <algorithm>
#include <numeric>

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
const Logger &logger()
{
    static const Logger instance(QStringLiteral("Ramses2Packet"));
    return instance;
}

// char may be signed, and 0xFF would then widen to -1 instead of 255. The caller has to check that
// i is within the bytes.
quint8 byteAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<quint8>(bytes[i]);
}

// High byte first: 0x24 followed by 0x11 gives 0x2411.
quint16 bigEndian16(QByteArrayView bytes, qsizetype i)
{
    return static_cast<quint16>(byteAt(bytes, i) << 8 | byteAt(bytes, i + 1));
}

void appendAddress(QByteArray &out, DeviceAddress address)
{
    for (int i = 0; i < 3; ++i)
        out.append(static_cast<char>(address.getIndex(i)));
}

void appendBigEndian16(QByteArray &out, quint16 value)
{
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
}

// The sum is kept modulo 256: 0xF0 + 0x20 gives 0x10.
int byteSum(QByteArrayView bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), 0,
                           [](int sum, char byte) { return (sum + static_cast<quint8>(byte)) & 0xFF; });
}

// Which of address0, address1, address2 each address mode carries, in wire order.
struct AddressLayout
{
    // Pointers to members let the decoder fill whichever addresses the mode calls for in one loop.
    // Entries from count onwards are null and must not be used.
    std::optional<DeviceAddress> Ramses2RFPacket::*fields[3];
    int count;
};

AddressLayout addressLayout(quint8 flags)
{
    // The mask leaves 0x00, 0x04, 0x08 or 0x0C, so the default branch is 0x0C, the mode
    // setAddressPhysical() sets.
    switch (flags & Ramses2RFPacket::addressModeMask) {
    case 0x00:
        return {{&Ramses2RFPacket::address0, &Ramses2RFPacket::address1, &Ramses2RFPacket::address2}, 3};
    case 0x04:
        return {{&Ramses2RFPacket::address2, nullptr, nullptr}, 1};
    case 0x08:
        return {{&Ramses2RFPacket::address0, &Ramses2RFPacket::address2, nullptr}, 2};
    default:
        return {{&Ramses2RFPacket::address0, &Ramses2RFPacket::address1, nullptr}, 2};
    }
}

} // namespace

// ---- GossipHeader ---------------------------------------------------------------------------

GossipHeader::GossipHeader(QByteArrayView bytes, qsizetype position)
{
    // The length byte and the flag byte are the minimum. The value of the length byte is not used:
    // the flags alone decide which fields follow.
    if (position < 0 || bytes.size() < position + 2) {
        _complete = false;
        return;
    }
    gossipFlags = byteAt(bytes, position + 1);
    qsizetype pos = position + 2;
    // A missing field clears _complete and leaves pos where it was, so fields read after it may be
    // out of place. Check isComplete() before using them.
    const auto available = [&](qsizetype count) {
        if (pos + count <= bytes.size())
            return true;
        _complete = false;
        return false;
    };

    if (hasFlag(networkAddressFlag) && available(2)) {
        networkAddress = bigEndian16(bytes, pos);
        pos += 2;
    }
    if (hasFlag(hopCounterFlag) && available(1))
        hopCounter = byteAt(bytes, pos++);
    if (hasFlag(maxHopCountFlag) && available(1))
        maxHopCount = byteAt(bytes, pos++);
    if (hasFlag(lastForwardAddressFlag) && available(3)) {
        lastForwardAddress = DeviceAddress::fromBytes(bytes, pos);
        pos += 3;
    }
    if (hasFlag(packetCountFlag) && available(4)) {
        packetInstance = bigEndian16(bytes, pos);
        packetAmount = bigEndian16(bytes, pos + 2);
        pos += 4;
    }
}

// Includes the length and flag bytes themselves: flags 0x06 give 2 + 1 + 1 = 4. The sizes here
// must match what the constructor reads and getRawData() writes.
int GossipHeader::getLength() const
{
    int length = 2;
    if (hasFlag(networkAddressFlag))
        length += 2;
    if (hasFlag(hopCounterFlag))
        length += 1;
    if (hasFlag(maxHopCountFlag))
        length += 1;
    if (hasFlag(lastForwardAddressFlag))
        length += 3;
    if (hasFlag(packetCountFlag))
        length += 4;
    return length;
}

QByteArray GossipHeader::getRawData() const
{
    QByteArray out;
    out.append(static_cast<char>(getLength()));
    out.append(static_cast<char>(gossipFlags));
    if (hasFlag(networkAddressFlag))
        appendBigEndian16(out, networkAddress);
    if (hasFlag(hopCounterFlag))
        out.append(static_cast<char>(hopCounter));
    if (hasFlag(maxHopCountFlag))
        out.append(static_cast<char>(maxHopCount));
    if (hasFlag(lastForwardAddressFlag))
        appendAddress(out, lastForwardAddress);
    if (hasFlag(packetCountFlag)) {
        appendBigEndian16(out, packetInstance);
        appendBigEndian16(out, packetAmount);
    }
    return out;
}

// ---- Ramses2RFPacket: building ---------------------------------------------------------------

Ramses2RFPacket::Ramses2RFPacket(quint8 flags, int messageClass) : messageClass(messageClass), fieldDLFlags(flags) {}

Ramses2RFPacket Ramses2RFPacket::createReadRequest(int messageClass)
{
    // With the service-type bits clear the packet is a request. The address mode is still missing
    // until setAddressPhysical() adds it.
    return Ramses2RFPacket(0x00, messageClass);
}

Ramses2RFPacket Ramses2RFPacket::createWrite(int messageClass)
{
    // 0x20 puts 2, write, into the service-type bits.
    return Ramses2RFPacket(0x20, messageClass);
}

Ramses2RFPacket Ramses2RFPacket::createInfoReport()
{
    return Ramses2RFPacket(0x10, MessageClass::identification);
}

void Ramses2RFPacket::setAddressPhysical(DeviceAddress sender, DeviceAddress addressee)
{
    address0 = sender;
    address1 = addressee;
    // getPacket() writes whichever addresses are set without looking at the mode, so a leftover
    // third address would be transmitted too.
    address2.reset();
    // This mode has both mode bits set, so OR-ing gives the right result whatever mode was there
    // before.
    fieldDLFlags |= addressModePhysical;
}

bool Ramses2RFPacket::carriesGossipHeader() const
{
    // Bit 7 of the extension byte counts only when the flags say that this byte is present.
    return (fieldDLFlags & protocolExtensionFlag) && protocolExtension && (*protocolExtension & 0x80);
}

QByteArray Ramses2RFPacket::getPacket()
{
    QByteArray out;
    out.reserve(16 + data.size());
    out.append(static_cast<char>(fieldDLFlags));
    for (const auto &address : {address0, address1, address2}) {
        if (address)
            appendAddress(out, *address);
    }
    // The flag alone decides whether the byte is there; an unset value goes out as 0 so that the
    // following fields keep their places.
    if (fieldDLFlags & messageInstanceFlag)
        out.append(static_cast<char>(messageInstance.value_or(0)));
    if (fieldDLFlags & protocolExtensionFlag)
        out.append(static_cast<char>(protocolExtension.value_or(0)));
    appendBigEndian16(out, static_cast<quint16>(messageClass));
    // The length field is one byte, so it can describe at most 255 bytes of data.
    out.append(static_cast<char>(data.size()));
    out.append(data);
    if (carriesGossipHeader() && gossipHeader)
        out.append(gossipHeader->getRawData());
    // Brings the low byte of the whole packet's sum to 0: a sum of 0x34 needs 0xCC. For a sum of 0
    // the member holds 256, while the byte sent is 0x00.
    checksum = 256 - byteSum(out);
    out.append(static_cast<char>(checksum & 0xFF));
    return out;
}

// ---- Ramses2RFPacket: decoding ---------------------------------------------------------------

void Ramses2RFPacket::addFault(const QString &text)
{
    fault = true;
    faultMessage += text;
}

Ramses2RFPacket::Ramses2RFPacket(int rssi, QByteArrayView bytes) : rssiLevel(rssi)
{
    // Empty input keeps the default fields and records no fault.
    if (bytes.isEmpty())
        return;
    const qsizetype size = bytes.size();

    fieldDLFlags = byteAt(bytes, 0);
    // The sum includes the checksum byte itself, so a matching packet gives 0, or 1 with the
    // RAMSES III flag. A mismatch is recorded and decoding goes on.
    if (byteSum(bytes) != (ramses3() ? 1 : 0))
        addFault(QStringLiteral("Checksum; "));

    const AddressLayout layout = addressLayout(fieldDLFlags);
    qsizetype pos = 1;
    for (int i = 0; i < layout.count; ++i, pos += 3) {
        if (pos + 3 > size) {
            // Without the addresses nothing after them can be placed.
            addFault(QStringLiteral("Address; Stop parsing<<"));
            return;
        }
        this->*layout.fields[i] = DeviceAddress::fromBytes(bytes, pos);
    }

    if (fieldDLFlags & messageInstanceFlag) {
        if (pos < size)
            messageInstance = byteAt(bytes, pos);
        else
            addFault(QStringLiteral("Message instance; "));
        // Advances even when the byte was missing, so that the checks below fail too instead of
        // reading a later field from this place.
        ++pos;
    }
    if (fieldDLFlags & protocolExtensionFlag) {
        if (pos < size)
            protocolExtension = byteAt(bytes, pos);
        else
            addFault(QStringLiteral("Block number; "));
        ++pos;
    }

    if (pos + 2 <= size)
        messageClass = bigEndian16(bytes, pos);
    else
        addFault(QStringLiteral("Message class; "));
    pos += 2;

    qsizetype length = 0;
    if (pos < size)
        length = byteAt(bytes, pos);
    else
        addFault(QStringLiteral("Data length; "));
    ++pos;

    // With size 20, pos 15 and length 10 the data would end at 25, so length becomes 20 - 15 - 1 =
    // 4: bytes 15 to 18 are data and byte 19 is the checksum. The bound of 0 covers a pos already
    // at or past the end.
    if (pos + length > size) {
        addFault(QStringLiteral("Data field too short; "));
        // Keep the last byte for the checksum.
        length = std::max<qsizetype>(0, size - pos - 1);
    }

    if (ramses3()) {
        if (length < 8) {
            addFault(QStringLiteral("Ramses III NonceCounter; Data field too short; "));
        } else {
            // The declared length covers 4 bytes before the data and 4 after it, so a length of 12
            // leaves 4 bytes of data. The trailing 4 are stepped over once the data is taken.
            pos += 4;
            length -= 8;
        }
    }

    // A data length of 0 counts as a fault too, and dataOffset then stays -1.
    if (length < 1) {
        addFault(QStringLiteral("Instance missing; "));
    } else {
        // Copies the bytes, so the packet does not depend on the caller's buffer. The range fits
        // because length was cut to the received size above.
        data = bytes.sliced(pos, length).toByteArray();
        dataOffset = pos;
        pos += length;
    }

    if (ramses3()) {
        // Five bytes are needed: the 4 to step over and the checksum after them.
        if (size - pos >= 5)
            pos += 4;
        else
            addFault(QStringLiteral("Ramses III MAC missing; "));
    }

    if (carriesGossipHeader()) {
        GossipHeader header(bytes, pos);
        // The header is kept only when it is whole and has a hop counter; otherwise gossipHeader
        // stays unset and pos does not move.
        if (header.isComplete() && header.hasFlag(GossipHeader::hopCounterFlag)) {
            pos += header.getLength();
            gossipHeader = header;
        } else {
            addFault(QStringLiteral("Gossip header; "));
        }
    }

    if (pos < size)
        checksum = byteAt(bytes, pos);
    else
        addFault(QStringLiteral("Checksum missing;"));

    // One warning carries all the faults gathered on the way here.
    if (fault)
        logger().warning(QStringLiteral("Protocol packet fault: %1").arg(faultMessage));
}
