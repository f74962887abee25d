/*
 * Feeds hand-built answers of the two setting classes into a settings table and checks what is
 * stored, who is notified and which write payloads come out. The table takes its size from the
 * count in an answer, so an answer with a different count throws away the old entries, and most
 * tests keep to a count of 10 for that reason. Entries start uninitialized and become usable one
 * by one as their answers arrive. Pending and refused writes are kept beside the reported values,
 * and the last test walks through what clears a refusal.
 */
#include "models/settings.h"
#include "support/log_capture.h"
#include "utils/number_text.h"

#include <QTest>

// The tests that need a table build their own, so no entry, listener or refusal carries over from
// one test to another.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void unpack2410();
    void unpack2411_data();
    void unpack2411();
    void unsetSignedByte();
    void ignoredAnswers_data();
    void ignoredAnswers();
    void newCountReplacesTheList();
    void unitTable_data();
    void unitTable();
    void listenersByIndex();
    void listenerGoesAwayWithItsContext();
    void listenerMayRemoveItself();
    void isInitialized();
    void writePayloads();
    void refusalStaysUntilReplaced();
};

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// 0x2410 answer: value 21.5, min 10.0, max 30.0, step 0.5 (type 0x11), index and count.
QByteArray answer2410(int index, int count)
{
    // Index and count are the last two of 20 bytes. Type 0x11 counts in tenths, so D7 (215) is
    // 21.5 and 12C (300) is 30.0.
    return hex("00 000000D7 00000064 0000012C 00000005 11") + QByteArray(1, char(index)) + QByteArray(1, char(count));
}

// 0x2411 answer: tag 1234, type 0x92, value -2.0, min -5.0, max 5.0, step 0.01, count 10; the
// negative values carry their sign through the field, as units send them.
QByteArray answer2411(int index, int count = 10)
{
    // Here the index stands before the type and the count comes last, 22 bytes in all. Type 0x92
    // counts in hundredths: FFFFFF38 is -200, that is -2.0.
    return hex("00 1234") + QByteArray(1, char(index))
           + hex("92 FFFFFF38 FFFFFE0C 000001F4 00000001") + QByteArray(1, char(count));
}

} // namespace

void TestSettings::unpack2410()
{
    Settings settings;
    QList<int> notified;
    QObject listener;
    settings.addListener(&listener, [&](int index) { notified.append(index); });

    settings.update2410(answer2410(3, 10));
    // A single answer sizes the whole list from its count; the other nine entries exist but stay
    // uninitialized.
    QCOMPARE(settings.settingValues().size(), size_t(10));
    const auto entry = settings.value(3);
    QVERIFY(entry->initialized);
    QCOMPARE(entry->type, 0x11);
    QCOMPARE(entry->value, 21.5);
    QCOMPARE(entry->min, 10.0);
    QCOMPARE(entry->max, 30.0);
    QCOMPARE(entry->step, 0.5);
    // This class of answer carries neither tag nor unit, so both stay at their empty defaults.
    QCOMPARE(entry->tag, 0);
    QCOMPARE(entry->unit, QString());
    QVERIFY(!settings.value(2)->initialized);
    QCOMPARE(notified, QList<int>{3});
}

void TestSettings::unpack2411_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("unit");

    QTest::newRow("22 bytes: no unit") << answer2411(4) << "";
    QTest::newRow("23 bytes: unit 1") << answer2411(4) + hex("01") << "°C";
    // Code 63 hex is 99, which has no text. The answer is still accepted, just with an empty unit.
    QTest::newRow("unknown unit code") << answer2411(4) + hex("63") << "";
}

void TestSettings::unsetSignedByte()
{
    // A signed 8-bit switch whose value byte is FF inside zeros: an unset byte, not -1 (its
    // minimum, FFFFFFFF, is the unit's -1).
    Settings settings;
    settings.update2411(hex("00 0042 04 80 000000FF FFFFFFFF 00000001 00000001 0A"));
    const auto entry = settings.value(4);
    // Received and available are separate: the unit has answered, so the entry is initialized, but
    // there is no value to show.
    QVERIFY(entry->initialized);
    QVERIFY(!entry->available);
    QCOMPARE(entry->text(), NumberText::notAvailable());
    QVERIFY(entry->minKnown);
    QCOMPARE(entry->min, -1.0);
}

void TestSettings::unpack2411()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, unit);

    Settings settings;
    settings.update2411(payload);
    const auto entry = settings.value(4);
    QVERIFY(entry->initialized);
    QCOMPARE(entry->tag, 0x1234);
    QCOMPARE(entry->type, 0x92);
    QCOMPARE(entry->value, -2.0);
    QCOMPARE(entry->min, -5.0);
    QCOMPARE(entry->max, 5.0);
    QCOMPARE(entry->step, 0.01);
    QCOMPARE(entry->unit, unit);
}

void TestSettings::ignoredAnswers_data()
{
    QTest::addColumn<QByteArray>("payload2410");
    QTest::addColumn<QByteArray>("payload2411");

    // Each row breaks one rule for both classes: the count must be above 0, the index must be
    // below the count (0 to 9 for a count of 10), and the payload may not be a byte short.
    QTest::newRow("count 0") << answer2410(3, 0) << answer2411(3, 0);
    QTest::newRow("index at the count") << answer2410(10, 10) << answer2411(10, 10);
    QTest::newRow("too short") << answer2410(3, 10).chopped(1) << answer2411(3).chopped(1);
}

void TestSettings::ignoredAnswers()
{
    QFETCH(QByteArray, payload2410);
    QFETCH(QByteArray, payload2411);

    Settings settings;
    // A good answer comes first so that there is something to lose: if a bad answer resized or
    // cleared the list, the checks at the end would see it.
    settings.update2410(answer2410(1, 10));
    int notifications = 0;
    QObject listener;
    settings.addListener(&listener, [&](int) { ++notifications; });

    settings.update2410(payload2410);
    settings.update2411(payload2411);
    QCOMPARE(notifications, 0);
    QCOMPARE(settings.settingValues().size(), size_t(10));
    QVERIFY(settings.value(1)->initialized);
}

void TestSettings::newCountReplacesTheList()
{
    Settings settings;
    settings.update2410(answer2410(1, 10));
    settings.update2410(answer2410(2, 10));
    const std::shared_ptr<SettingValue> held = settings.value(2);

    // The step from 10 to 12 entries discards the old list. Entries 1 and 2 were filled before and
    // count as not received afterwards; only index 5 is.
    settings.update2410(answer2410(5, 12));
    QCOMPARE(settings.settingValues().size(), size_t(12));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(settings.value(i)->initialized, i == 5);

    // What a screen held before is no longer updated.
    settings.update2411(answer2411(2, 12));
    // The shared pointer keeps the old entry alive but cut off from the table: it still has type
    // 0x11 while the new entry 2 has 0x92. Whoever holds an entry must fetch it again after the
    // count changes.
    QCOMPARE(held->type, 0x11);
    QCOMPARE(settings.value(2)->type, 0x92);
}

void TestSettings::unitTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // The last three codes have no unit: 0 lies before the first, 6 in a gap and 255 is the
    // highest a single byte can hold. They give an empty text and not an error.
    const QList<std::pair<int, QString>> table = {
        {1, "°C"},     {2, "F"},      {3, "K"},       {4, "K/h"},    {5, "min/K"}, {10, "W"},      {11, "kW"},
        {12, "kWH"},   {13, "MJ"},    {14, "GJ"},     {20, "V"},     {21, "mV"},   {22, "A"},      {23, "mA"},
        {24, "µA"},    {25, "O"},     {26, "kO"},     {40, "ms"},    {41, "sec"},  {42, "min"},    {43, "hours"},
        {44, "days"},  {45, "weeks"}, {46, "months"}, {47, "years"}, {50, "%"},    {51, "ppm"},    {52, "Hz"},
        {53, "RPM"},   {60, "m³/h"},  {61, "L/sec"},  {62, "L/min"}, {70, "°"},    {71, "m"},      {72, "m³"},
        {80, "bar"},   {81, "mbar"},  {82, "Pa"},     {83, "hPa"},   {0, ""},      {6, ""},        {255, ""},
    };
    for (const auto &[code, text] : table)
        QTest::addRow("%d", code) << code << text;
}

void TestSettings::unitTable()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(unitText(code), text);
}

void TestSettings::listenersByIndex()
{
    Settings settings;
    QStringList calls;
    QObject everything, onlyThree, twice;
    settings.addListener(&onlyThree, [&](int i) { calls << QStringLiteral("three:%1").arg(i); }, {3});
    settings.addListener(&twice, [&](int i) { calls << QStringLiteral("twice:%1").arg(i); }, {3, 4});
    settings.addListener(&twice, [&](int i) { calls << QStringLiteral("twice:%1").arg(i); }, {3});
    // Registered last yet called first for index 3, so listeners without an index list come ahead
    // of the others whatever the order of registration.
    settings.addListener(&everything, [&](int i) { calls << QStringLiteral("all:%1").arg(i); });

    // Index 3 reaches all three listeners, 4 reaches two of them and 5 just the one without a
    // list.
    settings.update2410(answer2410(3, 10));
    settings.update2410(answer2410(4, 10));
    settings.update2410(answer2410(5, 10));
    // Every-index listeners first; a listener registered twice is called once.
    QCOMPARE(calls, QStringList({"all:3", "three:3", "twice:3", "all:4", "twice:4", "all:5"}));
}

void TestSettings::listenerGoesAwayWithItsContext()
{
    Settings settings;
    int calls = 0;
    {
        QObject context;
        // The lambda is tied to the context object, which is destroyed at the end of this block.
        // The update after it must not call the lambda any more.
        settings.addListener(&context, [&](int) { ++calls; });
    }
    settings.update2410(answer2410(1, 10));
    QCOMPARE(calls, 0);

    QObject kept;
    settings.addListener(&kept, [&](int) { ++calls; });
    // Removal goes by the object alone, with no need to repeat the function or the indexes.
    settings.removeListener(&kept);
    settings.update2410(answer2410(1, 10));
    QCOMPARE(calls, 0);
}

void TestSettings::listenerMayRemoveItself()
{
    Settings settings;
    QObject first, second;
    int firstCalls = 0, secondCalls = 0;
    // The list of listeners changes while it is being walked. The second listener is removed
    // before its turn and must be skipped in the same round, and the first, though running, must
    // not be called again by the next update.
    settings.addListener(&first, [&](int) {
        ++firstCalls;
        settings.removeListener(&first);
        settings.removeListener(&second);
    });
    settings.addListener(&second, [&](int) { ++secondCalls; });
    settings.update2410(answer2410(1, 10));
    settings.update2410(answer2410(1, 10));
    QCOMPARE(firstCalls, 1);
    QCOMPARE(secondCalls, 0);
}

void TestSettings::isInitialized()
{
    Settings settings;
    // An empty list of indexes asks whether the table has been set up at all: false before the
    // first answer, true after it.
    QVERIFY(!settings.isInitialized({}));
    settings.update2410(answer2410(1, 10));
    QVERIFY(settings.isInitialized({}));
    QVERIFY(settings.isInitialized({1}));
    QVERIFY(!settings.isInitialized({1, 2}));
    // An index beyond the count is reported as not initialized, the same as index 2, which exists
    // but has no answer yet.
    QVERIFY(!settings.isInitialized({11}));
}

void TestSettings::writePayloads()
{
    Settings settings;
    QVERIFY(!settings.getMessageDataTag(0).has_value());
    settings.update2411(answer2411(4));
    // Both answers give the count 10, so the second adds to the table instead of replacing it.
    settings.update2410(answer2410(3, 10));
    QVERIFY(!settings.getMessageDataTag(5).has_value());      // not received
    QVERIFY(!settings.getMessageDataTag(10).has_value());     // out of range
    QVERIFY(!settings.getMessageDataTagWithValue(-1, 1).has_value());

    // The tag comes from the stored entry and the value goes to bytes 7-8 in the setting's own
    // scale: -2.0 is -200, that is FF38.
    QCOMPARE(settings.getMessageDataTag(4)->toHex(' '),
             hex("00 1234 0000 0000 FF38 00000000000000000000000000").toHex(' '));
    // The given value is used in place of the stored one: 1.5 in hundredths is 150, or 0096.
    QCOMPARE(settings.getMessageDataTagWithValue(4, 1.5)->toHex(' '),
             hex("00 1234 0000 0000 0096 00000000000000000000000000").toHex(' '));
    // A screen's change of the value in place is what gets written.
    settings.value(3)->value = 22.0;
    // Setting 3 arrived in the class without tags, so its tag is 0000. Its type counts in tenths,
    // which makes 22.0 into 220, or 00DC.
    QCOMPARE(settings.getMessageDataTag(3)->toHex(' '),
             hex("00 0000 0000 0000 00DC 00000000000000000000000000").toHex(' '));
}

void TestSettings::refusalStaysUntilReplaced()
{
    Settings settings;
    settings.update2410(answer2410(3, 10)); // 21.5
    int told = 0;
    QObject listening;
    settings.addListener(&listening, [&told](int) { ++told; }, {3});
    // The refusal records what was asked (25), what the unit held at that time (21.5) and the
    // reason. The held value matters later, because a report is compared with it.
    const auto refuse = [&settings] { settings.setRefusedWrite(3, {25, 21.5, QStringLiteral("Refused by the unit")}); };

    refuse();
    // Recording a refusal notifies the setting's listeners, although the value itself has not
    // changed.
    QCOMPARE(told, 1);
    QCOMPARE(settings.refusedWrite(3)->asked, 25.0);
    QVERIFY(!settings.refusedWrite(4));
    // The unit reporting the value it held then, and the pending mark going, leave it standing.
    settings.update2410(answer2410(3, 10));
    // Clearing the pending mark is not a new write, so it must not take the refusal with it.
    // Setting a number, as below, does.
    settings.setPendingWrite(3, std::nullopt);
    QVERIFY(settings.refusedWrite(3));
    // The next write replaces it.
    settings.setPendingWrite(3, 22);
    QVERIFY(!settings.refusedWrite(3));

    // So does another value from the unit (written from elsewhere)...
    refuse();
    settings.update2411(answer2411(3)); // -2.0
    QVERIFY(!settings.refusedWrite(3));
    // ...and a new list, where the index means another setting.
    refuse();
    // The value is again 21.5, the one held at the refusal, so it is the new count of 12 and not
    // the value that drops it here.
    settings.update2410(answer2410(3, 12));
    QVERIFY(!settings.refusedWrite(3));
}

// The table needs no window, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
