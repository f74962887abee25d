#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/init/data_synchronize_finished_page.h"
#include "interface/screens/init/data_synchronize_progress_page.h"
#include "interface/partials/progress_button.h"
#include "communication/rf_service.h"
#include "interface/tervane_app.h"
#include "support/await_task.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "service/api_service.h"
#include "storage/store_service.h"
#include "service/synchronization_service.h"
#include "support/backend_fixture.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"
#include "utils/date_text.h"

#include <QDialog>
#include <QLabel>
#include <QTcpServer>

// The synchronization pages in the real window against the demo backend.
class TestSyncPages : public QObject
{
    Q_OBJECT

private slots:
    void shortDates_data();
    void shortDates();
    void successLeadsToTheFinishedPageAndBack();
    void failures_data();
    void failures();
};

namespace {

template<typename Page>
bool onlyPageIs(TervaneApp &app)
{
    return qobject_cast<Page *>(app.navigator().top()) && app.navigator().depth() == 1;
}

void screenshot(QWidget &window, const QString &name)
{
    // Kept beside the test binary for a look by eye.
    window.grab().save(QDir::current().filePath(name + QStringLiteral(".png")));
}

} // namespace

void TestSyncPages::shortDates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("en") << "en" << "1/1/1970";
    QTest::newRow("nl") << "nl" << "1-1-1970";
    QTest::newRow("de") << "de" << "1.1.1970";
}

void TestSyncPages::shortDates()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QCOMPARE(shortDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime), language), text);
}

void TestSyncPages::successLeadsToTheFinishedPageAndBack()
{
    BackendFixture backend;
    AppServices services(backend.options(), noDongle());
    SynchronizationService &sync = services.synchronization();
    TervaneApp app(services);
    app.resize(1100, 760);
    app.show();

    auto *page = new DataSynchronizeProgressPage(app.context());
    app.navigator().replaceAll(page);
    QList<int> progress;
    connect(&sync, &SynchronizationService::changed, this, [&] { progress.append(page->progressPermille()); });
    screenshot(app, "sync-progress");
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DataSynchronizeFinishedPage *>(app.navigator().top()), 20000);
    QVERIFY(progress.size() > 100);
    QVERIFY(progress.contains(500) || std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 1000; }));
    QVERIFY(services.rf().products().isEmpty());
    screenshot(app, "sync-finished");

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
    fixture.backend->setDownloadFault(DemoBackend::DownloadFault::serverError);
    QUrl url = fixture.url;
    QTcpServer silent;
    if (backend != QLatin1String("fails")) {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        url.setPort(silent.serverPort());
        if (backend == QLatin1String("absent"))
            silent.close();
    }
    AppOptions options = fixture.options();
    options.backendUrl = url;
    AppServices services(options, noDongle());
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
    ok->click();
    QTRY_VERIFY(onlyPageIs<ConnectedDevicesPage>(app));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSyncPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sync_pages.moc"
