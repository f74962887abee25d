#include "interface/message_area.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/partials/device_actions_button.h"
#include "interface/partials/message_box.h"
#include "interface/partials/support_request_status_widget.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tiles/basic_item_tile.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "service/account_service.h"
#include "service/support_request_service.h"
#include "support/settled_grab.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"

#include <QAccessible>
#include <QDialog>
#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

// A support request from a unit's dashboard against the simulated units and the demo backend,
// signed in: the status in the bottom bar, the values that reach the backend, leaving the
// dashboard, and every way the request ends.
class TestSupportRequests : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void streamsTheDashboardUntilTheUserLeaves();
    void endsWhenTheBackendEndsIt_data();
    void endsWhenTheBackendEndsIt();
    void nothingIsSentAfterExit();
    void refusedStartIsShown();

private:
    // Signed in at ADVANCED, the dashboard of the DWTW unit with its values shown.
    DeviceDetail *openSignedIn();
    // Presses the actions menu entry; false when the menu does not offer it.
    bool pressMenuEntry(const QString &label);
    QStringList menuEntries() const;
    void pressBack();
    MessageBox *shownDialog() const;
    SupportRequestStatusWidget *statusWidget() const;
    // The updates the backend kept for the request, oldest first.
    QList<QJsonObject> updatesOf(qint64 id) const;
    bool pushesStopped(qint64 id) const;
    SupportRequestService &support() { return _services->support(); }
};

namespace {

QString valueOf(const QJsonObject &update, const QString &name)
{
    for (const QJsonValue &point : update.value("data").toArray()) {
        if (point.toObject().value("name").toString() == name)
            return point.toObject().value("value").toString();
    }
    return {};
}

} // namespace

void TestSupportRequests::initTestCase()
{
    synchronizeCatalog();
    _backend->backend->setRequireSignIn(true);
}

namespace {
// A quarter of the product's poll and push intervals: the same order of events in less time. The
// close keeps its delay: a request closed by the user is still closing when the page it leaves
// is checked, however slow the machine.
constexpr SupportRequestService::Intervals quick {500, 250, SupportRequestService::closeDelayMs};
// Long enough for pushes to go out if any were still due.
constexpr int somePushes = 3 * quick.dataMs;
} // namespace

void TestSupportRequests::init()
{
    startOnFreshCopy();
    support().setIntervals(quick);
}

void TestSupportRequests::cleanup()
{
    stopAndForget();
    _backend->backend->setSupportFault(DemoBackend::SupportFault::none);
    _backend->backend->setSupportCloseAfterMs(0);
}

DeviceDetail *TestSupportRequests::openSignedIn()
{
    const QList<DemoBackend::Account> &accounts = _backend->backend->accounts();
    const auto advanced = std::find_if(accounts.begin(), accounts.end(),
                                       [](const auto &account) { return account.access == QLatin1String("ADVANCED"); });
    if (advanced == accounts.end())
        return nullptr;
    awaitTask(_services->account().signIn(advanced->email, advanced->password));
    DeviceDetail *dashboard = open({"1A2B3C"});
    if (!dashboard)
        return nullptr;
    const QList<BasicItemTile *> tiles = dashboard->findChildren<BasicItemTile *>();
    const bool shown = QTest::qWaitFor(
        [&tiles] {
            return !tiles.isEmpty() && std::all_of(tiles.begin(), tiles.end(), [](BasicItemTile *tile) {
                return !tile->valueText().isEmpty() && tile->valueText() != QLatin1String(" - ");
            });
        },
        15000);
    return shown ? dashboard : nullptr;
}

QStringList TestSupportRequests::menuEntries() const
{
    QStringList labels;
    for (const DeviceActionsButton::MenuItem &item : _dashboard->actionsButton()->items())
        labels.append(item.label);
    return labels;
}

bool TestSupportRequests::pressMenuEntry(const QString &label)
{
    DeviceActionsButton *actions = _dashboard->actionsButton();
    actions->click();
    if (!QTest::qWaitFor([actions] { return actions->isPanelOpen(); }, 2000))
        return false;
    for (QPushButton *entry : actions->panel()->findChildren<QPushButton *>()) {
        if (entry->text() == label) {
            entry->click();
            return true;
        }
    }
    actions->closePanel();
    return false;
}

void TestSupportRequests::pressBack()
{
    for (QToolButton *button : _dashboard->findChildren<QToolButton *>()) {
        if (button->accessibleName() == QLatin1String("Back")) {
            button->click();
            return;
        }
    }
    QFAIL("the dashboard has no back button");
}

MessageBox *TestSupportRequests::shownDialog() const
{
    auto *dialog = qobject_cast<QDialog *>(_app->navigator().top());
    return dialog ? dialog->findChild<MessageBox *>() : nullptr;
}

SupportRequestStatusWidget *TestSupportRequests::statusWidget() const
{
    QWidget *page = _app->navigator().top();
    if (qobject_cast<QDialog *>(page))
        return nullptr;
    return page ? page->findChild<SupportRequestStatusWidget *>() : nullptr;
}

QList<QJsonObject> TestSupportRequests::updatesOf(qint64 id) const
{
    QList<QJsonObject> updates;
    for (const QJsonValue &entry : std::as_const(_backend->backend->supportLog)) {
        if (entry.toObject().value("id").toInteger() == id)
            updates.append(entry.toObject());
    }
    return updates;
}

// Whether nothing more is sent for the request: a push already on its way when it ended may still
// land (on a loaded machine that can take longer than a push's interval), none after that.
bool TestSupportRequests::pushesStopped(qint64 id) const
{
    QTest::qWait(somePushes);
    const qsizetype landed = updatesOf(id).size();
    QTest::qWait(somePushes);
    return updatesOf(id).size() == landed;
}

void TestSupportRequests::streamsTheDashboardUntilTheUserLeaves()
{
    DeviceDetail *dashboard = openSignedIn();
    QVERIFY(dashboard);
    QVERIFY(statusWidget());
    QVERIFY(!statusWidget()->isVisible());
    QVERIFY(menuEntries().contains("Start support request"));
    dashboard->actionsButton()->click();
    QTRY_VERIFY(dashboard->actionsButton()->isPanelOpen());
    screenshot("support-menu-desktop.png", 1100);
    dashboard->actionsButton()->closePanel();

    // Started from the menu: pending (yellow), then open (green) once an engineer takes it.
    QVERIFY(pressMenuEntry("Start support request"));
    QTRY_COMPARE(support().status(), SupportRequestStatus::pending);
    QVERIFY(statusWidget()->isVisible());
    QCOMPARE(statusWidget()->iconName(), QStringLiteral("refresh"));
    QVERIFY(!menuEntries().contains("Start support request"));
    const qint64 id = *support().requestId();
    screenshot("support-pending-desktop.png", 1100);
    QTRY_COMPARE_WITH_TIMEOUT(support().status(), SupportRequestStatus::open, 8000);
    QCOMPARE(statusWidget()->iconName(), QStringLiteral("check_circle"));
    const QStringList unnamed = unnamedControls(dashboard);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    screenshot("support-open-desktop.png", 1100);
    screenshot("support-open-mobile.png", 390);

    // Update after update, with the shown tiles' terms and their value texts as they change.
    QTRY_VERIFY_WITH_TIMEOUT(updatesOf(id).size() >= 8, 15000);
    const QList<QJsonObject> updates = updatesOf(id);

    QSet<QString> titles;
    for (const BasicItemTile *tile : dashboard->findChildren<BasicItemTile *>())
        titles.insert(tile->frame()->title());
    const QJsonObject latest = updates.last().value("body").toObject().value("updates").toArray().first().toObject();
    QCOMPARE(latest.value("device").toObject().value("deviceId").toInt(),
             dashboard->products().first()->productInfo()->hardwareType());
    QSet<QString> terms;
    QStringList names;
    for (const QJsonValue &point : latest.value("data").toArray()) {
        terms.insert(point.toObject().value("term").toString());
        names.append(point.toObject().value("name").toString());
        QVERIFY(!point.toObject().value("value").toString().isEmpty());
    }
    QCOMPARE(terms, titles);
    const bool changed = std::any_of(names.begin(), names.end(), [&updates](const QString &name) {
        QSet<QString> seen;
        for (const QJsonObject &update : updates)
            seen.insert(valueOf(update.value("body").toObject().value("updates").toArray().first().toObject(), name));
        return seen.size() > 1;
    });
    QVERIFY2(changed, "no value changed between the updates");

    // Another screen over the dashboard: the unit's values are no longer read, so none are sent
    // as if they were new, and the window says so; back on the dashboard they flow again.
    Routes::openRadioMonitor(_app->context());
    QTRY_COMPARE_WITH_TIMEOUT(support().valueFlow(), SupportValueFlow::paused, 5000);
    auto *messages = _app->findChild<MessageArea *>();
    QVERIFY(messages && messages->isVisible());
    QCOMPARE(messages->text(),
             QStringLiteral("Paused: the values are sent again when you return to the unit's dashboard"));
    QVERIFY(pushesStopped(id));
    const qsizetype whenCovered = updatesOf(id).size();
    _app->navigator().pop();
    QTRY_COMPARE(top<DeviceDetail>(), dashboard);
    QTRY_VERIFY_WITH_TIMEOUT(updatesOf(id).size() > whenCovered, 5000);
    QCOMPARE(support().valueFlow(), SupportValueFlow::live);
    QCOMPARE(support().status(), SupportRequestStatus::open);
    QCOMPARE(statusWidget()->accessibleDescription(), QStringLiteral("A support engineer is watching"));

    // Going back asks; Cancel stays.
    pressBack();
    QTRY_VERIFY(shownDialog());
    saveSettledGrab(shownDialog(), QDir::current().filePath("support-back-dialog.png"));
    QCOMPARE(shownDialog()->options().title, QStringLiteral("Support request active"));
    QCOMPARE(shownDialog()->options().text, QStringLiteral("A support request is still active. Do you want to close it?"));
    shownDialog()->findChild<ProgressButton *>("cancelButton")->click();
    QTRY_VERIFY(!shownDialog());
    QCOMPARE(top<DeviceDetail>(), dashboard);
    QCOMPARE(support().status(), SupportRequestStatus::open);

    // Confirm closes the request on the backend and leaves the dashboard.
    pressBack();
    QTRY_VERIFY(shownDialog());
    shownDialog()->findChild<ProgressButton *>("confirmButton")->click();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(_backend->backend->requestPaths.contains(QStringLiteral("/api/support-request/%1/close").arg(id)));
    // Closing; or a poll that came between the close and leaving found it closed already, and
    // leaving the dashboard then made it the initial state.
    const auto ended = [this] {
        return support().status() == SupportRequestStatus::closed
            || support().status() == SupportRequestStatus::initial;
    };
    QVERIFY(support().status() == SupportRequestStatus::closing || ended());
    // The next poll finds it closed; then nothing more is sent.
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 4000);
    QVERIFY(!statusWidget()->isVisible());
    // Said, as an alert a screen reader announces, rather than only gone.
    QVERIFY(messages->isVisible());
    QCOMPARE(messages->text(), QStringLiteral("The support request has ended."));
    QCOMPARE(QAccessible::queryAccessibleInterface(messages)->role(), QAccessible::AlertMessage);
    QVERIFY(pushesStopped(id));

    // With no request running the menu offers a new one and going back leaves at once; leaving
    // then makes the closed request the initial state again.
    QVERIFY(reopen({"1A2B3C"}));
    QVERIFY(menuEntries().contains("Start support request"));
    pressBack();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QCOMPARE(support().status(), SupportRequestStatus::initial);
}

void TestSupportRequests::endsWhenTheBackendEndsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("engineer closes") << "close";
    QTest::newRow("push answered 500") << "500";
    QTest::newRow("push dropped") << "drop";
}

void TestSupportRequests::endsWhenTheBackendEndsIt()
{
    QFETCH(QString, how);
    QVERIFY(openSignedIn());
    if (how == QLatin1String("close"))
        _backend->backend->setSupportCloseAfterMs(3500);
    QVERIFY(pressMenuEntry("Start support request"));
    QTRY_COMPARE(support().status(), SupportRequestStatus::pending);
    const qint64 id = *support().requestId();
    if (how == QLatin1String("500"))
        _backend->backend->setSupportFault(DemoBackend::SupportFault::serverError);
    else if (how == QLatin1String("drop"))
        _backend->backend->setSupportFault(DemoBackend::SupportFault::drop);
    if (how != QLatin1String("close")) {
        // A failing push closes the request from the tool's side.
        QTRY_COMPARE_WITH_TIMEOUT(support().status(), SupportRequestStatus::closing, 5000);
        QCOMPARE(statusWidget()->iconName(), QStringLiteral("circle"));
        QVERIFY(_backend->backend->requestPaths.contains(QStringLiteral("/api/support-request/%1/close").arg(id)));
        _backend->backend->setSupportFault(DemoBackend::SupportFault::none);
    }
    QTRY_COMPARE_WITH_TIMEOUT(support().status(), SupportRequestStatus::closed, 9000);
    // The timers end with it.
    QVERIFY(!support().isPushing());
    QVERIFY(!support().isPolling());
    QVERIFY(!statusWidget()->isVisible());
    // Said, as an alert a screen reader announces, rather than only gone.
    auto *messages = _app->findChild<MessageArea *>();
    QVERIFY(messages && messages->isVisible());
    QCOMPARE(messages->text(), QStringLiteral("The support request has ended."));
    QCOMPARE(QAccessible::queryAccessibleInterface(messages)->role(), QAccessible::AlertMessage);
    QVERIFY(pushesStopped(id));
    // A new request may be started again.
    QVERIFY(menuEntries().contains("Start support request"));
}

void TestSupportRequests::nothingIsSentAfterExit()
{
    // In Dutch this time: the menu, the bar and its dialog.
    AppLocalizations::install(QLocale("nl_NL"));
    const auto english = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });
    QVERIFY(openSignedIn());
    QVERIFY(pressMenuEntry("Meekijken starten"));
    QTRY_COMPARE(support().status(), SupportRequestStatus::pending);
    const qint64 id = *support().requestId();
    QTRY_VERIFY_WITH_TIMEOUT(updatesOf(id).size() >= 2, 5000);
    QCOMPARE(statusWidget()->accessibleName(), QStringLiteral("Meekijken stoppen"));
    screenshot("support-pending-mobile-nl.png", 390);

    // It goes on beneath the connected page, where the bar shows it too.
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(statusWidget()->isVisible());
    screenshot("support-connected-desktop-nl.png", 1100);
    statusWidget()->click();
    QTRY_VERIFY(shownDialog());
    QCOMPARE(shownDialog()->options().title, QStringLiteral("Bevestigen"));
    QCOMPARE(shownDialog()->options().text, QStringLiteral("Weet je zeker dat je Meekijken wilt stoppen?"));
    saveSettledGrab(shownDialog(), QDir::current().filePath("support-confirm-nl.png"));
    shownDialog()->findChild<ProgressButton *>("cancelButton")->click();
    QTRY_VERIFY(!shownDialog());

    stopApplication();
    QVERIFY(pushesStopped(id));
}

void TestSupportRequests::refusedStartIsShown()
{
    // Not signed in: the backend refuses the request and the user is told.
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    QVERIFY(pressMenuEntry("Start support request"));
    QTRY_VERIFY(shownDialog());
    QCOMPARE(shownDialog()->options().text,
             QStringLiteral("The support request could not be started. Check that you are signed in and connected to "
                            "the internet, then try again."));
    QCOMPARE(support().status(), SupportRequestStatus::initial);
    buttonLabelled(shownDialog(), "OK")->click();
    QTRY_VERIFY(!shownDialog());
    QVERIFY(!statusWidget()->isVisible());
    QVERIFY(menuEntries().contains("Start support request"));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSupportRequests test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_support_requests.moc"
