/*
 * Checks that a unit's settings survive being written as JSON and read back, and that other input
 * is turned down with a reason the user can follow. One sample value feeds most of the tests: the
 * round trip compares it with what is read, the refusal rows start from its JSON, and the file
 * tests write it to a temporary path. A read gives either a complete value or an empty optional
 * plus an error text, so the tests look at both. Which settings belong in a file at all is tested
 * separately, from raw messages.
 */
#include "models/settings.h"
#include "models/settings_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// A unit's settings saved to a file: what is written, and what a damaged or foreign file gives.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void onlyReportedSettingsAreSaved();
    void roundTrip();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();

private:
    // The refusal rows depend on these values: the address has six digits so that four are too
    // short, and the two settings have the different indexes 4 and 46 so that changing the first
    // to 46 makes a duplicate. The time is in UTC and on a whole second, so its ISO text loses
    // nothing.
    static SettingsFile sample()
    {
        SettingsFile file;
        file.toolVersion = QStringLiteral("0.1.0");
        file.savedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 30), Qt::UTC);
        file.address = QStringLiteral("1A2B3C");
        file.hardwareType = 18;
        file.listVersion = 3;
        file.deviceName = QStringLiteral("DWTW 350");
        file.settings = {{4, QStringLiteral("Base ventilation"), 2, QString()},
            {46, QStringLiteral("Filter interval"), 180, QStringLiteral("days")}};
        return file;
    }
};

void TestSettingsFile::onlyReportedSettingsAreSaved()
{
    // A list of 166 settings of which the unit has answered for index 46 and index 2.
    Settings settings;
    // 0x2E is index 46 and 0xB4 the value 180, both found again in the second entry below. The
    // higher index is fed first on purpose.
    settings.update2411(QByteArray::fromHex("0000312E10000000B400000000000007080000001EA62C"));
    settings.update2411(QByteArray::fromHex("000031021000000002000000000000000300000001A600"));
    // The names are not part of the messages; the caller supplies them through this function,
    // which is asked by index.
    const QList<SettingsFileEntry> entries
        = SettingsFile::reported(settings, [](int index) { return QStringLiteral("setting %1").arg(index); });
    QCOMPARE(entries.size(), 2);
    // Index 2 arrived last but comes first: the entries are sorted by index, not by arrival. Index
    // 2 has no unit, which gives an empty text.
    QCOMPARE(entries[0], (SettingsFileEntry {2, "setting 2", 2, ""}));
    QCOMPARE(entries[1], (SettingsFileEntry {46, "setting 46", 180, "days"}));
}

void TestSettingsFile::roundTrip()
{
    const SettingsFile file = sample();
    const QByteArray json = file.toJson();
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    QCOMPARE(root.value("format").toInt(), 1);
    QCOMPARE(root.value("savedAt").toString(), QStringLiteral("2026-12-15T10:30:00Z"));
    QVERIFY(!root.value("device").toObject().contains("articleNumber")); // not known: not written
    QString error;
    const std::optional<SettingsFile> read = SettingsFile::fromJson(json, &error);
    // Ends the test with the reader's own reason before the empty optional could be dereferenced.
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(*read, file);
}

// Each row gives a damaged document and a part of the error it must cause. Apart from the first
// two, the rows change one thing in a good document, so nothing else in it can be the reason for
// the refusal.
void TestSettingsFile::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("why");
    const QJsonObject good = QJsonDocument::fromJson(sample().toJson()).object();
    // The object is copied before the change, so good stays intact for the rows that follow.
    const auto without = [&good](const QString &key) {
        QJsonObject changed = good;
        changed.remove(key);
        return QJsonDocument(changed).toJson();
    };
    const auto with = [&good](const QString &key, const QJsonValue &value) {
        QJsonObject changed = good;
        changed.insert(key, value);
        return QJsonDocument(changed).toJson();
    };
    // Changes one key of the first setting only; an undefined value stands for taking the key out.
    const auto withSetting = [&good](const QString &key, const QJsonValue &value) {
        QJsonObject changed = good;
        QJsonArray settings = changed.value("settings").toArray();
        QJsonObject first = settings[0].toObject();
        if (value.isUndefined())
            first.remove(key);
        else
            first.insert(key, value);
        // toArray() and toObject() return copies, so the changed entry has to go back into the
        // array and the array back into the document.
        settings[0] = first;
        changed.insert("settings", settings);
        return QJsonDocument(changed).toJson();
    };
    QTest::newRow("not JSON") << QByteArray("{\"format\": 1,") << "not a settings file";
    // Valid JSON, but its root is a list and not an object, which gets the same answer as text
    // that does not parse.
    QTest::newRow("a list") << QByteArray("[1, 2]") << "not a settings file";
    QTest::newRow("no format") << without("format") << "no format version";
    // One above the version 1 that toJson() writes.
    QTest::newRow("newer format") << with("format", 2) << "format version 2";
    QTest::newRow("no tool version") << without("toolVersion") << "\"toolVersion\"";
    QTest::newRow("bad date") << with("savedAt", "yesterday") << "\"savedAt\"";
    QTest::newRow("short address") << with("address", "1A2B") << "\"address\"";
    QTest::newRow("hardware type as text") << with("hardwareType", "18") << "\"hardwareType\"";
    QTest::newRow("no list version") << without("listVersion") << "\"listVersion\"";
    QTest::newRow("no settings") << without("settings") << "\"settings\"";
    // The number in brackets is the position in the list, not the index of the setting: this entry
    // has index 4 but is reported as settings[0].
    QTest::newRow("setting without value") << withSetting("value", QJsonValue::Undefined) << "settings[0].value";
    QTest::newRow("value as text") << withSetting("value", "2") << "settings[0].value";
    QTest::newRow("negative index") << withSetting("index", -1) << "settings[0].index";
    // The first entry becomes 46, which the second already is. The duplicate shows up when the
    // second is read, hence settings[1].
    QTest::newRow("index twice") << withSetting("index", 46) << "settings[1].index";
}

void TestSettingsFile::badFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, why);
    QString error;
    QVERIFY(!SettingsFile::fromJson(json, &error));
    // The rows hold only a fragment of the message, so its wording can change around the part that
    // names the cause.
    QVERIFY2(error.contains(why, Qt::CaseInsensitive), qPrintable(error));
}

// An empty reason marks the row that must load. The device and pipe rows need Unix calls and exist
// only there.
void TestSettingsFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("saved file") << "saved" << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("link to an endless device") << "device" << "not a file";
    QTest::newRow("pipe without a writer") << "fifo" << "not a file";
#endif
    QTest::newRow("folder") << "folder" << "not a file";
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("one byte over the limit") << "large" << "too large";
}

// Puts something of the row's kind at one fixed path and reads that path. For "missing" no branch
// applies and the path stays empty.
void TestSettingsFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    if (kind == QLatin1String("saved") || kind == QLatin1String("large")) {
        // Local to this branch, so the file is flushed and closed before it is read below.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QByteArray json = sample().toJson();
        // Trailing blanks keep it valid JSON, so only the size can refuse it.
        if (kind == QLatin1String("large"))
            json.append(QByteArray(SettingsFile::largestFileSize + 1 - json.size(), ' '));
        out.write(json);
#ifdef Q_OS_UNIX
    } else if (kind == QLatin1String("device")) {
        // Reading the device never reaches an end, and it reports no size, so a limit on the
        // reported size alone would not stop it.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a pipe for reading normally blocks until someone opens it for writing, which
        // nobody does here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.json")));
    }

    // A device or a pipe returns at once instead of reading without end or waiting for a writer.
    QString error;
    const std::optional<SettingsFile> file = SettingsFile::fromFile(path, &error);
    if (why.isEmpty()) {
        QVERIFY2(file, qPrintable(error));
        QCOMPARE(*file, sample());
    } else {
        QVERIFY(!file);
        QVERIFY2(error.contains(why, Qt::CaseInsensitive), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
