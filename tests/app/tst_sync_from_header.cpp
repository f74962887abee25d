/*
 * Runs the app's window against a demo backend, clicks the start button in the header's
 * synchronization notice and checks which page or dialog ends up on top of the navigator. A test
 * function first puts its fault in place, if it has one, then calls startFromTheNotice; the
 * failure cases finish with expectDialogThenBack. init builds the backend, the services and the
 * window in that order, since each is built from the one before, and cleanup takes them down in
 * reverse.
 */
#include "interface/partials/app_header_bar.h"
#include "interface/partials/progress_button.h"
#include "interface/routes.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/init/data_synchronize_finished_page.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/api_service.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

// From the connected page's synchronization notice, through the services the window is given,
// against the demo backend.
class TestSyncFromHeader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noticeRunsASynchronization();
    void backendFailureShowsItsDialog();
    void stoppedBackendShowsNoConnection();
    void silentBackendShowsNoConnection();

private:
    void startFromTheNotice();
    void expectDialogThenBack(const QString &title);

    // Declared in the order they are built. Members are destroyed in reverse, so the window would
    // go before the services, and those before the backend, even without cleanup.
    std::unique_ptr<BackendFixture> _backend;
    std::unique_ptr<AppServices> _services;
    std::unique_ptr<TervaneApp> _app;
};

namespace {

// Looks through all descendants of root, not just direct children. The text must match exactly and
// the button must be visible, so a hidden one with the same caption is passed over. Returns null
// when nothing matches.
template<typename T>
T *findButton(QWidget *root, const QString &text)
{
    for (T *button : root->findChildren<T *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// Each function has a backend, services and window of its own: one stops its backend, another
// takes the backend's port.
void TestSyncFromHeader::init()
{
    _backend = std::make_unique<BackendFixture>();
    AppLocalizations::install(QLocale("en_US"));
    _services = std::make_unique<AppServices>(_backend->options(), noDongle());
    // Dates the last synchronization 84 days back, before the window exists, so that the connected
    // page finds one due and opens its notice.
    awaitTask(_services->prefs().setString(
        PrefKeys::synchronized, PrefsWrapper::formatSynchronized(QDateTime::currentDateTime().addDays(-84))));
    _app = std::make_unique<TervaneApp>(*_services);
    _app->resize(1100, 760);
    _app->show();
}

void TestSyncFromHeader::cleanup()
{
    // The window goes first, while the services it was built on still exist. shutdown then needs
    // the services alive, and the check covers an init that never got as far as creating them.
    _app.reset();
    if (_services)
        _services->shutdown();
    _services.reset();
    _backend.reset();
}

void TestSyncFromHeader::startFromTheNotice()
{
    Routes::replaceWithConnectedDevices(_app->context());
    auto *header = _app->navigator().top()->findChild<AppHeaderBar *>();
    QVERIFY(header);
    QTRY_VERIFY_WITH_TIMEOUT(header->isNoticeOpen(), 5000); // a synchronization is due
    saveSettledGrab(_app.get(), QDir::current().filePath("connected-notice.png"));
    // Open, it leaves the page's own controls free.
    auto *page = qobject_cast<ConnectedDevicesPage *>(_app->navigator().top());
    auto *notice = _app->findChild<QFrame *>("syncNotice");
    QVERIFY(page && notice);
    // The control's corner is mapped to window coordinates, but geometry() is relative to the
    // notice's parent. The two rectangles compare correctly as long as the notice is a direct
    // child of the window.
    const QRect reset(page->resetControl()->mapTo(_app.get(), QPoint(0, 0)), page->resetControl()->size());
    QVERIFY(page->resetControl()->isVisible());
    QVERIFY(!notice->geometry().intersects(reset));
    auto *start = findButton<ProgressButton>(_app.get(), "START SYNCHRONISATION");
    QVERIFY(start);
    start->click();
}

void TestSyncFromHeader::noticeRunsASynchronization()
{
    startFromTheNotice();
    // A whole synchronization, the database's first open included: under valgrind beside other
    // such runs it takes most of a minute.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DataSynchronizeFinishedPage *>(_app->navigator().top()), 60000);
    QCOMPARE(_app->navigator().depth(), 2); // progress page, finished page
    findButton<ProgressButton>(_app->navigator().top(), "START")->click();
    QTRY_VERIFY(qobject_cast<ConnectedDevicesPage *>(_app->navigator().top()));
    // A depth of 1 means the progress and finished pages have left the stack, rather than lying
    // beneath the connected page.
    QCOMPARE(_app->navigator().depth(), 1);
    // Just synchronized: nothing is due any more.
    auto *header = _app->navigator().top()->findChild<AppHeaderBar *>();
    // A text ending in 1970 would show the epoch instead of a real synchronization. Waiting for
    // another year lets the header take up the stored time before isSyncDue is read.
    QTRY_VERIFY(!header->lastSyncText().endsWith("1970"));
    QVERIFY(!header->isSyncDue());
}

// The dialog is itself the navigator's top entry, so it is found and closed like a page. After OK
// only the connected page may remain, with neither the dialog nor the progress page on the stack.
void TestSyncFromHeader::expectDialogThenBack(const QString &title)
{
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog *>(_app->navigator().top()), 10000);
    auto *dialog = qobject_cast<QDialog *>(_app->navigator().top());
    const QStringList texts = labelTexts(dialog);
    QVERIFY2(texts.contains(title), qPrintable(texts.join(" | ")));
    findButton<ProgressButton>(dialog, "OK")->click();
    QTRY_VERIFY(qobject_cast<ConnectedDevicesPage *>(_app->navigator().top()));
    QCOMPARE(_app->navigator().depth(), 1);
}

void TestSyncFromHeader::backendFailureShowsItsDialog()
{
    awaitTask(_services->prefs().setString(
        PrefKeys::synchronized, PrefsWrapper::formatSynchronized(QDateTime::currentDateTime().addDays(-84))));
    // Set before the click, so that the download started by the notice already meets the fault.
    _backend->backend->setDownloadFault(DemoBackend::DownloadFault::serverError);
    startFromTheNotice();
    expectDialogThenBack("Something went wrong.");
}

void TestSyncFromHeader::stoppedBackendShowsNoConnection()
{
    _backend->backend.reset(); // nothing listens any more
    startFromTheNotice();
    expectDialogThenBack("No internet connection");
}

void TestSyncFromHeader::silentBackendShowsNoConnection()
{
    // Something takes the connections at the backend's address and never answers.
    _backend->backend.reset();
    QTcpServer silent;
    // The fixture outlives its backend and still knows the address the services were given. The
    // backend has to be gone first, or its port would still be taken and listen would fail.
    QVERIFY(silent.listen(QHostAddress::LocalHost, quint16(_backend->url.port())));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] { held.append(silent.nextPendingConnection()); });
    // 300 ms keeps the unanswered request well within the 10 seconds that expectDialogThenBack
    // waits for the dialog.
    _services->api().setTransferTimeoutMs(300);
    startFromTheNotice();
    expectDialogThenBack("No internet connection");
    // At least one connection was accepted, so the request did reach the silent server and was not
    // simply refused as in the stopped case.
    QVERIFY(!held.isEmpty());
}

int main(int argc, char *argv[])
{
    // A main of its own instead of QTEST_MAIN, because the window needs the app's own application
    // class, with the theme applied before any widget is created.
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSyncFromHeader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sync_from_header.moc"
