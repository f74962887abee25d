#include "service/prefs_wrapper.h"
#include "service/token_vault.h"
#include "support/log_capture.h"

#include "support/await_task.h"
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestPrefsWrapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsAndLists();
    void listOfListsRoundTrip_data();
    void listOfListsRoundTrip();
    void listOfListsRejectsOtherJson_data();
    void listOfListsRejectsOtherJson();
    void missingKeysReadAsNone();
    void removeDeletesTheKey();
    void tokenNeverReachesThePreferencesFile();
    void accessLevelComesWithTheToken();
    void synchronizedFormat();
    void synchronizedParse_data();
    void synchronizedParse();

private:
    // Members are destroyed in reverse order, so the wrapper goes first, then the vault it was
    // given, and the directory with the file last.
    QTemporaryDir _dir;
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
};

namespace {

QByteArray fileContents(const QString &path)
{
    // Reads past the wrapper, straight from disk. A file that cannot be opened gives empty
    // contents, so a check that something is absent needs a companion check that something is
    // present.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestPrefsWrapper::initTestCase()
{
    QVERIFY(_dir.isValid());
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir.path()), _vault);
    QCOMPARE(_prefs->filePath(), _dir.filePath("preferences.ini"));
}

void TestPrefsWrapper::textsAndLists()
{
    QVERIFY(awaitTask(_prefs->setString(PrefKeys::company, "ADVANCED Installers")));
    QCOMPARE(awaitTask(_prefs->getString(PrefKeys::company)), std::optional<QString>("ADVANCED Installers"));

    for (const QStringList &list : {QStringList{}, QStringList{"one"}, QStringList{"a,b", "c;d", "ümlaut"}}) {
        QVERIFY(awaitTask(_prefs->setStringList("dev;18_3;tiles", list)));
        QCOMPARE(awaitTask(_prefs->getStringList("dev;18_3;tiles")), std::optional<QStringList>(list));
    }
    QVERIFY(fileContents(_prefs->filePath()).contains("ADVANCED"));
}

void TestPrefsWrapper::listOfListsRoundTrip_data()
{
    QTest::addColumn<QList<QStringList>>("lists");

    QTest::newRow("empty") << QList<QStringList>{};
    // Empty inner lists keep their places: three lists go in and three come out, with "x" still in
    // the middle one.
    QTest::newRow("empty inner lists") << QList<QStringList>{{}, {"x"}, {}};
    QTest::newRow("texts with JSON characters") << QList<QStringList>{{"a\"b", "[c]"}, {"{d}", "e\\f"}};
}

void TestPrefsWrapper::listOfListsRoundTrip()
{
    QFETCH(QList<QStringList>, lists);
    QVERIFY(awaitTask(_prefs->setListOfStringList("dev;18_3_29_1;tiles", lists)));
    QCOMPARE(awaitTask(_prefs->getListOfStringList("dev;18_3_29_1;tiles")), std::optional<QList<QStringList>>(lists));
}

void TestPrefsWrapper::listOfListsRejectsOtherJson_data()
{
    QTest::addColumn<QString>("stored");

    // The rows go from text that does not parse to JSON of the wrong shape: an object, an array of
    // texts instead of arrays, and an inner array holding a number.
    QTest::newRow("not JSON") << "tiles";
    QTest::newRow("object") << "{\"a\":[]}";
    QTest::newRow("flat list") << "[\"a\"]";
    QTest::newRow("number inside") << "[[1]]";
}

void TestPrefsWrapper::listOfListsRejectsOtherJson()
{
    QFETCH(QString, stored);
    QVERIFY(awaitTask(_prefs->setString("dev;broken;tiles", stored)));
    // Unreadable contents raise an error, so a caller can tell them from a key that was never
    // written, which reads as nullopt.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(_prefs->getListOfStringList("dev;broken;tiles")));
}

void TestPrefsWrapper::missingKeysReadAsNone()
{
    QVERIFY(!awaitTask(_prefs->getString("never-written")).has_value());
    QVERIFY(!awaitTask(_prefs->getStringList("never-written")).has_value());
    QVERIFY(!awaitTask(_prefs->getListOfStringList("never-written")).has_value());
}

void TestPrefsWrapper::removeDeletesTheKey()
{
    QVERIFY(awaitTask(_prefs->setStringList("dev;131_2;tiles", {"a"})));
    QVERIFY(awaitTask(_prefs->remove("dev;131_2;tiles")));
    QVERIFY(!awaitTask(_prefs->getStringList("dev;131_2;tiles")).has_value());
}

void TestPrefsWrapper::tokenNeverReachesThePreferencesFile()
{
    const QString secret = QStringLiteral("s3cr3t-bearer-token-value");
    // Capturing starts before the first write, so it sees both a token slipping into a message and
    // the warning about a missing credential store.
    LogCapture capture;
    QVERIFY(awaitTask(_prefs->setString(PrefKeys::token, secret)));
    // An ordinary value written next to the token, to be looked for in the file later.
    QVERIFY(awaitTask(_prefs->setString(PrefKeys::company, "Installers Inc")));
    QCOMPARE(awaitTask(_prefs->getString(PrefKeys::token)), std::optional<QString>(secret));

    // Lists cannot carry it into the file either.
    QVERIFY(!awaitTask(_prefs->setStringList(PrefKeys::token, {secret})));
    QVERIFY(!awaitTask(_prefs->setListOfStringList(PrefKeys::token, {{secret}})));

    const QByteArray file = fileContents(_prefs->filePath());
    // Shows that the file was written and read. Without it, empty contents would pass the two
    // checks that follow.
    QVERIFY(file.contains("Installers Inc"));
    QVERIFY(!file.contains(secret.toUtf8()));
    // Not even the name of the key may appear in the file.
    QVERIFY(!file.contains("token"));
    for (const LogRecord &record : capture.records())
        QVERIFY2(!record.message.contains(secret), qPrintable(record.message));
    // Without a credential store (a headless test machine) the user is told it is not kept.
    QCOMPARE(capture.containsPrefix(LogLevels::Warning, "No credential store available"),
             !_vault.remembers());

    // Also takes the test token out of the credential store, where it could otherwise outlast the
    // test run.
    QVERIFY(awaitTask(_prefs->remove(PrefKeys::token)));
    QVERIFY(!awaitTask(_prefs->getString(PrefKeys::token)).has_value());
}

void TestPrefsWrapper::accessLevelComesWithTheToken()
{
    // A preferences file and a vault of its own (in memory only): what the shared vault did with
    // the credential store, and when, stays out of it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TokenVault vault{QString()};
    const auto prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(dir.path()), vault);
    // Without a sign-in there is no level, whatever the file says.
    QVERIFY(!awaitTask(prefs->setString(PrefKeys::access, "ADMIN")));
    QVERIFY(!awaitTask(prefs->getString(PrefKeys::access)));

    QVERIFY(awaitTask(prefs->keepSignIn("another-token", "BASIC")));
    QCOMPARE(awaitTask(prefs->getString(PrefKeys::access)), std::optional<QString>("BASIC"));
    // The file shows it, and raising it there changes nothing.
    QVERIFY(fileContents(prefs->filePath()).contains("access=BASIC"));
    {
        QSettings file(prefs->filePath(), QSettings::IniFormat);
        file.setValue(PrefKeys::access, "ADMIN");
    }
    QCOMPARE(awaitTask(prefs->getString(PrefKeys::access)), std::optional<QString>("BASIC"));
    // A new level from the backend goes with the token.
    QVERIFY(awaitTask(prefs->setString(PrefKeys::access, "ADVANCED")));
    QCOMPARE(awaitTask(prefs->getString(PrefKeys::access)), std::optional<QString>("ADVANCED"));
    QVERIFY(awaitTask(prefs->remove(PrefKeys::token)));
    QVERIFY(!awaitTask(prefs->getString(PrefKeys::access)));
}

void TestPrefsWrapper::synchronizedFormat()
{
    const QDateTime local(QDate(2026, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime);
    QCOMPARE(PrefsWrapper::formatSynchronized(local), QStringLiteral("2026-03-05T14:07:09.120"));
    // The same moment given in UTC yields the same text, because times are written in local time
    // and without a zone.
    QCOMPARE(PrefsWrapper::formatSynchronized(local.toUTC()), QStringLiteral("2026-03-05T14:07:09.120"));
    // The milliseconds are written even when they are zero, always as three digits.
    QCOMPARE(PrefsWrapper::formatSynchronized(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::LocalTime)),
             QStringLiteral("2026-01-02T03:04:05.000"));
}

void TestPrefsWrapper::synchronizedParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time");

    const QDateTime base(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    QTest::newRow("milliseconds") << "2026-03-05T14:07:09.120" << base.addMSecs(120);
    // Digits beyond the milliseconds are cut off: .120345 reads as 120 ms.
    QTest::newRow("microseconds") << "2026-03-05T14:07:09.120345" << base.addMSecs(120);
    QTest::newRow("no fraction") << "2026-03-05T14:07:09" << base;
    QTest::newRow("not a time") << "yesterday" << QDateTime();
    // The text has the right form, but 30 February does not exist, so it is refused like any other
    // unreadable text.
    QTest::newRow("impossible date") << "2026-02-30T10:00:00.000" << QDateTime();
}

void TestPrefsWrapper::synchronizedParse()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    // A refused text gives nullopt, which becomes an invalid QDateTime here and so equals the one
    // in the row.
    QCOMPARE(PrefsWrapper::parseSynchronized(text).value_or(QDateTime()), time);
}

QTEST_GUILESS_MAIN(TestPrefsWrapper)
#include "tst_prefs_wrapper.moc"
