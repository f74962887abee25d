/*
 * Builds service reports, saves them as PDF or HTML and checks what can be read back from the
 * files. The main test feeds values into a unit, opens a session on it, makes the report from the
 * account and that session, and searches the text of the saved PDF. The other tests fill a report
 * by hand, since they concern only the saving. The catalog is built once, while the rig with its
 * account, preferences and directory is new for each run.
 */
#include "l10n/app_localizations.h"
#include "models/data_log.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/reports/service_report.h"
#include "support/await_task.h"
#include "support/catalog_fixture.h"
#include "support/pdf_tools.h"
#include "support/session_rig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The record of a visit: what it says of a unit and the engineer, and the files it is saved as.
class TestServiceReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every data row, not just around every function.
    // The name and company stored for a signed-in row therefore do not reach the row without a
    // sign-in.
    void init();
    void cleanup();
    void saysWhatTheUnitReported_data();
    void saysWhatTheUnitReported();
    void pageSizeFollowsTheLocale_data();
    void pageSizeFollowsTheLocale();
    void outsideTextStaysText();
    void failedSaveSaysWhy();

private:
    std::unique_ptr<UnitSession> openedSession(const std::shared_ptr<ProductInfo> &unit);

    // The rig works on the catalog's store, so the catalog must outlive it. Declaring the catalog
    // first ensures that.
    std::unique_ptr<CatalogFixture> _catalog;
    std::unique_ptr<SessionRig> _rig;
};

void TestServiceReport::initTestCase()
{
    using C = CatalogFixture;
    _catalog = std::make_unique<CatalogFixture>();
    _catalog->addSetting(4, "BASIC", "BASIC", C::texts({{"en", "Comfort temperature"}, {"nl", "Comforttemperatuur"}}),
        QStringLiteral("°C"));
    _catalog->addSetting(5, "BASIC", "BASIC", C::texts({{"en", "Fan speed"}, {"nl", "Ventilatorstand"}}));
    // Readable by administrators only. It is here to be left out: a report made by a basic user
    // must not name it.
    _catalog->addSetting(30, "ADMIN", "ADMIN", C::texts({{"en", "Service code"}, {"nl", "Servicecode"}}));
    _catalog->addData(0, "BASIC", C::texts({{"en", "Supply air"}, {"nl", "Toevoerlucht"}}), QStringLiteral("°C"));
    _catalog->addData(1, "BASIC", C::texts({{"en", "Humidity"}, {"nl", "Vochtigheid"}}), QStringLiteral("%"));
}

void TestServiceReport::init()
{
    _rig = std::make_unique<SessionRig>(*_catalog->store);
}

void TestServiceReport::cleanup()
{
    // The installed language applies to the whole process, so it is put back for the test that
    // follows.
    AppLocalizations::install(QLocale("en_US"));
    _rig.reset();
}

std::unique_ptr<UnitSession> TestServiceReport::openedSession(const std::shared_ptr<ProductInfo> &unit)
{
    std::unique_ptr<UnitSession> session = _rig->session(unit);
    // The actual data is opened only once the settings have opened. A failure of either gives
    // nullptr, which the caller has to check.
    if (!awaitTask(session->openSettings()) || !awaitTask(session->openActualData()))
        return nullptr;
    return session;
}

void TestServiceReport::saysWhatTheUnitReported_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("expected");

    // Setting 5 was never reported, setting 30 is not open to a basic user.
    QTest::newRow("en") << "en_US" << true
                        << QStringList {"Service report", "Engineer", "engineer@example.com", "Company",
                               "Example Installers", "Address", "1A0001", "Radio address", "06:131073", "Hardware type",
                               "List version", "Comfort temperature", "21.5 °C", "Fan speed", "\u2013", "Supply air",
                               "-5.2 °C", "Humidity", "40 %", "Remarks", "Filter replaced, bypass checked"};
    // Names and headings are translated, but numbers keep their decimal point and the engineer's
    // remarks stay as typed.
    QTest::newRow("nl") << "nl_NL" << true
                        << QStringList {"Servicerapport", "Monteur", "engineer@example.com", "Adres", "1A0001",
                               "Comforttemperatuur", "21.5 °C", "Ventilatorstand", "Toevoerlucht", "-5.2 °C",
                               "Vochtigheid", "Opmerkingen", "Filter replaced, bypass checked"};
    QTest::newRow("not signed in") << "en_US" << false << QStringList {"Engineer", "not signed in"};
}

void TestServiceReport::saysWhatTheUnitReported()
{
    QFETCH(QString, locale);
    QFETCH(bool, signedIn);
    QFETCH(QStringList, expected);

    AppLocalizations::install(QLocale(locale));
    if (signedIn) {
        awaitTask(_rig->prefs.setString(PrefKeys::email, QStringLiteral("engineer@example.com")));
        awaitTask(_rig->prefs.setString(PrefKeys::company, QStringLiteral("Example Installers")));
    }
    // Not being signed in takes two steps here: the access level NONE and, below, no stored token.
    _rig->account.signInAs(signedIn ? QStringLiteral("BASIC") : QStringLiteral("NONE"));
    if (!signedIn)
        awaitTask(_rig->prefs.remove(PrefKeys::token));
    const auto unit = CatalogFixture::unit(0x1A0001);
    SettingReport comfort;
    comfort.index = 4;
    comfort.count = 31;
    comfort.value = 21.5;
    comfort.max = 30;
    comfort.step = 0.5;
    // Setting 4 is the only one given a value. Setting 5 stays without one, so the report has to
    // show it with a dash instead of leaving it out.
    unit->settings().update(comfort);
    // Type 0x91: a signed 16-bit value in tenths; type 0x00: one byte as it is.
    unit->dataLog().updateTypes(QByteArray::fromHex("9100"));
    // The types set before tell how to split these bytes. FFCC is -52 as a signed 16-bit number,
    // which in tenths gives -5.2 for the supply air. The remaining 28 is 40, the humidity.
    unit->dataLog().updateValueData(QByteArray::fromHex("FFCC28"));
    const std::unique_ptr<UnitSession> session = openedSession(unit);
    QVERIFY(session);

    // The catalog texts are keyed by language alone, so "nl_NL" is cut to "nl".
    const QString language = locale.left(2);
    const ServiceReport report = ServiceReports::make(
        _rig->account.account(), {session.get()}, language, QStringLiteral("Filter replaced, bypass checked"));
    QCOMPARE(report.units.size(), 1);
    // A basic user gets settings 4 and 5 but not 30. Without a sign-in, no setting is listed at
    // all.
    QCOMPARE(report.units[0].settings.size(), signedIn ? 2 : 0);

    const QString path = QDir(_rig->dir.path()).filePath(QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(ServiceReports::savePdf(report, QLocale(locale), path, &error), qPrintable(error));
    const QString text = PdfTools::text(path);
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + " not in:\n" + text));
    if (signedIn) {
        QVERIFY2(!text.contains(QStringLiteral("Service code")) && !text.contains(QStringLiteral("Servicecode")),
            qPrintable(text));
        // A setting in the same row as its value, the one never reported with a dash.
        const QString fanSpeed
            = language == QLatin1String("nl") ? QStringLiteral("Ventilatorstand") : QStringLiteral("Fan speed");
        // Takes what follows the name up to the end of that line. If the layout moved the value to
        // another row, the rest of the line would no longer be just the dash.
        const QString fanLine = text.section(fanSpeed, 1, 1).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(fanLine.trimmed(), QStringLiteral("\u2013"));
        // The first page as a picture, to look at.
        PdfTools::firstPagePicture(path, QStringLiteral("service-report-%1").arg(language));
    }
}

void TestServiceReport::pageSizeFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("size");

    QTest::newRow("United States") << "en_US"
                                   << "(letter)";
    QTest::newRow("Netherlands") << "nl_NL"
                                 << "(A4)";
    // Same language as the first row but another paper size, so the country decides and not the
    // language.
    QTest::newRow("United Kingdom") << "en_GB"
                                    << "(A4)";
}

void TestServiceReport::pageSizeFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, size);

    // A report without units is enough, as only the page size is looked at.
    ServiceReport report;
    report.madeAt = QDateTime::currentDateTime();
    const QString path = QDir(_rig->dir.path()).filePath(QStringLiteral("size.pdf"));
    QVERIFY(ServiceReports::savePdf(report, QLocale(locale), path));
    const QString info = PdfTools::run(QStringLiteral("pdfinfo"), {path});
    // Narrows the output to the rest of the "Page size:" line, so a match elsewhere in it does not
    // count.
    const QString pageSize = info.section(QStringLiteral("Page size:"), 1, 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(pageSize.contains(size), qPrintable(info));
}

// A unit's name and the engineer's remarks are shown as they were typed, never read as markup.
void TestServiceReport::outsideTextStaysText()
{
    ServiceReport report;
    report.madeAt = QDateTime::currentDateTime();
    report.engineer = QStringLiteral("a&b@example.com");
    // Combines an image element, a bold element, a bare ampersand and a line break, each of which
    // HTML would treat specially if it were copied over unchanged.
    report.remarks = QStringLiteral("<img src=\"file:///etc/passwd\"> <b>bold</b> & more\nsecond line");
    ServiceReportUnit unit;
    unit.name = QStringLiteral("<script>alert(1)</script>");
    report.units.append(unit);
    const QString path = QDir(_rig->dir.path()).filePath(QStringLiteral("report.html"));
    QVERIFY(ServiceReports::saveHtml(report, QLocale("en_US"), path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The special characters arrive escaped, and the typed line break becomes a break element, so
    // the remarks keep their two lines.
    QVERIFY(html.contains(QStringLiteral(
        "&lt;img src=&quot;file:///etc/passwd&quot;&gt; &lt;b&gt;bold&lt;/b&gt; &amp; more<br>second line")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    QVERIFY(html.contains(QStringLiteral("a&amp;b@example.com")));
    QVERIFY(!html.contains(QStringLiteral("<img")) && !html.contains(QStringLiteral("<script")));
}

void TestServiceReport::failedSaveSaysWhy()
{
    ServiceReport report;
    report.madeAt = QDateTime::currentDateTime();
    QString error;
    // The directory "missing" does not exist. Saving must report failure with a reason and not
    // create the directory silently.
    QVERIFY(!ServiceReports::savePdf(
        report, QLocale("en_US"), QDir(_rig->dir.path()).filePath("missing/report.pdf"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!ServiceReports::saveHtml(
        report, QLocale("en_US"), QDir(_rig->dir.path()).filePath("missing/report.html"), &error));
}

// Starts a GUI application, because Qt's fonts and text drawing need one. The guiless variant
// provides only a core application.
QTEST_MAIN(TestServiceReport)
#include "tst_service_report.moc"
