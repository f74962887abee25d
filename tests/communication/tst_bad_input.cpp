/*
 * Feeds random and cut-off bytes to the packet codec, the frame decoder, the serial parser and the
 * settings and log models. The checks are loose limits that hold for arbitrary input, not exact
 * results. Several cases also check that the noise got far enough to exercise the code, since a
 * loop whose input is all rejected early would prove little.
 */
#include "communication/dongle_frame_decoder.h"
#include "communication/ramses2.h"
#include "communication/serial_parser.h"
#include "models/data_log.h"
#include "models/settings.h"
#include "support/fake_serial_link.h"
#include "support/packet_bytes.h"

#include <QRandomGenerator>
#include <QTest>

// Whatever arrives from the radio or the serial line, nothing may crash or read out of bounds.
// Run under the sanitizers, these cases turn any such fault into a failure.
class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomPacketsDecode();
    void truncatedPacketsDecode();
    void randomStreamsThroughDecoderAndParser();
    void randomRadioFramesThroughParser();
    void randomPayloadsThroughTheDeviceModel();

private:
    QByteArray randomBytes(int maxLength);

    // The fixed seed gives the same sequence on each run, so a failure can be repeated. The
    // functions share the generator, so one run on its own may see other bytes than in a full run.
    QRandomGenerator _random{20261214};
    LogLevel _previousLevel{LogLevels::Fine};
};

void TestBadInput::initTestCase()
{
    // Thousands of faulty packets each log a warning; keep the output readable.
    _previousLevel = Logger::rootLevel();
    Logger::setRootLevel(LogLevels::Off);
}

void TestBadInput::cleanupTestCase()
{
    Logger::setRootLevel(_previousLevel);
}

// bounded excludes its upper limit, hence the + 1: lengths run from 0 to maxLength inclusive, and
// callers must expect an empty array. In the same way 256 yields the byte values 0 to 255.
QByteArray TestBadInput::randomBytes(int maxLength)
{
    QByteArray bytes(_random.bounded(maxLength + 1), '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(_random.bounded(256));
    return bytes;
}

void TestBadInput::randomPacketsDecode()
{
    int decodedClean = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes = randomBytes(64);
        // Favour headers the codec branches on: extension, instance, RAMSES III.
        if (!bytes.isEmpty() && i % 3 == 0)
            bytes[0] = static_cast<char>(bytes[0] | 0x03);
        const Ramses2RFPacket packet(-50, bytes);
        // The decoded data can't be longer than the input, and a fault message is present exactly
        // when the fault flag is set.
        QVERIFY(packet.data.size() <= bytes.size());
        QCOMPARE(packet.fault, !packet.faultMessage.isEmpty());
        if (!packet.fault)
            ++decodedClean;
    }
    // Random bytes seldom form a clean packet; the loop must have exercised the fault paths.
    QVERIFY(decodedClean < 5000);
}

void TestBadInput::truncatedPacketsDecode()
{
    const QByteArray packets[] = {
        QByteArray::fromHex("1D14A1B20A0B0C8010E00155070E0205ABCDEF12"),
        QByteArray::fromHex("9C14A1B20A0B0C10E00901020304550A0B0C0D57"),
        QByteArray::fromHex("1F14A1B20A0B0C01FF241003010203 0D1F12340205ABCDEF00030007 00"),
    };
    for (const QByteArray &packet : packets) {
        // Both ends are included, so a 20-byte packet is decoded 21 times, from empty to whole,
        // with a cut inside and between all of its fields.
        for (qsizetype length = 0; length <= packet.size(); ++length) {
            const Ramses2RFPacket decoded(-50, packet.first(length));
            QVERIFY(decoded.data.size() <= length);
        }
    }
}

void TestBadInput::randomStreamsThroughDecoderAndParser()
{
    FakeSerialLink link;
    SerialParser parser(link, link);
    int frames = 0;
    // One decoder serves all chunks and keeps its state between them, so a frame may start in one
    // chunk and end in a later one.
    DongleFrameDecoder decoder([&](QByteArrayView body) {
        ++frames;
        parser.handle(SerialConnectionState::open, body);
    });
    for (int i = 0; i < 3000; ++i) {
        QByteArray chunk = randomBytes(300);
        // Plant frame markers so that frames start and end inside the noise.
        for (int k = 0; k < 4 && chunk.size() >= 2; ++k) {
            // The position is at most size - 2, which leaves room for the second marker byte. Even
            // k plants 10 02 and odd k 10 03, though a later marker may overwrite an earlier one.
            const auto at = _random.bounded(chunk.size() - 1);
            chunk[at] = 0x10;
            chunk[at + 1] = static_cast<char>(k % 2 == 0 ? 0x02 : 0x03);
        }
        decoder.feed(chunk);
    }
    QVERIFY(frames > 0);
}

void TestBadInput::randomRadioFramesThroughParser()
{
    FakeSerialLink link;
    SerialParser parser(link, link);
    for (quint32 i = 0; i < 3000; ++i) {
        QByteArray packet = randomBytes(60);
        // Information packets of the dispatched classes reach the identification parser and
        // the handlers with random contents.
        if (packet.size() >= 10 && i % 2 == 0) {
            // Only even i get here, but 2 and 7 share no factor, so i % 7 still reaches all seven
            // classes: 0, 2, 4, 6, 1, 3, 5.
            static const char *const classes[] = {"10E0", "2400", "2401", "2410", "2411", "2309", "30C9"};
            packet[0] = 0x1C;
            const QByteArray messageClass = QByteArray::fromHex(classes[i % 7]);
            packet[7] = messageClass[0];
            packet[8] = messageClass[1];
            // Ten bytes come before the payload and one checksum byte after it, so a 20-byte
            // packet gets the length 9.
            packet[9] = static_cast<char>(packet.size() - 11);
            // The last random byte gives way to the checksum, so the packet keeps the size its
            // length byte was worked out from.
            packet = PacketBytes::withChecksum(packet.first(packet.size() - 1));
        }
        parser.handle(SerialConnectionState::open, PacketBytes::radioFrameBody(60, i, packet));
    }
    // One write for each frame handled, whether or not its packet decodes.
    QCOMPARE(link.written.size(), 3000);
    QVERIFY(link.dispatchedCount() > 0);
}

void TestBadInput::randomPayloadsThroughTheDeviceModel()
{
    // The models live through all rounds, so later payloads meet state left by earlier ones.
    Settings settings;
    DataLog log;
    for (int round = 0; round < 50; ++round) {
        for (int length = 0; length <= 40; ++length) {
            QByteArray payload(length, '\0');
            for (char &byte : payload)
                byte = static_cast<char>(_random.bounded(256));
            settings.update2410(payload);
            settings.update2411(payload);
            log.updateTypes(payload);
            log.updateValueData(randomBytes(40));
            // Steps of 17 give 16 indexes and land on both ends of the byte range, 0 and 255.
            for (int index = 0; index < 256; index += 17) {
                settings.getMessageDataTag(index);
                settings.getMessageDataTagWithValue(index, _random.bounded(1e6) - 5e5);
            }
        }
    }
    QVERIFY(settings.settingValues().size() <= 255);
    // There is one position more than there are types, so a log without types still holds one.
    QCOMPARE(log.positions().size(), log.types().size() + 1);
}

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_bad_input.moc"
