/*
 * Puts the dongle connect page in front of a listed port that refuses to open and checks the
 * message it shows for each reason and language. The test steers from two ends: a flag shared with
 * the port directory decides whether a dongle is listed, and a fake transport refuses each open
 * with the row's reason. Both go into a DongleSerialPort inside the UI fixture. The page's message
 * is polled, because it follows open attempts made over time.
 */
#include "interface/partials/message_box.h"
#include "interface/screens/init/dongle_connect_page.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "support/fake_transport.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// One dongle listed while `listed` says so.
class SwitchedPortDirectory : public PortDirectory
{
public:
    explicit SwitchedPortDirectory(std::shared_ptr<bool> listed) : _listed(std::move(listed)) { }
    QList<SerialPortEntry> listPorts() const override
    {
        // Read afresh on each call, so clearing the flag empties the next listing without touching
        // the port that owns this directory.
        if (!*_listed)
            return {};
        return {SerialPortEntry {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), dongleHardwareId}};
    }
    QStringList serialKeyNames(const QString &) const override { return {}; }

private:
    std::shared_ptr<bool> _listed;
};

} // namespace

// The first page when the dongle is there but the system will not open it: it says why and
// what to do, and goes back to asking for the dongle once there is none to open.
class TestDongleConnectPage : public QObject
{
    Q_OBJECT

private slots:
    void refusedOpenIsExplained_data();
    void refusedOpenIsExplained();
};

void TestDongleConnectPage::refusedOpenIsExplained_data()
{
    QTest::addColumn<PortOpenFailure>("refusal");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");
    QTest::newRow("access-en") << PortOpenFailure::accessDenied << "en_US"
                               << "The dongle cannot be opened"
                               << "add the user to the dialout group";
    QTest::newRow("access-nl") << PortOpenFailure::accessDenied << "nl_NL"
                               << "De dongel kan niet worden geopend"
                               << "voeg de gebruiker toe aan de groep dialout";
    QTest::newRow("in-use-en") << PortOpenFailure::inUse << "en_US"
                               << "The dongle is in use"
                               << "Close that program";
    QTest::newRow("in-use-nl") << PortOpenFailure::inUse << "nl_NL"
                               << "De dongel is in gebruik"
                               << "Sluit dat programma";
    QTest::newRow("other-de") << PortOpenFailure::other << "de_DE"
                              << "Der Dongle kann nicht geöffnet werden"
                              << "stecken Sie ihn wieder ein";
}

void TestDongleConnectPage::refusedOpenIsExplained()
{
    QFETCH(PortOpenFailure, refusal);
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, says);
    AppLocalizations::install(QLocale(locale));
    // A failed check returns from the function early; the guard puts English back on that path
    // too, so nothing run later inherits this row's language.
    const auto english = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });

    // Shared because the directory is moved into the port while the test still has to flip the
    // flag at the end.
    auto listed = std::make_shared<bool>(true);
    FakeTransport *transport = nullptr;
    UiFixture ui(AppOptions::defaults(), [listed, &transport, refusal](SerialParserOwner &owner) {
        auto device = std::make_unique<FakeTransport>();
        device->openResult = false;
        device->refusal = refusal;
        // The port takes ownership below. This plain pointer is for looking at the open attempts
        // and must not be used once the fixture is gone.
        transport = device.get();
        return std::make_unique<DongleSerialPort>(
            owner, std::make_unique<SwitchedPortDirectory>(listed), std::move(device));
    });
    QVERIFY(transport);
    auto *page = new DongleConnectPage(ui.context);
    ui.navigator.replaceAll(page);
    ui.window.show();
    QTRY_COMPARE_WITH_TIMEOUT(page->message().options().title.value_or(QString()), title, 5000);
    QVERIFY2(page->message().options().text.contains(says), qPrintable(page->message().options().text));
    QVERIFY(labelTexts(page).contains(title));
    QVERIFY(transport->opened.contains(QStringLiteral("/dev/ttyUSB0")));
    // Still tried: the page follows what the next attempt finds.
    const qsizetype tries = transport->opened.size();
    QTRY_VERIFY_WITH_TIMEOUT(transport->opened.size() > tries, 5000);

    // Pictures are taken for one refusal in both its languages at two widths, so nl_NL at 390
    // gives dongle-refused-mobile-nl.png.
    if (refusal == PortOpenFailure::accessDenied) {
        const QString language = locale.left(2);
        for (const int width : {1100, 390}) {
            ui.window.resize(width, 760);
            saveSettledGrab(&ui.window,
                QDir::current().filePath(
                    QStringLiteral("dongle-refused-%1-%2.png").arg(width > 450 ? "desktop" : "mobile", language)));
        }
    }

    // Pulled out: back to asking for it.
    *listed = false;
    // The expected text goes through the translator as well, since the row's language is still
    // installed; the context must be the page's own.
    QTRY_COMPARE_WITH_TIMEOUT(page->message().options().title.value_or(QString()),
        QCoreApplication::translate("DongleConnectPage", "No dongle connected."), 5000);
}

int main(int argc, char *argv[])
{
    // A main of its own, as QTEST_MAIN would create a plain QApplication; the theme is set before
    // the test builds its widgets.
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestDongleConnectPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dongle_connect_page.moc"
