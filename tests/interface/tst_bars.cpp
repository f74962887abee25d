/*
 * Puts the header bar and the navigation bar in real windows and checks what they show for a given
 * width, stored sync date, version check or support request. The slots share one UiFixture, whose
 * stored preferences and navigator outlast a single slot. A slot that depends on the sync date
 * therefore sets or removes it before building its window, and one that changes the language or
 * pushes a page undoes that at its end. Changes that arrive through the event loop are polled for
 * or awaited before they are compared.
 */
#include "interface/partials/app_header_bar.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/support_request_status_widget.h"
#include "interface/tervane_application.h"
#include "l10n/app_localizations.h"
#include "models/product_info.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"
#include "support/scripted_support_backend.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// The header and navigation bars in a window of a chosen width.
class TestBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerSizes_data();
    void headerSizes();
    void nothingRecordedIsNotDue_data();
    void nothingRecordedIsNotDue();
    void dueNoticeOpensOnlyWhereAsked();
    void versionNotice_data();
    void versionNotice();
    void downloadPageOnlyOnTheWeb();
    void supportStatusFollowsTheRequest();

private:
    // Filled by initTestCase() and shared by the slots, so a preference written in one slot is
    // still there for the next.
    std::unique_ptr<UiFixture> _ui;
};

namespace {

// A top-level window with a header bar at its top, already shown when the constructor returns. The
// layout makes the header a child of `window`, so the pointer stays valid as long as this struct
// and must not be deleted.
struct Window
{
    QWidget window;
    AppHeaderBar *header;
    Window(const AppContext &context, int width, bool openSync = true)
    {
        auto *column = new QVBoxLayout(&window);
        header = new AppHeaderBar(context, false, openSync);
        column->addWidget(header);
        // The stretch takes up the rest of the 700 pixels; without it the header could be given
        // more than the height headerSizes() measures.
        column->addStretch(1);
        window.resize(width, 700);
        window.show();
    }
};

} // namespace

// The slots compare English text, so English is the language each of them starts from.
void TestBars::initTestCase()
{
    _ui = std::make_unique<UiFixture>();
    AppLocalizations::install(QLocale("en_US"));
}

void TestBars::headerSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("logo");

    QTest::newRow("390") << 390 << 55 << false;
    QTest::newRow("600") << 600 << 65 << true;
    QTest::newRow("1200") << 1200 << 105 << true;
}

void TestBars::headerSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, logo);

    Window w(_ui->context, width);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The layout settles only after the window is shown, so the height is polled; the logo is read
    // once the height is right.
    QTRY_COMPARE(w.header->height(), height);
    QCOMPARE(w.header->isLogoShown(), logo);
}

void TestBars::nothingRecordedIsNotDue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("never");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "en_US" << "Last sync: never" << "never" << "Synchronize";
    QTest::newRow("nl") << "nl_NL" << "Laatste synchronisatie: nooit" << "nooit" << "Synchroniseren";
}

void TestBars::nothingRecordedIsNotDue()
{
    QFETCH(QString, locale);
    QFETCH(QString, header);
    QFETCH(QString, never);
    QFETCH(QString, title);
    AppLocalizations::install(QLocale(locale));
    // Must come before the window is built, since the header reads the stored date on its own and
    // another slot may have left one.
    awaitTask(_ui->services.prefs().remove(PrefKeys::synchronized));
    Window w(_ui->context, 1200);
    // No event loop runs between here and wait(), so a timed check cannot pass before the spy is
    // waiting for it.
    QSignalSpy checked(w.header, &AppHeaderBar::selfOpeningNoticeChecked);
    // Not the start of the clock while the stored date is read, nor after.
    QCOMPARE(w.header->lastSyncText(), header);
    QVERIFY(checked.wait(AppHeaderBar::selfOpeningNoticeMs + 2000));
    QCOMPARE(w.header->lastSyncText(), header);
    QCOMPARE(w.header->noticeTitle(), title);
    // The window was built with openSync at its default of true, so it is the missing date that
    // keeps the notice closed. Opening it by hand must still work.
    QVERIFY(!w.header->isNoticeOpen());
    w.header->toggleNotice();
    QVERIFY(w.header->isNoticeOpen());
    auto *box = w.window.findChild<MessageBox *>();
    QVERIFY(box);
    QVERIFY2(box->options().text.contains(never), qPrintable(box->options().text));
    // A missing date taken as zero would be shown as a day in 1970, the start of the clock.
    QVERIFY(!box->options().text.contains(QStringLiteral("1970")));
    saveSettledGrab(&w.window, QDir::current().filePath(QStringLiteral("header-never-%1.png").arg(locale)));
    AppLocalizations::install(QLocale("en_US"));
}

void TestBars::dueNoticeOpensOnlyWhereAsked()
{
    // Long enough ago to count as due. It is stored before either window exists, so both headers
    // read the same date and differ only in openSync.
    const QDateTime last = QDateTime::currentDateTime().addDays(-84);
    awaitTask(_ui->services.prefs().setString(PrefKeys::synchronized, PrefsWrapper::formatSynchronized(last)));
    Window asking(_ui->context, 1200, true);
    Window quiet(_ui->context, 1200, false);
    QSignalSpy quietChecked(quiet.header, &AppHeaderBar::selfOpeningNoticeChecked);
    QTRY_VERIFY(asking.header->isSyncDue());
    QCOMPARE(asking.header->noticeTitle(), QStringLiteral("Synchronisation required"));
    // Due, but not open yet: the notice opens by itself only after selfOpeningNoticeMs, hence the
    // longer timeout in the next step.
    QVERIFY(!asking.header->isNoticeOpen());
    QTRY_VERIFY_WITH_TIMEOUT(asking.header->isNoticeOpen(), AppHeaderBar::selfOpeningNoticeMs + 2000);
    // The quiet header's check may already have run while the other window was polled, and wait()
    // sees only signals that come after it is called. That the notice stayed closed means
    // something only once this check has happened.
    QVERIFY(quietChecked.count() > 0 || quietChecked.wait());
    QVERIFY(quiet.header->isSyncDue());
    QVERIFY(!quiet.header->isNoticeOpen());
    saveSettledGrab(&asking.window, QDir::current().filePath("header-notice.png"));
}

void TestBars::versionNotice_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("newer version") << true;
    QTest::newRow("up to date") << false;
}

void TestBars::versionNotice()
{
    QFETCH(bool, available);
    QWidget window;
    // The check is a coroutine that returns the row's value, so the bar learns the answer without
    // any network. The bar is a child of `window`, which deletes it.
    auto *bar = new AppNavigationBar(
        true, [available]() -> QCoro::Task<bool> { co_return available; }, QUrl("https://example.com"), nullptr,
        &window);
    window.resize(1200, 700);
    window.show();
    QTRY_COMPARE(bar->isVersionNoticeShown(), available);
    if (available) {
        bar->toggleVersionPanel();
        QVERIFY(bar->isVersionPanelOpen());
        bar->toggleVersionPanel();
        QVERIFY(!bar->isVersionPanelOpen());
    }
}

void TestBars::downloadPageOnlyOnTheWeb()
{
    // An address that is not a web page is turned down: nothing is opened and the call returns
    // false.
    const AppNavigationBar bar(false, {}, QUrl("file:///etc/passwd"));
    QVERIFY(!bar.openDownloadPage());
}

namespace {

// The message box of the dialog on top of the navigator, if one is shown.
MessageBox *shownDialog(const Navigator &navigator)
{
    // The cast gives null for an ordinary page as well as for an empty navigator, so callers can
    // poll this function both for a dialog to appear and for it to go.
    auto *dialog = qobject_cast<QDialog *>(navigator.top());
    return dialog ? dialog->findChild<MessageBox *>() : nullptr;
}

// Finds the button by its object name. QVERIFY returns from this helper alone when the button is
// missing: the test is marked failed, but the calling slot runs on.
void press(MessageBox *box, const char *button)
{
    auto *found = box->findChild<ProgressButton *>(QString::fromLatin1(button));
    QVERIFY(found);
    found->click();
}

} // namespace

// Takes one support request through its whole life, from waiting to open, closing and closed, with
// a scripted backend as the other side. The steps build on each other: each starts from the state
// the one before left, so they cannot be reordered.
void TestBars::supportStatusFollowsTheRequest()
{
    ScriptedBackend backend;
    auto product = std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3,
                                                 LocalizedString::fromString(QStringLiteral("Unit")), -50, std::nullopt);
    SupportRequestService::Sources sources;
    sources.selectedProduct = [product] { return product; };
    sources.dongleSerial = [] { return QString(); };
    sources.dataPoints = [](std::shared_ptr<ProductInfo>) -> QCoro::Task<QList<SupportSyncDataPoint>> { co_return {}; };
    // Captured by reference in isLive, so flipping it later changes what the service is told. It
    // is declared before the service and therefore outlives it.
    bool read = true;
    sources.isLive = [&read](const ProductInfo &) { return read; };
    SupportRequestService service(backend, std::move(sources));

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    auto *bar = new AppNavigationBar(false, {}, QUrl(), &service);
    column->addWidget(bar);
    _ui->navigator.push(page);
    _ui->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&_ui->window));
    SupportRequestStatusWidget *status = bar->supportStatus();
    QVERIFY(status);
    QVERIFY(!status->isVisible());

    QVERIFY(awaitTask(service.startSupportRequest()));
    QVERIFY(status->isVisible());
    QCOMPARE(status->iconName(), QStringLiteral("refresh"));
    // The colour is compared with its alpha byte; the QColor constructor that takes a QRgb would
    // ignore it.
    QCOMPARE(status->iconColor(), QColor::fromRgba(0xFFFFD600));
    QCOMPARE(status->accessibleName(), QStringLiteral("Stop support request"));

    // Nothing tells the service directly: it has to find out from the backend, so its status is
    // polled for.
    backend.assigned = true;
    QTRY_COMPARE_WITH_TIMEOUT(service.status(), SupportRequestStatus::open, 5000);
    QCOMPARE(status->iconName(), QStringLiteral("check_circle"));
    QCOMPARE(status->iconColor(), QColor::fromRgba(0xFF4CD964));
    QCOMPARE(status->accessibleDescription(), QStringLiteral("A support engineer is watching"));

    // Values that do not reach the engineer, and values not sent, show until they flow again.
    service.setIntervals({SupportRequestService::statusIntervalMs, 200, SupportRequestService::closeDelayMs, 800});
    backend.sendAnswer = ScriptedBackend::Answer::stalled;
    QTRY_COMPARE_WITH_TIMEOUT(status->iconName(), QStringLiteral("block"), 5000);
    QCOMPARE(status->accessibleDescription(),
             QStringLiteral("A support engineer is watching. The values are not reaching the support engineer"));
    QVERIFY(status->toolTip().endsWith(QStringLiteral("The values are not reaching the support engineer")));
    backend.sendAnswer = ScriptedBackend::Answer::ok;
    QTRY_COMPARE_WITH_TIMEOUT(status->iconName(), QStringLiteral("check_circle"), 3000);
    // The backend still answers here, but the product no longer counts as live. That is a pause
    // and not a failure, so it has its own icon and text.
    read = false;
    QTRY_COMPARE_WITH_TIMEOUT(status->iconName(), QStringLiteral("info_outline"), 3000);
    QCOMPARE(status->accessibleDescription(), QStringLiteral("A support engineer is watching. Paused: the values are "
                                                             "sent again when you return to the unit's dashboard"));
    read = true;
    QTRY_COMPARE_WITH_TIMEOUT(status->iconName(), QStringLiteral("check_circle"), 3000);
    QCOMPARE(status->accessibleDescription(), QStringLiteral("A support engineer is watching"));

    // Cancel leaves the request as it is.
    status->click();
    QTRY_VERIFY(shownDialog(_ui->navigator));
    MessageBox *box = shownDialog(_ui->navigator);
    QCOMPARE(box->options().title, QStringLiteral("Confirm"));
    QCOMPARE(box->options().text, QStringLiteral("Are you sure you want to stop the support request?"));
    press(box, "cancelButton");
    QTRY_VERIFY(!shownDialog(_ui->navigator));
    QCOMPARE(backend.closes, 0);
    QCOMPARE(service.status(), SupportRequestStatus::open);

    // Confirm stops it: closing, drawn red, and a press then asks nothing.
    status->click();
    QTRY_VERIFY(shownDialog(_ui->navigator));
    press(shownDialog(_ui->navigator), "confirmButton");
    QTRY_COMPARE(service.status(), SupportRequestStatus::closing);
    QCOMPARE(backend.closes, 1);
    QCOMPARE(status->iconName(), QStringLiteral("circle"));
    QCOMPARE(status->iconColor(), QColor::fromRgba(0xFFFF3B30));
    QTRY_VERIFY(!shownDialog(_ui->navigator));
    status->click();
    // The absence of a dialog cannot be polled for, so one is given 100 ms to appear first.
    QTest::qWait(100);
    QVERIFY(!shownDialog(_ui->navigator));

    // Closing lasts closeDelayMs before the request counts as closed and the status disappears;
    // the 2000 ms are margin.
    QTRY_COMPARE_WITH_TIMEOUT(service.status(), SupportRequestStatus::closed, SupportRequestService::closeDelayMs + 2000);
    QVERIFY(!status->isVisible());
    // Takes the page off the shared navigator again; its bar was given the address of `service`,
    // which ends with this slot.
    _ui->navigator.pop();
}

// A main of its own, because the tests need a TervaneApplication. It must exist before the first
// widget is made.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bars.moc"
