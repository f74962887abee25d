#include "communication/rf_service.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/message_box.h"
#include "interface/partials/multi_select_dialog.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/partials/waiting_dialog.h"
#include "interface/routes.h"
#include "interface/screens/dashboard/device_detail.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/screens/init/dongle_connect_page.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/device_tile.h"
#include "interface/widgets/device_widget.h"
#include "l10n/app_localizations.h"
#include "models/display_connected_device.h"
#include "service/connected_device_service.h"
#include "service/synchronization_service.h"
#include "storage/repositories.h"
#include "storage/store_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/settled_grab.h"
#include "support/sim_app_test.h"
#include "support/sqlite_file.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"
#include "utils/logging.h"
#include "virtual_dongle.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Every new size a widget is given, in turn.
class SizeRecorder : public QObject
{
public:
    explicit SizeRecorder(QWidget *watched) { watched->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent *>(event)->size());
        return false;
    }
};

// A click where the card draws the button, as a user's.
void clickAction(DeviceWidget *card, DeviceWidget::Action action)
{
    QVERIFY(!card->actionRect(action).isEmpty());
    QTest::mouseClick(card, Qt::LeftButton, {}, card->actionRect(action).center());
}

} // namespace

// The discovered and connected devices pages of the application against the simulated units.
class TestDevicePages : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void discoveryListsEveryUnitStrongestFirst();
    void cardsKeepTheirSizeWhenTheListScrolls();
    void confirmingAddsTheTickedUnits();
    void addThatCannotBeStoredIsReported();
    void cardDialogsDescribeTheUnit();
    void connectedUnitsAreNeverDiscovered();
    void twoInRangeOpenTheCombinedDashboardAtOnce();
    void identifyReachesTheUnit();
    void tapDuringARefreshOpensWithoutACheckOfItsOwn();
    void unitWithoutStoredAddressStillOpens();
    void silentUnitCannotBeOpened();
    void threeInRangeAskWhichTwo();
    void restartShowsTheStoredUnits();
    void removedUnitCanComeBack();
    void keysTickCardsEveryTime_data();
    void keysTickCardsEveryTime();
    void resetEmptiesTheList();
    void pagesAndDialogsInDutch();

private:
    DiscoveredDevicesPage *openDiscoveredPageAndRun();
    void confirm(const QStringList &identifiers, const QString &waitingText);
};


void TestDevicePages::initTestCase()
{
    synchronizeCatalog();
}

void TestDevicePages::init()
{
    startOnFreshCopy();
}

void TestDevicePages::cleanup()
{
    AppLocalizations::install(QLocale("en_US")); // also after a failed Dutch walk
    stopAndForget();
}

DiscoveredDevicesPage *TestDevicePages::openDiscoveredPageAndRun()
{
    top<ConnectedDevicesPage>()->floatingButton()->click();
    auto *page = top<DiscoveredDevicesPage>();
    if (!page)
        return nullptr;
    page->refreshControl()->click();
    if (!page->isRotating())
        return nullptr;
    // A second press while the run goes on is refused by the service and changes nothing.
    page->refreshControl()->click();
    QPointer<DiscoveredDevicesPage> guard(page);
    if (!QTest::qWaitFor([guard] { return !guard || !guard->isRotating(); }, 8000))
        return nullptr;
    return guard;
}

void TestDevicePages::discoveryListsEveryUnitStrongestFirst()
{
    auto *page = openDiscoveredPageAndRun();
    QVERIFY(page);
    QCOMPARE(identifiersOf(page->tiles()), QStringList({"1A2B3C", "1A0099", "1D0001", "2B0042", "310007"}));
    QVERIFY(!page->floatingButton()->isVisible()); // nothing ticked yet
    // A list of many units costs what its cards need and no more: no card, nor anything in it,
    // is drawn through the style-sheet machinery, which an application's or a parent's sheet
    // would bring with several kilobytes of caches for every widget.
    for (DeviceTile *card : page->tiles()) {
        QList<QWidget *> parts = card->findChildren<QWidget *>();
        parts.append(card);
        for (const QWidget *part : parts)
            QVERIFY2(!part->style()->inherits("QStyleSheetStyle"), part->metaObject()->className());
    }
    QCOMPARE(unnamedControls(page), QStringList());

    // For assistive technology a tile here is a check box that its toggle action ticks.
    QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(page->tileOf("1A2B3C"));
    QVERIFY(tile);
    QCOMPARE(tile->role(), QAccessible::CheckBox);
    QVERIFY2(tile->text(QAccessible::Name).endsWith(" 1A2B3C"), qPrintable(tile->text(QAccessible::Name)));
    QVERIFY(tile->state().checkable);
    QVERIFY(!tile->state().checked);
    tile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(tile->state().checked);
    QCOMPARE(page->selection().size(), 1);
    // A second tap while the tile is busy with the first is taken as the same.
    QTRY_VERIFY_WITH_TIMEOUT(!page->tileOf("1A2B3C")->isBusy(), DeviceTile::busyMs + 2000);
    tile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(!tile->state().checked);
    QVERIFY(page->selection().isEmpty());
    screenshot("discovered-desktop.png", 1100);
    screenshot("discovered-mobile.png", 390);

    // A further run that hears the same units leaves their cards as they were.
    QList<QPointer<DeviceTile>> cards;
    QList<std::shared_ptr<DisplayDevice>> shown;
    for (DeviceTile *card : page->tiles()) {
        cards.append(card);
        shown.append(card->device());
    }
    page->refreshControl()->click();
    QVERIFY(page->isRotating());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 8000);
    QCOMPARE(page->tiles().size(), cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QCOMPARE(page->tiles().at(i), cards.at(i).data());
        QCOMPARE(page->tiles().at(i)->device(), shown.at(i));
    }
}

void TestDevicePages::cardsKeepTheirSizeWhenTheListScrolls()
{
    auto *page = openDiscoveredPageAndRun();
    QVERIFY(page);
    auto *scroll = page->findChild<QScrollArea *>();
    QVERIFY(scroll);
    const auto sizes = [page] {
        QList<QSize> list;
        for (const DeviceTile *tile : page->tiles())
            list.append(tile->size());
        return list;
    };
    _app->resize(1100, 1400);
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
    const QList<QSize> unscrolled = sizes();
    QVERIFY(!page->tiles().isEmpty());
    SizeRecorder first(page->tiles().first());
    // Low enough that the list scrolls: the bar takes the margin's room, not the cards'.
    _app->resize(1100, 420);
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(sizes(), unscrolled);
    for (const DeviceTile *tile : page->tiles())
        QVERIFY(tile->mapTo(scroll->viewport(), QPoint(tile->width(), 0)).x() <= scroll->viewport()->width());
    // And back: not even for a moment wider while the bar goes (each size drawn is a picture
    // drawn and kept at that size).
    _app->resize(1100, 1400);
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
    QCOMPARE(sizes(), unscrolled);
    QCOMPARE(first.sizes, QList<QSize>()); // never given another size on the way
}

void TestDevicePages::confirm(const QStringList &identifiers, const QString &waitingText)
{
    auto *page = top<DiscoveredDevicesPage>();
    QVERIFY(page);
    for (const QString &identifier : identifiers)
        page->tileOf(identifier)->tap();
    QCOMPARE(page->selection().size(), identifiers.size());
    for (const QString &identifier : identifiers)
        QVERIFY(page->tileOf(identifier)->hasSelectionOverlay());
    QVERIFY(page->floatingButton()->isVisible());
    screenshot(QStringLiteral("discovered-selected-%1.png").arg(identifiers.size()), 1100);
    page->floatingButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(top<WaitingDialog>(), 5000);
    QCOMPARE(top<WaitingDialog>()->text(), waitingText);
    // Neither Escape nor closing ends the wait (asked before the radio can have answered).
    QTest::keyClick(top<WaitingDialog>(), Qt::Key_Escape);
    QVERIFY(top<WaitingDialog>());
    saveSettledGrab(top<WaitingDialog>()->window(), QDir::current().filePath("waiting.png"));
    QTRY_VERIFY_WITH_TIMEOUT(top<ConnectedDevicesPage>(), 40000);
    QCOMPARE(_app->navigator().depth(), 1);
}

void TestDevicePages::confirmingAddsTheTickedUnits()
{
    QVERIFY(openDiscoveredPageAndRun());
    confirm({"1A2B3C", "1D0001"}, "Loading devices, please wait");
    auto *page = top<ConnectedDevicesPage>();
    QTRY_COMPARE(identifiersOf(page->tiles()), QStringList({"1A2B3C", "1D0001"}));
    // The determined catalog devices give the names and pictures.
    QCOMPARE(page->displayList()[0]->name(), QStringLiteral("DWTW 350"));
    QCOMPARE(page->displayList()[1]->name(), QStringLiteral("VMC 200"));
    for (DeviceTile *tile : page->tiles())
        QTRY_VERIFY(tile->deviceWidget()->hasPicture());
    QVERIFY(page->combineControl()->isVisible());
    screenshot("connected-desktop.png", 1100);
    screenshot("connected-mobile.png", 390);
}

void TestDevicePages::addThatCannotBeStoredIsReported()
{
    auto *page = openDiscoveredPageAndRun();
    QVERIFY(page);
    // Another program holds the write lock: reads go on, writes fail.
    auto locker = std::make_unique<SqliteFile>(StoreService::databasePathIn(_dataDir->path()));
    locker->exec("BEGIN IMMEDIATE");
    page->tileOf("1A2B3C")->tap();
    page->tileOf("1D0001")->tap();
    page->floatingButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog *>(_app->navigator().top()), 15000);
    const QStringList texts = labelTexts(_app->navigator().top());
    QVERIFY2(texts.contains("The devices could not be saved: database is locked"), qPrintable(texts.join(" | ")));
    buttonLabelled(_app->navigator().top(), "OK")->click();
    QTRY_COMPARE(top<DiscoveredDevicesPage>(), page);
    // The ticks stay for another try; nothing was stored.
    QCOMPARE(page->selection().size(), 2);
    QVERIFY(page->floatingButton()->isVisible());
    locker.reset();
    QVERIFY(awaitTask(ConnectedDeviceRepository(_services->store()).fetchAll()).isEmpty());
    // Once the lock is gone the same confirmation adds them.
    page->floatingButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(top<ConnectedDevicesPage>(), 40000);
    QTRY_COMPARE(identifiersOf(top<ConnectedDevicesPage>()->tiles()), QStringList({"1A2B3C", "1D0001"}));
}

void TestDevicePages::cardDialogsDescribeTheUnit()
{
    storeConnected({"1A2B3C"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    DeviceWidget *card = page->tileOf("1A2B3C")->deviceWidget();
    clickAction(card, DeviceWidget::Action::hardware);
    QTRY_VERIFY(top<QDialog>());
    QStringList texts = labelTexts(top<QDialog>());
    QCOMPARE(top<QDialog>()->accessibleName(), QStringLiteral("Hardware information"));
    QCOMPARE(unnamedControls(top<QDialog>()), QStringList());
    QCOMPARE(unnamedControls(page), QStringList());
    for (const char *expected : {"Address", "1A2B3C", "Type", "18", "Date", "2024-06-15", "List", "Signal strength", "-45"})
        QVERIFY2(texts.contains(expected), qPrintable(QString(expected) + " not in " + texts.join(" | ")));
    saveSettledGrab(top<QDialog>()->window(), QDir::current().filePath("hardware-information.png"));
    buttonLabelled(top<QDialog>(), "Close")->click();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);

    QCOMPARE(card->bottomActions().last(), DeviceWidget::Action::info);
    QCOMPARE(card->actionName(DeviceWidget::Action::info), QStringLiteral("Description of DWTW 350"));
    clickAction(card, DeviceWidget::Action::info);
    QTRY_VERIFY(top<QDialog>());
    texts = labelTexts(top<QDialog>());
    QVERIFY(texts.contains("DWTW 350"));
    auto *description = top<QDialog>()->findChild<QLabel *>("htmlText");
    QVERIFY(description);
    QVERIFY(description->text().contains("<a href="));
    // Named by its title, and the keyboard starts in it rather than on the page beneath.
    QCOMPARE(top<QDialog>()->accessibleName(), QStringLiteral("DWTW 350"));
    QCOMPARE(unnamedControls(top<QDialog>()), QStringList());
    QTRY_VERIFY(top<QDialog>()->isAncestorOf(QApplication::focusWidget()));
    saveSettledGrab(top<QDialog>()->window(), QDir::current().filePath("device-description.png"));
    buttonLabelled(top<QDialog>(), "Close")->click();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
}

void TestDevicePages::connectedUnitsAreNeverDiscovered()
{
    storeConnected({"1A2B3C", "1D0001"});
    auto *connected = top<ConnectedDevicesPage>();
    QVERIFY(connected);
    auto *page = openDiscoveredPageAndRun();
    QVERIFY(page);
    QCOMPARE(identifiersOf(page->tiles()), QStringList({"1A0099", "2B0042", "310007"}));
    QSignalSpy runs(connected, &DeviceListPage::rotatingChanged);
    _app->navigator().pop();
    QTRY_COMPARE(top<ConnectedDevicesPage>(), connected);
    // Back on the connected page: the list is rebuilt and an availability check runs (at the
    // test's radio pace it may end within milliseconds, when both units answer).
    QTRY_VERIFY(!runs.isEmpty());
    QCOMPARE(runs.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!connected->isRotating(), 3000);
}

void TestDevicePages::twoInRangeOpenTheCombinedDashboardAtOnce()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    page->combineControl()->click();
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceDetail>(), 5000);
    QPointer<DeviceDetail> dashboard = top<DeviceDetail>();
    QVERIFY(dashboard->isCombinedDashboard());
    QCOMPARE(dashboard->products().size(), 2);
    QVERIFY(labelTexts(dashboard).contains("Combined dashboard"));
    QVERIFY(labelTexts(dashboard).contains("1A2B3C / 1D0001"));
    backToConnectedPage();
    // Opened units count as connected from now on: their tiles turn green.
    QTRY_VERIFY(page->displayList()[0]->state() == DeviceState::active);
    QTRY_VERIFY(page->displayList()[1]->state() == DeviceState::active);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
}

void TestDevicePages::identifyReachesTheUnit()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    DeviceWidget *card = page->tileOf("1D0001")->deviceWidget();
    QVERIFY(card->actionName(DeviceWidget::Action::identify).startsWith("Identify "));
    clickAction(card, DeviceWidget::Action::identify);
    QVERIFY(!card->isActionEnabled(DeviceWidget::Action::identify)); // busy while the write waits its turn
    // A write of class 03F0 to the unit.
    const QByteArray classAndAddress = QByteArray::fromHex("1D0001") + QByteArray::fromHex("03F0");
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(frames.begin(), frames.end(),
                                         [&classAndAddress](const QList<QVariant> &frame) {
                                             return frame.at(1).toByteArray().contains(classAndAddress);
                                         }),
                             3000);
    // The card tells which unit was asked.
    card = page->tileOf("1D0001")->deviceWidget();
    QTRY_COMPARE(card->note(), "Identify sent to " + card->device()->name());
    QVERIFY(card->isActionEnabled(DeviceWidget::Action::identify));
    screenshot("identify-note.png", 1100);
}

void TestDevicePages::tapDuringARefreshOpensWithoutACheckOfItsOwn()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    page->refreshControl()->click();
    QTRY_VERIFY(page->isRotating());
    page->tileOf("1A2B3C")->tap();
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceDetail>(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
    // Only the refresh control's check asked the unit whether it is there.
    const QByteArray availabilityRequest = QByteArray::fromHex("1A2B3C10E0");
    const auto asked = std::count_if(frames.begin(), frames.end(), [&availabilityRequest](const QList<QVariant> &frame) {
        return frame.at(1).toByteArray().contains(availabilityRequest);
    });
    QCOMPARE(asked, 1);
    // Without a sign-in the dashboard also tells which tiles may not be shown.
    backToConnectedPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
}

void TestDevicePages::unitWithoutStoredAddressStillOpens()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    ConnectedDeviceRepository repository(_services->store());
    std::optional<ConnectedDevice> record = awaitTask(_services->connectedDevices().device("1D0001"));
    QVERIFY(record);
    record->deviceAddress.reset();
    awaitTask(repository.insertOrUpdate(*record));
    // The unit's product is in the radio's list: its check goes to no address, and it opens.
    top<ConnectedDevicesPage>()->tileOf("1D0001")->tap();
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceDetail>(), 3000);
    QCOMPARE(top<DeviceDetail>()->products().constFirst()->identifier(), QStringLiteral("1D0001"));
    backToConnectedPage();
    QTRY_VERIFY_WITH_TIMEOUT(!top<ConnectedDevicesPage>()->isRotating(), 3000);
    // Opening stored the time of connection meanwhile.
    QTRY_VERIFY(awaitTask(_services->connectedDevices().device("1D0001"))->lastConnectedAt);
}

void TestDevicePages::silentUnitCannotBeOpened()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    RfService &rf = _services->rf();
    _dongle->setUnitSilent(DeviceAddress(0x1D0001), true);
    // Ten seconds pass without the unit being heard.
    rf.setClock([] { return QDateTime::currentDateTime().addSecs(11); });
    page->refreshControl()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<DisplayConnectedDevice *>(page->displayList()[1].get()), 5000);
    QVERIFY(dynamic_cast<DisplayProductInfo *>(page->displayList()[0].get()));
    QVERIFY(!page->combineControl()->isVisible());
    QCOMPARE(page->tileOf("1D0001")->deviceWidget()->signalPicture(), QStringLiteral("assets/signal_none.svg"));

    page->tileOf("1D0001")->tap();
    QTRY_VERIFY_WITH_TIMEOUT(top<QDialog>(), 5000);
    QVERIFY(labelTexts(top<QDialog>()).contains("Device not available"));
    screenshot("missing-device-mobile.png", 390);
    buttonLabelled(top<QDialog>(), "OK")->click();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    // Uncovered again: the page runs a check of its own; the next refresh waits for its end.
    QTRY_VERIFY(page->isRotating());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);

    rf.setClock([] { return QDateTime::currentDateTime(); });
    _dongle->setUnitSilent(DeviceAddress(0x1D0001), false);
    page->refreshControl()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<DisplayProductInfo *>(page->displayList()[1].get()), 5000);
}

void TestDevicePages::threeInRangeAskWhichTwo()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    QVERIFY(openDiscoveredPageAndRun());
    confirm({"2B0042"}, "Loading device, please wait");
    auto *page = top<ConnectedDevicesPage>();
    QTRY_COMPARE(identifiersOf(page->tiles()), QStringList({"1A2B3C", "1D0001", "2B0042"}));
    QCOMPARE(page->displayList()[2]->name(), QStringLiteral("VMB 450"));
    page->refreshControl()->click();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(page->displayList().begin(), page->displayList().end(),
                                         [](const auto &item) {
                                             return dynamic_cast<DisplayProductInfo *>(item.get()) != nullptr;
                                         }),
                             5000);
    QTRY_VERIFY(!page->isRotating());

    page->combineControl()->click();
    QTRY_VERIFY(top<QDialog>());
    auto *dialog = top<QDialog>();
    QVERIFY(labelTexts(dialog).contains("Add dashboard"));
    QVERIFY(labelTexts(dialog).contains("Which devices do you want to add?"));
    auto *dropdown = dialog->findChild<MultiSelectDropdown *>();
    QVERIFY(dropdown);
    QCOMPARE(dropdown->shownText(), QStringLiteral("Select devices"));
    screenshot("combine-dialog-mobile.png", 390);
    // START with nothing chosen: the red message, and the dialog stays.
    buttonLabelled(dialog, "START")->click();
    QTRY_VERIFY(_app->messageArea().isVisible());
    QVERIFY(_app->messageArea().isError());
    QCOMPARE(_app->messageArea().text(), QStringLiteral("Please select at least 2 items"));
    QCOMPARE(top<QDialog>(), dialog);

    // The choice list allows exactly two; with two chosen START opens their dashboard.
    dropdown->open();
    QTRY_VERIFY(qobject_cast<MultiSelectDialog *>(top<QDialog>()));
    auto *choice = qobject_cast<MultiSelectDialog *>(top<QDialog>());
    QCOMPARE(choice->row(0)->text(), QStringLiteral("(1A2B3C) DWTW 350"));
    choice->row(0)->click();
    choice->row(2)->click();
    QVERIFY(!choice->row(1)->isEnabled());
    choice->confirm();
    QTRY_COMPARE(top<QDialog>(), dialog);
    buttonLabelled(dialog, "START")->click();
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceDetail>(), 5000);
    QStringList shown;
    for (const auto &product : top<DeviceDetail>()->products())
        shown.append(product->identifier());
    QCOMPARE(shown, QStringList({"1A2B3C", "2B0042"}));
    backToConnectedPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
}

void TestDevicePages::restartShowsTheStoredUnits()
{
    QVERIFY(openDiscoveredPageAndRun());
    confirm({"1A2B3C", "1D0001"}, "Loading devices, please wait");
    QTRY_COMPARE(identifiersOf(top<ConnectedDevicesPage>()->tiles()), QStringList({"1A2B3C", "1D0001"}));

    // The tool ends and starts again on the same data directory, with the dongle plugged in anew.
    stopApplication();
    startApplication();
    auto *page = top<ConnectedDevicesPage>();
    // Before the radio has heard anything: the remembered units with their catalog names.
    QTRY_COMPARE(identifiersOf(page->tiles()), QStringList({"1A2B3C", "1D0001"}));
    const QStringList names{"DWTW 350", "VMC 200"};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(dynamic_cast<DisplayConnectedDevice *>(page->displayList()[i].get()));
        QCOMPARE(page->displayList()[i]->name(), names[i]);
        QTRY_VERIFY(page->tiles()[i]->deviceWidget()->hasPicture());
    }
    // The refresh control's availability check finds them in range again.
    refreshUntilAllInRange();
}

void TestDevicePages::keysTickCardsEveryTime_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// By keyboard, quickly one after the other, while the list may still change: each press
// ticks or unticks its card, and the cards show ticked exactly what is selected.
void TestDevicePages::keysTickCardsEveryTime()
{
    QFETCH(int, key);
    auto *page = openDiscoveredPageAndRun();
    QVERIFY(page);
    const auto ticked = [page] {
        QStringList shown;
        for (DeviceTile *tile : page->tiles()) {
            if (tile->hasSelectionOverlay())
                shown.append(tile->device()->identifier());
        }
        shown.sort();
        return shown;
    };
    const auto selected = [page] {
        QStringList identifiers;
        for (const auto &product : page->selection())
            identifiers.append(product->identifier());
        identifiers.sort();
        return identifiers;
    };
    const auto press = [page, key](const QString &identifier) {
        DeviceTile *tile = page->tileOf(identifier);
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key(key));
        settleWidgets();
    };
    press("1A2B3C");
    QCOMPARE(selected(), QStringList({"1A2B3C"}));
    press("1A2B3C"); // at once again: unticked
    QCOMPARE(selected(), QStringList());
    press("1A2B3C");
    press("1D0001");
    QCOMPARE(selected(), QStringList({"1A2B3C", "1D0001"}));
    QTRY_COMPARE(ticked(), selected());
    press("1A2B3C");
    QCOMPARE(selected(), QStringList({"1D0001"}));
    QTRY_COMPARE(ticked(), selected());
    // A run that lists the units anew keeps what the cards show.
    page->refreshControl()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 8000);
    QTRY_COMPARE(ticked(), selected());
}

void TestDevicePages::removedUnitCanComeBack()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    page->deviceCloseAction(page->displayList().constFirst());
    QTRY_COMPARE(identifiersOf(page->tiles()), QStringList({"1D0001"}));
    MessageArea &messages = _app->messageArea();
    QTRY_VERIFY(messages.undoButton()->isVisible());
    QCOMPARE(messages.text(), QStringLiteral("DWTW 350 1A2B3C removed from the list."));
    screenshot("connected-removed-undo-desktop.png", 1400);
    screenshot("connected-removed-undo-mobile.png", 390);
    messages.undoButton()->click();
    // Back as it was, in its place.
    QTRY_COMPARE(identifiersOf(page->tiles()), QStringList({"1A2B3C", "1D0001"}));
    QCOMPARE(awaitTask(_services->connectedDevices().fetchAll()).size(), 2);
    // Another message ends the offer.
    page->deviceCloseAction(page->displayList().constFirst());
    QTRY_VERIFY(messages.undoButton()->isVisible());
    messages.showMessage(QStringLiteral("Something else"));
    QVERIFY(!messages.undoButton()->isVisible());
}

void TestDevicePages::resetEmptiesTheList()
{
    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    auto *page = top<ConnectedDevicesPage>();
    // Asked first, saying how many; Cancel keeps them all.
    page->resetControl()->click();
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->accessibleName(), QStringLiteral("Remove all connected units?"));
    QVERIFY2(labelTexts(dialog()).join(' ').contains("All 2 units"), qPrintable(labelTexts(dialog()).join(" | ")));
    buttonLabelled(dialog(), "Cancel")->click();
    QTRY_VERIFY(!dialog());
    passRadioTime(500);
    QCOMPARE(page->tiles().size(), 2);
    page->resetControl()->click();
    QTRY_VERIFY(dialog());
    buttonLabelled(dialog(), "Remove all")->click();
    QTRY_VERIFY(page->tiles().isEmpty());
    QVERIFY(!page->combineControl()->isVisible());
    // The units are still heard: the discovered page offers all of them again.
    auto *discovered = openDiscoveredPageAndRun();
    QVERIFY(discovered);
    QCOMPARE(discovered->tiles().size(), SimulatedUnit::defaultUnits().size());
    discovered->tileOf("310007")->tap();
    discovered->resetControl()->click();
    QTRY_VERIFY(discovered->selection().isEmpty());
    QTRY_VERIFY(!discovered->tileOf("310007")->hasSelectionOverlay());
    QVERIFY(discovered->isRotating()); // reset starts a run
    QTRY_VERIFY_WITH_TIMEOUT(!discovered->isRotating(), 8000);
    // Units can be added anew; this one is matched to its catalog device on the way.
    confirm({"1A0099"}, "Loading device, please wait");
    QTRY_COMPARE(identifiersOf(top<ConnectedDevicesPage>()->tiles()), QStringList({"1A0099"}));
    QCOMPARE(top<ConnectedDevicesPage>()->displayList()[0]->name(), QStringLiteral("DWTW 250"));
}

// The same pages and dialogs at Dutch settings: their texts and names, at both widths.
void TestDevicePages::pagesAndDialogsInDutch()
{
    AppLocalizations::install(QLocale("nl_NL"));
    Routes::replaceWithConnectedDevices(_app->context());
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    auto *page = top<ConnectedDevicesPage>();
    QTRY_VERIFY(page->emptyText().startsWith("Nog geen apparaten."));
    QVERIFY(labelTexts(page).contains("Verbonden producten"));
    screenshot("connected-empty-mobile-nl.png", 390);

    storeConnected({"1A2B3C", "1D0001"});
    refreshUntilAllInRange();
    page = top<ConnectedDevicesPage>();
    QCOMPARE(unnamedControls(page), QStringList());
    QCOMPARE(page->floatingButton()->accessibleName(), QStringLiteral("Apparaten toevoegen"));
    screenshot("connected-desktop-nl.png", 1100);
    screenshot("connected-mobile-nl.png", 390);

    // The question before all units go, and the offer after one went.
    page->resetControl()->click();
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->accessibleName(), QStringLiteral("Alle verbonden apparaten verwijderen?"));
    QCOMPARE(unnamedControls(dialog()), QStringList());
    screenshot("connected-remove-all-desktop-nl.png", 1100);
    screenshot("connected-remove-all-mobile-nl.png", 390);
    buttonLabelled(dialog(), QStringLiteral("Annuleren"))->click();
    QTRY_VERIFY(!dialog());
    page->deviceCloseAction(page->tileOf("1D0001")->device());
    QTRY_VERIFY(_app->messageArea().undoButton()->isVisible());
    QCOMPARE(_app->messageArea().undoButton()->text(), QStringLiteral("Ongedaan maken"));
    QVERIFY(_app->messageArea().text().endsWith(" uit de lijst verwijderd."));
    screenshot("connected-removed-undo-desktop-nl.png", 1100);
    screenshot("connected-removed-undo-mobile-nl.png", 390);
    _app->messageArea().undoButton()->click();
    QTRY_COMPARE(identifiersOf(page->tiles()).size(), 2);

    // The card's dialogs at mobile width.
    _app->resize(390, 800);
    DeviceWidget *card = page->tileOf("1A2B3C")->deviceWidget();
    clickAction(card, DeviceWidget::Action::hardware);
    QTRY_VERIFY(top<QDialog>());
    QCOMPARE(top<QDialog>()->accessibleName(), QStringLiteral("Hardware-informatie"));
    QVERIFY(labelTexts(top<QDialog>()).contains("Signaalsterkte"));
    // Every control named; pictured, then closed with its button.
    const auto checkAndClose = [this, page](const QString &picture) {
        QCOMPARE(unnamedControls(top<QDialog>()), QStringList());
        saveSettledGrab(top<QDialog>()->window(), QDir::current().filePath(picture));
        buttonLabelled(top<QDialog>(), "Sluiten")->click();
        QTRY_VERIFY(top<ConnectedDevicesPage>());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isRotating(), 3000);
    };
    checkAndClose("hardware-information-mobile-nl.png");
    if (QTest::currentTestFailed())
        return;
    clickAction(card, DeviceWidget::Action::info);
    QTRY_VERIFY(top<QDialog>());
    checkAndClose("device-description-mobile-nl.png");
    if (QTest::currentTestFailed())
        return;

    // The discovered page searches by itself and lists the units not yet added.
    page->floatingButton()->click();
    auto *discovered = top<DiscoveredDevicesPage>();
    QVERIFY(discovered);
    QVERIFY(labelTexts(discovered).contains("Gevonden apparaten"));
    QTRY_COMPARE_WITH_TIMEOUT(identifiersOf(discovered->tiles()), QStringList({"1A0099", "2B0042", "310007"}), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!discovered->isRotating(), 8000);
    discovered->tileOf("1A0099")->tap();
    QCOMPARE(unnamedControls(discovered), QStringList());
    QCOMPARE(discovered->floatingButton()->accessibleName(), QStringLiteral("Geselecteerde apparaten toevoegen"));
    screenshot("discovered-desktop-nl.png", 1100);
    screenshot("discovered-mobile-nl.png", 390);
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestDevicePages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_device_pages.moc"
