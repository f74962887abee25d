/*
 * Checks texts held per language: choosing one by locale, reading them from JSON or plain text,
 * and writing them back. Dutch has a special part, both as the fallback and as the language given
 * to text that is not JSON. The get test builds its values through fromJson, so it depends on that
 * parsing too.
 */
#include "models/localized_string.h"

#include <QTest>

#include <stdexcept>

class TestLocalizedString : public QObject
{
    Q_OBJECT

private slots:
    void get_data();
    void get();
    void fromJson_data();
    void fromJson();
    void fromJsonRejectsOtherJson_data();
    void fromJsonRejectsOtherJson();
    void toJsonRoundTrip();
};

void TestLocalizedString::get_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const QString nlEn = R"({"nl":"Toevoer","en":"Supply"})";
    QTest::newRow("own language") << nlEn << "en_GB" << "Supply";
    QTest::newRow("German falls back to Dutch") << nlEn << "de_DE" << "Toevoer";
    QTest::newRow("no locale is Dutch") << nlEn << "" << "Toevoer";
    QTest::newRow("empty map") << "{}" << "de_DE" << "";
    // The fallback stops at Dutch: the English text is not offered to a German reader, who gets an
    // empty string.
    QTest::newRow("no Dutch entry") << R"({"en":"Supply"})" << "de_DE" << "";
}

void TestLocalizedString::get()
{
    QFETCH(QString, json);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    const LocalizedString value = LocalizedString::fromJson(json);
    // The optional type is spelled out because nullopt and a bare QLocale have no common type for
    // the conditional operator.
    QCOMPARE(value.get(locale.isEmpty() ? std::nullopt : std::optional<QLocale>(QLocale(locale))), text);
    if (locale.isEmpty())
        QCOMPARE(value.toString(), text);
}

void TestLocalizedString::fromJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<int>("entries");

    QTest::newRow("object") << R"({"nl":"Afvoer","de":"Abluft"})" << "Afvoer" << 2;
    QTest::newRow("plain text becomes Dutch") << "Zuluft" << "Zuluft" << 1;
    QTest::newRow("broken JSON becomes Dutch") << R"({"nl":)" << R"({"nl":)" << 1;
    // Even empty text makes one Dutch entry, whereas a default-constructed value has none and is
    // written as {}.
    QTest::newRow("empty text") << "" << "" << 1;
}

void TestLocalizedString::fromJson()
{
    QFETCH(QString, text);
    QFETCH(QString, dutch);
    QFETCH(int, entries);

    const LocalizedString value = LocalizedString::fromJson(text);
    QCOMPARE(value.get("nl"), dutch);
    QCOMPARE(value.texts().size(), entries);
}

// These rows are well-formed JSON, so they are not taken as plain text; anything but an object of
// strings throws.
void TestLocalizedString::fromJsonRejectsOtherJson_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("array") << R"(["a"])";
    QTest::newRow("number") << "42";
    QTest::newRow("quoted string") << R"("Zuluft")";
    QTest::newRow("object with a number") << R"({"nl":1})";
}

void TestLocalizedString::fromJsonRejectsOtherJson()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LocalizedString::fromJson(text));
}

void TestLocalizedString::toJsonRoundTrip()
{
    // The quotes inside the Dutch text have to be escaped by toJson, or reading the result back
    // would not give an equal value.
    const LocalizedString value({{"nl", "Bypass \"open\""}, {"en", "Bypass"}});
    QCOMPARE(LocalizedString::fromJson(value.toJson()), value);
    QCOMPARE(LocalizedString().toJson(), QStringLiteral("{}"));
    QCOMPARE(LocalizedString::fromString("Zuluft").texts(), (QMap<QString, QString>{{"nl", "Zuluft"}}));
}

QTEST_GUILESS_MAIN(TestLocalizedString)
#include "tst_localized_string.moc"
