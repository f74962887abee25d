/*
 * Decodes each input, and when the packet has no fault and is not ramses3, encodes a copy and
 * decodes the result again. The two decoded packets are compared rather than the bytes, so the
 * encoding may differ from the input as long as the compared fields survive.
 */
#include "fuzz_support.h"

#include "communication/ramses2.h"

// A received radio packet, decoded. A packet that decodes cleanly (RAMSES III aside, whose
// nonce and MAC the tool never writes) must come back the same after encoding it again.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

namespace {

bool sameGossip(const std::optional<GossipHeader> &a, const std::optional<GossipHeader> &b)
{
    // With either header absent they match only if both are; past this line both can be
    // dereferenced.
    if (!a || !b)
        return !a && !b;
    return a->gossipFlags == b->gossipFlags && a->getRawData() == b->getRawData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    const Ramses2RFPacket packet(-60, input);
    Fuzz::require(packet.data.size() <= input.size(), "the payload lies within the packet");
    // Checked in both directions: a message without a fault stops the run as well.
    Fuzz::require(packet.fault == !packet.faultMessage.isEmpty(), "every fault is named");
    if (packet.fault || packet.ramses3() || input.isEmpty())
        return 0;

    // Encoding works on a copy, so the packet first decoded stays untouched as the reference.
    Ramses2RFPacket copy = packet;
    const QByteArray encoded = copy.getPacket();
    const Ramses2RFPacket again(-60, encoded);
    Fuzz::require(!again.fault, "an encoded clean packet decodes cleanly");
    Fuzz::require(again.fieldDLFlags == packet.fieldDLFlags && again.address0 == packet.address0
                      && again.address1 == packet.address1 && again.address2 == packet.address2
                      && again.messageInstance == packet.messageInstance
                      && again.protocolExtension == packet.protocolExtension
                      && again.messageClass == packet.messageClass && again.data == packet.data
                      && sameGossip(again.gossipHeader, packet.gossipHeader),
                  "encoding a decoded packet keeps every field");
    return 0;
}
