/*
 * Runs the progress page inside the whole application window and follows where it leads: to the
 * finished page when the download succeeds, or to an error dialog when it does not. Either way the
 * next press must end on the connected devices page with nothing beneath it. The failing cases are
 * made by a server fault, a port nobody listens on and a port that never answers. Services are
 * built without a dongle, so the run depends on the backend alone. A separate table checks how
 * short dates are written per language.
 */
#include "communication/rf_service.h"
#include "interface/partials/progress_button.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/init/data_synchronize_finished_page.h"
#include "interface/screens/init/data_synchronize_progress_page.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/api_service.h"
#include "service/synchronization_service.h"
#include "storage/store_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"
#include "utils/date_text.h"

#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QTcpServer>

// The synchronization pages in the real window against the demo backend.
class TestSyncPages : public QObject
{
    Q_OBJECT

private slots:
    void shortDates_data();
    void shortDates();
    void successLeadsToTheFinishedPageAndBack_data();
    void successLeadsToTheFinishedPageAndBack();
    void failures_data();
    void failures();
};

namespace {

// True only if the top page is of the given type and is the sole one, so a page pushed over the
// old ones does not count.
template<typename Page>
bool onlyPageIs(TervaneApp &app)
{
    return qobject_cast<Page *>(app.navigator().top()) && app.navigator().depth() == 1;
}

void screenshot(QWidget &window, const QString &name)
{
    // Kept beside the test binary for a look by eye.
    saveSettledGrab(&window, QDir::current().filePath(name + QStringLiteral(".png")));
}

} // namespace

void TestSyncPages::shortDates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    // The same day in three languages differs in its separator, and neither day nor month is
    // padded with a zero.
    QTest::newRow("en") << "en" << "1/1/1970";
    QTest::newRow("nl") << "nl" << "1-1-1970";
    QTest::newRow("de") << "de" << "1.1.1970";
}

void TestSyncPages::shortDates()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    // The moment is midnight in local time, so the expected day does not depend on the time zone
    // of the machine.
    QCOMPARE(shortDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime), language), text);
}

void TestSyncPages::successLeadsToTheFinishedPageAndBack_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("finished");

    QTest::newRow("desktop-en") << 1100 << "en_US" << "Status: Synchronizing" << "Synchronization finished";
    QTest::newRow("mobile-nl") << 390 << "nl_NL" << "Status: Synchroniseren" << "Synchronisatie voltooid";
}

void TestSyncPages::successLeadsToTheFinishedPageAndBack()
{
    QFETCH(int, width);
    QFETCH(QString, locale);
    QFETCH(QString, status);
    QFETCH(QString, finished);
    AppLocalizations::install(QLocale(locale));
    // Runs however the function is left, also when a failed check returns early, so the next row
    // starts in English again.
    const auto english = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    BackendFixture backend;
    // The services use the backend and the app uses the services; declared in this order, they are
    // destroyed in the reverse one.
    AppServices services(backend.options(), noDongle());
    SynchronizationService &sync = services.synchronization();
    TervaneApp app(services);
    app.resize(width, width > 450 ? 760 : 800);
    app.show();

    auto *page = new DataSynchronizeProgressPage(app.context());
    app.navigator().replaceAll(page);
    QList<int> progress;
    // Notes what the page shows at each change of the synchronization, so the list holds the
    // page's own values in the order they appeared.
    connect(&sync, &SynchronizationService::changed, this, [&] { progress.append(page->progressPermille()); });
    QVERIFY2(labelTexts(page).contains(status), qPrintable(labelTexts(page).join(" | ")));
    QTest::qWait(100); // laid out before the picture is taken
    QCOMPARE(app.width(), width); // the message does not hold the window wider
    screenshot(app, "sync-progress-" + tag);
    // A whole synchronization: on a loaded machine (sanitizers, tests side by side) most of a minute.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DataSynchronizeFinishedPage *>(app.navigator().top()), 60000);
    QVERIFY(progress.size() >= 2);
    // Progress is counted in thousandths, so 1000 is a finished run.
    QCOMPARE(progress.last(), 1000);
    // Some value between the two ends must have been seen, so a bar that jumps straight from 0 to
    // 1000 fails.
    QVERIFY(progress.contains(500) || std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 1000; }));
    QVERIFY(services.rf().products().isEmpty());
    QVERIFY(labelTexts(app.navigator().top()).contains(finished));
    QCOMPARE(unnamedControls(app.navigator().top()), QStringList());
    screenshot(app, "sync-finished-" + tag);

    auto *start = app.navigator().top()->findChild<ProgressButton *>();
    QVERIFY(start);
    QCOMPARE(start->text(), QStringLiteral("START"));
    start->click();
    QTRY_VERIFY(onlyPageIs<ConnectedDevicesPage>(app));
}

void TestSyncPages::failures_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("title");

    QTest::newRow("backend failure") << "fails" << "Something went wrong.";
    QTest::newRow("no connection") << "absent" << "No internet connection";
    // Accepts the connection and never answers: the wait is bounded, not endless.
    QTest::newRow("backend never answers") << "silent" << "No internet connection";
}

void TestSyncPages::failures()
{
    QFETCH(QString, backend);
    QFETCH(QString, title);

    BackendFixture fixture;
    // Set for every row, but only "fails" keeps the address of this backend; the other two are
    // pointed at a port of their own.
    fixture.backend->setDownloadFault(DemoBackend::DownloadFault::serverError);
    QUrl url = fixture.url;
    QTcpServer silent;
    if (backend != QLatin1String("fails")) {
        // Listening without a port number lets the system pick a free one. "absent" closes it
        // again, so connecting is refused; "silent" leaves it open, so the connection is made but
        // no reply is ever written.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        url.setPort(silent.serverPort());
        if (backend == QLatin1String("absent"))
            silent.close();
    }
    AppOptions options = fixture.options();
    options.backendUrl = url;
    AppServices services(options, noDongle());
    // Cuts the silent case short after 1.5 seconds, well inside the 10 seconds allowed for the
    // dialog below.
    services.api().setTransferTimeoutMs(1500);
    TervaneApp app(services);
    app.show();
    app.navigator().replaceAll(new DataSynchronizeProgressPage(app.context()));

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog *>(app.navigator().top()), 10000);
    auto *dialog = qobject_cast<QDialog *>(app.navigator().top());
    const QStringList texts = labelTexts(dialog);
    QVERIFY2(texts.contains(title), qPrintable(texts.join(" | ")));
    auto *ok = dialog->findChild<ProgressButton *>();
    QVERIFY(ok);
    // A failed synchronization does not lock the user out: after OK the app goes on to the devices
    // page.
    ok->click();
    QTRY_VERIFY(onlyPageIs<ConnectedDevicesPage>(app));
}

// The application object and the theme come before the test object, since the pages are widgets
// and need both.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSyncPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sync_pages.moc"
