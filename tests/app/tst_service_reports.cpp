/*
 * Opens the service report of simulated units the way an engineer does, from a settings list or a
 * combined dashboard, and checks the panel on screen as well as the text extracted from the PDFs
 * it saves and prints. Each test starts the tool afresh in init, opens a unit, waits for a
 * ServiceReportPanel to appear in the widget tree, and then compares the PDF text with the report
 * data and the unit's own values. The tests share one temporary folder, so each writes under its
 * own file name. cleanup restores English and stops the tool, also after a failed check.
 */
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/screens/overview/device_settings_overview.h"
#include "interface/screens/report/service_report_panel.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "models/data_log.h"
#include "models/settings.h"
#include "service/unit_session.h"
#include "support/pdf_tools.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

// The service report of a simulated unit, from its settings list, as the engineer keeps it.
class TestServiceReports : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test calls this first and runs reportOfASimulatedUnit once for each row it adds, with
    // init and cleanup around every row.
    void reportOfASimulatedUnit_data();
    void reportOfASimulatedUnit();
    void combinedDashboardReportsEachUnit();
    void partialReportIsAskedFor();

private:
    ServiceReportPanel *openReport(DeviceSettingsOverview *list);

    QTemporaryDir _files;
};

void TestServiceReports::initTestCase()
{
    QVERIFY(_files.isValid());
    synchronizeCatalog();
}

void TestServiceReports::init()
{
    startOnFreshCopy();
}

void TestServiceReports::cleanup()
{
    // The other tests look for English text such as "Reading the values: ", so the Dutch row must
    // not leave its language behind.
    AppLocalizations::install(QLocale("en_US"));
    stopAndForget();
}

// Gives nullptr when no panel turns up within five seconds; the callers check for that, because
// QVERIFY cannot be used in a function that returns a value.
ServiceReportPanel *TestServiceReports::openReport(DeviceSettingsOverview *list)
{
    list->reportButton()->click();
    ServiceReportPanel *panel = nullptr;
    // The condition assigns panel each time it is polled, so the pointer is set as soon as the
    // wait succeeds.
    if (!QTest::qWaitFor([&] { return (panel = _app->findChild<ServiceReportPanel *>()) != nullptr; }, 5000))
        return nullptr;
    return panel;
}

void TestServiceReports::reportOfASimulatedUnit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("identity");

    // These read the same in either language, so both rows share them. The remark holds <, > and &
    // to show that they reach the PDF as typed and are not taken for markup.
    const QStringList values = {"DWTW 350", "1A2B3C", "06:142140", "18", "4020012", "engineer@example.com",
        "Example Installers", "Filter replaced; bypass <checked> & fine"};
    QTest::newRow("en") << "en_US"
                        << (QStringList {"Service report", "Address", "Radio address", "Hardware type", "List version",
                                "Catalog device", "Article number", "Engineer", "Company", "Remarks", "6/15/24"}
                               + values);
    // Besides the labels, the date has to follow the locale: 6/15/24 in the English row is
    // 15-06-2024 here.
    QTest::newRow("nl") << "nl_NL"
                        << (QStringList {"Servicerapport", "Adres", "Radioadres", "Hardwaretype", "Lijstversie",
                                "Catalogusapparaat", "Artikelnummer", "Monteur", "Bedrijf", "Opmerkingen", "15-06-2024"}
                               + values);
}

void TestServiceReports::reportOfASimulatedUnit()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, identity);

    // The language and the engineer's details are set before the list and the panel open, as the
    // report is expected to show them.
    AppLocalizations::install(QLocale(locale));
    awaitTask(_services->prefs().setString(PrefKeys::email, QStringLiteral("engineer@example.com")));
    awaitTask(_services->prefs().setString(PrefKeys::company, QStringLiteral("Example Installers")));
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    ServiceReportPanel *panel = openReport(list);
    QVERIFY(panel);
    QCOMPARE(unnamedControls(panel->window()), QStringList());
    // It reads what the unit has not reported yet, and says how far it is.
    QTRY_VERIFY_WITH_TIMEOUT(panel->isComplete(), 60000);
    QVERIFY2(!panel->progressLabel()->text().isEmpty(), "no progress said");
    panel->remarksField()->setFocus();
    QTest::keyClicks(panel->remarksField(), QStringLiteral("Filter replaced; bypass <checked> & fine"));

    const QString path = _files.filePath(QStringLiteral("report-%1.pdf").arg(locale));
    QString error;
    QVERIFY2(panel->savePdf(path, &error), qPrintable(error));
    const QString text = PdfTools::text(path);
    for (const QString &expected : identity)
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text.left(1200)));

    // Every setting the list shows, on a line with the unit's value.
    const QList<QString> lines = text.split(QLatin1Char('\n'));
    const auto unit = list->product()->productInfo();
    const ServiceReport report = panel->report();
    QCOMPARE(report.units.size(), 1);
    const QList<Setting> &shown = list->tableModel()->settings();
    // The report has to hold as many settings as the list shows. The minimum checked next keeps
    // the loop below from passing on a nearly empty list.
    QCOMPARE(report.units[0].settings.size(), shown.size());
    QVERIFY(shown.size() > 5);
    for (const Setting &setting : shown) {
        const auto value = unit->settings().value(int(*setting.index));
        QVERIFY(value && value->initialized);
        // A setting without a term in the report's language goes by its plain name; the language
        // is the first two letters of the locale, so nl_NL looks up "nl".
        const QString name
            = setting.term.get(locale.left(2)).isEmpty() ? setting.name : setting.term.get(locale.left(2));
        const QString number = value->text();
        // Name and value must be on one line, with two spaces before the value. For a value of 5,
        // a 5 that follows a single space inside the name does not count.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.trimmed().startsWith(name) && line.contains(QStringLiteral("  ") + number);
        });
        QVERIFY2(found, qPrintable(QStringLiteral("%1 with %2 not in:\n%3").arg(name, number, text)));
    }
    // Printed, it is the same document.
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF needs no real printer and lets the same text extraction check the
    // result. The format and file name must be set before print is called.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = _files.filePath(QStringLiteral("printed-%1.pdf").arg(locale));
    printer.setOutputFileName(printed);
    panel->print(printer);
    const QString printedText = PdfTools::text(printed);
    for (const QString &expected : identity)
        QVERIFY2(printedText.contains(expected), qPrintable(expected + " not printed"));

    // "Print…" opens the system's print dialog over the window, which goes away when cancelled.
    qobject_cast<QPushButton *>(panel->buttons().constFirst())->click();
    // The click above has to return while the dialog is still open; if it waited for an answer,
    // the lines that find and reject the dialog would not be reached.
    QPrintDialog *asked = nullptr;
    QTRY_VERIFY((asked = _app->window()->findChild<QPrintDialog *>()) != nullptr);
    QVERIFY(!asked->accessibleName().isEmpty());
    asked->reject();
    // findChild finds hidden dialogs too, so this passes only once the dialog has left the
    // window's object tree.
    QTRY_VERIFY(!_app->window()->findChild<QPrintDialog *>());

    // A snapshot of the actual data too.
    QVERIFY(!report.units[0].actualData.isEmpty());
    const ServiceReportLine &measured = report.units[0].actualData.constFirst();
    QVERIFY2(text.contains(measured.name), qPrintable(measured.name));

    const QString tag = locale.left(2);
    screenshot(QStringLiteral("service-report-desktop-%1.png").arg(tag), 1100);
    screenshot(QStringLiteral("service-report-mobile-%1.png").arg(tag), 390);
    PdfTools::firstPagePicture(path, QStringLiteral("service-report-page-%1").arg(tag));
}

// A report made before every value is in: said with how many are missing, and made only when
// the engineer wants it so.
void TestServiceReports::partialReportIsAskedFor()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    // The unit stops answering before it has told every value.
    _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), true);
    ServiceReportPanel *panel = openReport(list);
    QVERIFY(panel);
    QTRY_VERIFY(panel->progressLabel()->text().startsWith("Reading the values: "));
    QVERIFY(!panel->isComplete());
    // Searches anew at each call and gives nullptr when no visible dialog has this title, so it
    // serves both for waiting and for fetching the current question.
    const auto question = [this]() -> QDialog * {
        for (QDialog *each : _app->findChildren<QDialog *>()) {
            if (each->isVisible() && each->accessibleName() == QLatin1String("Not every value is in yet"))
                return each;
        }
        return nullptr;
    };
    // A failed QVERIFY2 returns from this lambda only: the failure is recorded and nothing is
    // clicked, but the test function goes on to its next line.
    const auto pressIn = [](QWidget *dialog, const QString &label) {
        ProgressButton *button = buttonLabelled(dialog, label);
        QVERIFY2(button, qPrintable(label));
        button->click();
    };

    pressIn(panel->window(), QStringLiteral("Save as PDF…"));
    QTRY_VERIFY(question());
    const QString text = labelTexts(question()).join(' ');
    const QRegularExpressionMatch said
        = QRegularExpression("(\\d+) of (\\d+) values are in; the (\\d+) still missing").match(text);
    QVERIFY2(said.hasMatch(), qPrintable(text));
    // The three numbers must agree: with 12 of 40 values in, 28 have to be said missing. At least
    // one must be missing, or there was no reason to ask.
    QCOMPARE(said.captured(1).toInt() + said.captured(3).toInt(), said.captured(2).toInt());
    QVERIFY(said.captured(3).toInt() > 0);
    QCOMPARE(unnamedControls(question()), QStringList());
    screenshot("service-report-partial-desktop-en.png", 1100);
    screenshot("service-report-partial-mobile-en.png", 390);
    // Cancel: no file is asked for.
    QPointer<QDialog> asked(question());
    pressIn(asked, QStringLiteral("Cancel"));
    // The QPointer becomes null when the dialog is deleted, so the later search for a question
    // cannot find this one again.
    QTRY_VERIFY(asked.isNull());
    // That something does not appear cannot be waited for, so a file dialog gets a short time to
    // open before its absence is checked.
    QTest::qWait(200);
    for (QDialog *each : _app->findChildren<QDialog *>())
        QVERIFY(each->accessibleName() != QLatin1String("Save service report"));

    // Printing anyway: the system's print dialog.
    pressIn(panel->window(), QStringLiteral("Print…"));
    QTRY_VERIFY(question());
    // Printing asks in a new dialog, so the pointer has to be set again after the cancelled one is
    // gone.
    asked = question();
    pressIn(asked, QStringLiteral("Print anyway"));
    QPrintDialog *printing = nullptr;
    QTRY_VERIFY((printing = _app->window()->findChild<QPrintDialog *>()) != nullptr);
    printing->reject();
    QTRY_VERIFY(!_app->window()->findChild<QPrintDialog *>());
    _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), false);
}

// From a combined dashboard's actions: one report, a part for each unit.
void TestServiceReports::combinedDashboardReportsEachUnit()
{
    DeviceDetail *dashboard = open({"1A2B3C", "1A0099"});
    QVERIFY(dashboard);
    dashboard->openServiceReport();
    ServiceReportPanel *panel = nullptr;
    QTRY_VERIFY((panel = _app->findChild<ServiceReportPanel *>()) != nullptr);
    // Two units have to be read here, so the limit is longer than for the single unit's report.
    QTRY_VERIFY_WITH_TIMEOUT(panel->isComplete(), 90000);
    const QString path = _files.filePath(QStringLiteral("combined.pdf"));
    QVERIFY(panel->savePdf(path));
    const ServiceReport report = panel->report();
    QCOMPARE(report.units.size(), 2);
    QStringList addresses;
    for (const ServiceReportUnit &unit : report.units) {
        addresses.append(unit.address);
        QVERIFY(!unit.settings.isEmpty());
    }
    // The order of the units in the report is not part of this check; sorted, 1A0099 comes before
    // 1A2B3C.
    addresses.sort();
    QCOMPARE(addresses, (QStringList {"1A0099", "1A2B3C"}));
    const QString text = PdfTools::text(path);
    for (const char *expected : {"DWTW 350", "1A2B3C", "DWTW 250", "1A0099", "4020010", "4020012"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// Written out instead of using QTEST_MAIN because the tests need a TervaneApplication with its
// theme applied before they run. The test object is declared after the application and so is
// destroyed before it. The exit code is qExec's result, which is zero only when no test failed.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestServiceReports test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_service_reports.moc"
