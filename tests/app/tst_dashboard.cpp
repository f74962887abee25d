#include "interface/partials/device_actions_button.h"
#include "interface/partials/fitted_label.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/message_box.h"
#include "interface/screens/dashboard/device_detail.h"
#include "interface/screens/dashboard/widget_chooser_box.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tile_grid/tile_draggable.h"
#include "interface/widgets/tile_grid/tile_grid_widget.h"
#include "interface/widgets/tiles/basic_actual_data_widget.h"
#include "interface/widgets/tiles/basic_setting_widget.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "interface/widgets/unit_tiles/vmc_widget.h"
#include "l10n/app_localizations.h"
#include "models/group_identifier.h"
#include "service/dashboard_model.h"
#include "service/prefs_wrapper.h"
#include "service/standard_dashboard_service.h"
#include "interface/message_area.h"
#include "support/log_capture.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

// A unit's dashboard, and a pair's, against the simulated units: the tiles it shows, their live
// values, writing a setting, storing every change of the layout, and what is polled.
class TestDashboard : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheStandardTilesWithLiveValues();
    void editingASettingWritesTheUnit();
    void refusedEditStaysOnTheTile_data();
    void refusedEditStaysOnTheTile();
    void signOutAndInAreFollowedAtOnce();
    void layoutChangesAreKept();
    void combinedDashboardKeepsItsOwnLayout();
    void userWithoutAccessIsTold_data();
    void userWithoutAccessIsTold();
    void pollsOnlyTheTilesSettingsWhileOnTop();
    void columnsAndLooks();
    void unitTilesDriveTheUnit_data();
    void unitTilesDriveTheUnit();
    void vmcTileShowsTheUnitsValues();
    void leavingWhilePollingLogsNoSevere_data();
    void leavingWhilePollingLogsNoSevere();

private:
    QStringList shownIdentifiers() const;
    // The first setting tile the user may edit; none when there is none.
    static BasicSettingWidget *firstWritableTile(DeviceDetail *dashboard);
};

namespace {

// The standard tiles of unit 1A2B3C are looked up under this group. It must stay a string that
// GroupIdentifier::fromString accepts, because the result is dereferenced directly.
const QString dwtw350Group = QStringLiteral("t:18:s:41,2");

QString identifierOf(const QString &key)
{
    // Fields count from 0, and without an end the rest of the key is taken, semicolons included:
    // a;b;c;d;e;f gives e;f. A key with fewer than five fields, such as dev;1A2B3C;deviceTile,
    // gives an empty string.
    return key.section(QLatin1Char(';'), 4);
}

// The settings of 2411 read requests among frames sent to the dongle for a unit.
QSet<int> requestedSettings(const QSignalSpy &frames, const QByteArray &unit)
{
    // A set, because polling repeats: a setting asked for ten times counts once, and the order of
    // the requests does not matter to the callers.
    QSet<int> indices;
    for (const QList<QVariant> &frame : frames) {
        const QByteArray data = frame.at(1).toByteArray();
        const qsizetype at = data.indexOf(unit + QByteArray::fromHex("2411"));
        // Address, class, length, then the payload 00 00 00 and the index.
        if (at >= 0 && data.size() > at + 9)
            indices.insert(quint8(data[at + 9]));
    }
    return indices;
}

} // namespace

// Runs once, before the first init, so the catalogue is synchronised ahead of every
// startOnFreshCopy.
void TestDashboard::initTestCase()
{
    synchronizeCatalog();
}

void TestDashboard::init()
{
    startOnFreshCopy();
}

// Qt Test calls init before and cleanup after every test function and every data row. Cleanup also
// runs when a QVERIFY has failed and returned early, so the tests need no teardown of their own
// for the application.
void TestDashboard::cleanup()
{
    stopAndForget();
}

QStringList TestDashboard::shownIdentifiers() const
{
    QStringList identifiers;
    // A placeholder instead of an empty list: a comparison then fails with a readable text, and
    // cannot pass by accident where no tiles are expected.
    if (!_dashboard)
        return {QStringLiteral("no dashboard")};
    for (const auto &tile : _dashboard->widgetTiles())
        identifiers.append(identifierOf(tile->key));
    return identifiers;
}

void TestDashboard::showsTheStandardTilesWithLiveValues()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    QCOMPARE(labelTexts(dashboard).contains("DWTW 350"), true);
    QVERIFY(labelTexts(dashboard).contains("1A2B3C"));
    const QStringList standard = *StandardDashboardService().getDefaultTiles(*GroupIdentifier::fromString(dwtw350Group));
    // Comparing the lists checks the order as well as the content.
    QCOMPARE(shownIdentifiers(), standard);
    // The device tile first, no letters on a single dashboard.
    QCOMPARE(dashboard->grid()->boxes().first()->key(), QStringLiteral("dev;1A2B3C;deviceTile"));
    for (const auto &tile : dashboard->grid()->tiles())
        QVERIFY(!tile->letter);
    // Live values arrive within a few polling periods.
    const QList<BasicActualDataWidget *> values = dashboard->findChildren<BasicActualDataWidget *>();
    // std::all_of is true for an empty list, so without this check the wait below would pass on a
    // dashboard with no value tile at all.
    QVERIFY(!values.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(values.begin(), values.end(),
                                         [](auto *tile) { return tile->valueText() != QLatin1String(" - "); }),
                             15000);
    const QList<BasicSettingWidget *> settings = dashboard->findChildren<BasicSettingWidget *>();
    // A setting tile is recognised as still waiting by an empty text, where a value tile shows a
    // dash between spaces.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(settings.begin(), settings.end(),
                                         [](auto *tile) { return !tile->valueText().isEmpty(); }),
                             15000);
}

BasicSettingWidget *TestDashboard::firstWritableTile(DeviceDetail *dashboard)
{
    for (BasicSettingWidget *each : dashboard->findChildren<BasicSettingWidget *>()) {
        if (each->hasWriteAccess())
            return each;
    }
    return nullptr;
}

void TestDashboard::editingASettingWritesTheUnit()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    BasicSettingWidget *tile = firstWritableTile(dashboard);
    QVERIFY(tile);
    QTRY_VERIFY_WITH_TIMEOUT(!tile->valueText().isEmpty(), 15000);
    const int index = int(*tile->widgetContext().settings().first().index);
    const auto product = tile->widgetContext().product();
    const double before = product->settings().value(index)->value;

    tile->toggleEditing();
    QVERIFY(tile->spinBox()->isVisible());
    if (tile->spinBox()->value() >= tile->spinBox()->maximum())
        tile->spinBox()->stepDown();
    else
        tile->spinBox()->stepUp();
    const double chosen = *tile->pendingValue();
    QVERIFY(chosen != before);
    tile->toggleEditing();
    // Forget the new value here: only the unit's next answer can bring it back.
    passRadioTime(1000);
    product->settings().value(index)->value = before;
    QTRY_COMPARE_WITH_TIMEOUT(product->settings().value(index)->value, chosen, 20000);
}

void TestDashboard::refusedEditStaysOnTheTile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notChanged");

    QTest::newRow("en") << "en_US" << "Not changed to ";
    QTest::newRow("nl") << "nl_NL" << "Niet gewijzigd naar ";
    QTest::newRow("de") << "de_DE" << "Nicht auf ";
}

// A unit that keeps its value: the tile says so under the value, and its box tells a screen
// reader, until the next write of the setting.
void TestDashboard::refusedEditStaysOnTheTile()
{
    QFETCH(QString, language);
    QFETCH(QString, notChanged);

    AppLocalizations::install(QLocale(language));
    const auto backToEnglish = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    BasicSettingWidget *tile = firstWritableTile(dashboard);
    QVERIFY(tile);
    QTRY_VERIFY_WITH_TIMEOUT(!tile->valueText().isEmpty(), 15000);
    const int index = int(*tile->widgetContext().settings().first().index);
    _dongle->setWriteRefused(DeviceAddress(0x1A2B3C), index, true);
    const auto unrefuse = qScopeGuard([this, index] { _dongle->setWriteRefused(DeviceAddress(0x1A2B3C), index, false); });

    tile->toggleEditing();
    if (tile->spinBox()->value() >= tile->spinBox()->maximum())
        tile->spinBox()->stepDown();
    else
        tile->spinBox()->stepUp();
    tile->toggleEditing();
    auto *refusal = tile->findChild<QLabel *>("tileRefusal");
    QVERIFY(refusal);
    QTRY_VERIFY_WITH_TIMEOUT(refusal->isVisible(), 10000);
    QVERIFY2(refusal->text().startsWith(notChanged), qPrintable(refusal->text()));
    TileDraggable *box = nullptr;
    for (TileDraggable *each : dashboard->grid()->boxes()) {
        if (each->content() == tile)
            box = each;
    }
    QVERIFY(box);
    QVERIFY2(box->accessibleName().contains(refusal->text()), qPrintable(box->accessibleName()));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    screenshot(QStringLiteral("dashboard-refused-desktop-%1.png").arg(tag), 1100);
    screenshot(QStringLiteral("dashboard-refused-mobile-%1.png").arg(tag), 390);
}

void TestDashboard::signOutAndInAreFollowedAtOnce()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    const auto writableTiles = [dashboard] {
        int count = 0;
        for (BasicSettingWidget *each : dashboard->findChildren<BasicSettingWidget *>())
            count += each->hasWriteAccess() && each->frame()->editButton() ? 1 : 0;
        return count;
    };
    QVERIFY(writableTiles() > 0);

    // Signed out, no tile offers editing any more, without the dashboard being opened again.
    awaitTask(_services->account().signOut());
    QTRY_COMPARE_WITH_TIMEOUT(writableTiles(), 0, 5000);
    QTRY_VERIFY(dialog()); // what the dashboard no longer shows, and the way to sign in
    qobject_cast<QDialog *>(dialog())->reject();
    QTRY_VERIFY(!dialog());

    // Signed in again, they do.
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));
    QTRY_VERIFY_WITH_TIMEOUT(writableTiles() > 0, 5000);
}

void TestDashboard::layoutChangesAreKept()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    QStringList expected = shownIdentifiers();
    QVERIFY(expected.size() >= 4);

    // Move the fourth tile in front of the first.
    dashboard->moveTiles(dashboard->widgetTiles()[3]->key, dashboard->widgetTiles()[0]->key);
    expected.move(3, 0);
    QCOMPARE(shownIdentifiers(), expected);
    // Close the second tile with its close button; Undo puts it back where it was, once.
    const QStringList beforeClosing = expected;
    const auto closeSecond = [dashboard] {
        QWidget *closable = dashboard->grid()->boxFor(dashboard->widgetTiles()[1]->key)->content();
        QToolButton *close = closable->findChild<QToolButton *>("closeTileButton");
        if (close)
            close->click();
        return close != nullptr;
    };
    QVERIFY(closeSecond());
    expected.removeAt(1);
    QCOMPARE(shownIdentifiers(), expected);
    MessageArea &messages = _app->messageArea();
    QTRY_VERIFY(messages.undoButton()->isVisible());
    QVERIFY2(messages.text().startsWith("Tile \"") && messages.text().endsWith("\" closed."), qPrintable(messages.text()));
    QCOMPARE(messages.undoButton()->accessibleName(), QStringLiteral("Undo"));
    screenshot("dashboard-tile-closed-undo-desktop.png", 1400);
    screenshot("dashboard-tile-closed-undo-mobile.png", 390);
    messages.undoButton()->click();
    QTRY_COMPARE(shownIdentifiers(), beforeClosing);
    QVERIFY(!messages.isVisible());
    QTest::qWait(300);
    QVERIFY(closeSecond());
    QCOMPARE(shownIdentifiers(), expected);
    QTest::qWait(300);

    // Add two tiles through the chooser, the second line before the first.
    dashboard->addButton()->click();
    QTRY_VERIFY(dialog());
    auto *chooser = dialog()->findChild<WidgetChooserBox *>();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isLoaded());
    QVERIFY(!chooser->filtered().isEmpty());
    QVERIFY(!chooser->selectButton()->isEnabled());
    QCOMPARE(unnamedControls(dialog()), QStringList());
    screenshot("widget-chooser-mobile.png", 390);
    // Typing an identifier finds its tile.
    const QString wanted = chooser->filtered().last().identifier;
    QTest::keyClicks(chooser->searchField(), wanted);
    QVERIFY(std::any_of(chooser->filtered().begin(), chooser->filtered().end(),
                        [&wanted](const auto &c) { return c.identifier == wanted; }));
    chooser->searchField()->clear();
    const QString first = chooser->filtered()[1].identifier;
    const QString second = chooser->filtered()[0].identifier;
    chooser->toggle(1);
    chooser->toggle(0);
    QVERIFY(chooser->selectButton()->isEnabled());
    chooser->selectButton()->click();
    expected << first << second;
    QTRY_COMPARE_WITH_TIMEOUT(shownIdentifiers(), expected, 5000);
    QTRY_VERIFY(!dialog());
    QTest::qWait(300);

    // Reopened, and after a restart: the same tiles.
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(reopen({"1A2B3C"}));
    QCOMPARE(shownIdentifiers(), expected);
    stopApplication();
    startApplication();
    // The sign-in as a credential store keeps it; here the token lived in memory only.
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));
    refreshUntilAllInRange();
    QVERIFY(reopen({"1A2B3C"}));
    QCOMPARE(shownIdentifiers(), expected);

    // Revert, once confirmed: the standard tiles again.
    top<DeviceDetail>()->revertLayout();
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->accessibleName(), QStringLiteral("Revert the tile layout?"));
    QVERIFY(labelTexts(dialog()).join(' ').contains("DWTW 350"));
    buttonLabelled(dialog(), "Cancel")->click();
    QTRY_VERIFY(!dialog());
    QCOMPARE(shownIdentifiers(), expected);
    top<DeviceDetail>()->revertLayout();
    QTRY_VERIFY(dialog());
    buttonLabelled(dialog(), "Revert")->click();
    const QStringList standard = *StandardDashboardService().getDefaultTiles(*GroupIdentifier::fromString(dwtw350Group));
    QTRY_COMPARE_WITH_TIMEOUT(shownIdentifiers(), standard, 5000);
}

void TestDashboard::combinedDashboardKeepsItsOwnLayout()
{
    DeviceDetail *dashboard = open({"1A2B3C", "1A0099"});
    QVERIFY(dashboard);
    QVERIFY(dashboard->isCombinedDashboard());
    QVERIFY(labelTexts(dashboard).contains("Combined dashboard"));
    QCOMPARE(dashboard->grid()->boxes()[0]->key(), QStringLiteral("dev;1A2B3C;deviceTile"));
    QCOMPARE(dashboard->grid()->boxes()[1]->key(), QStringLiteral("dev;1A0099;deviceTile"));
    QTRY_VERIFY_WITH_TIMEOUT(dashboard->widgetTiles().size() > 2, 5000);
    for (const auto &tile : dashboard->grid()->tiles()) {
        const bool first = tile->key.startsWith("dev;1A2B3C;");
        QCOMPARE(tile->letter, first ? QStringLiteral("A") : QStringLiteral("B"));
        // The numbers read as alpha, red, green, blue, so the leading FF means fully opaque.
        // Letter and colour both follow the address in the tile's key, and the device tiles are
        // checked along with the others.
        QCOMPARE(tile->letterColor, QColor::fromRgba(first ? 0xFF1B2F7F : 0xFF990066));
    }
    // Without a stored order the first unit's tiles come first.
    const auto ownedTiles = [](const DeviceDetail *shown) {
        // The address is put in front because both units can have a tile with the same identifier.
        // It is field 1 of the key: a;1A0099;c;d;e becomes 1A0099:e.
        QStringList owned;
        for (const auto &tile : shown->widgetTiles())
            owned.append(tile->key.section(';', 1, 1) + ":" + identifierOf(tile->key));
        return owned;
    };
    QStringList keys = ownedTiles(dashboard);
    QVERIFY(keys.first().startsWith("1A2B3C:"));
    QVERIFY(keys.last().startsWith("1A0099:"));
    // The last tile (of B) in front of the first (of A): the order mixes the two units.
    dashboard->moveTiles(dashboard->widgetTiles().last()->key, dashboard->widgetTiles().first()->key);
    // The same move on the expected list: a b c becomes c a b.
    keys.move(keys.size() - 1, 0);
    QCOMPARE(ownedTiles(dashboard), keys);
    QTest::qWait(300);
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(reopen({"1A2B3C", "1A0099"}));
    QCOMPARE(ownedTiles(top<DeviceDetail>()), keys);
    screenshot("dashboard-combined-desktop.png", 1100);
    screenshot("dashboard-combined-mobile.png", 390);

    // Adding asks which unit first; the new tiles come at the end of the shown order.
    _dashboard->addButton()->click();
    QTRY_VERIFY(dialog());
    QVERIFY(labelTexts(dialog()).contains("Choose a device"));
    QPushButton *second = nullptr;
    for (QPushButton *line : dialog()->findChildren<QPushButton *>()) {
        // The line is found by its visible text, the unit's name with its address in brackets.
        if (line->text() == QLatin1String("DWTW 250 (1A0099)"))
            second = line;
    }
    QVERIFY(second);
    second->click();
    WidgetChooserBox *chooser = nullptr;
    // The device question gives way to the chooser on a later turn of the event loop, and dialog()
    // may be null in between. The lookup is therefore repeated inside the wait, and the assignment
    // leaves the found chooser in the pointer for the lines after it.
    QTRY_VERIFY((chooser = dialog() ? dialog()->findChild<WidgetChooserBox *>() : nullptr));
    QTRY_VERIFY(chooser->isLoaded());
    chooser->toggle(0);
    const QString added = chooser->filtered()[0].identifier;
    chooser->selectButton()->click();
    // Expected at the very end, after the tiles of both units, and not next to the other tiles of
    // 1A0099.
    keys.append("1A0099:" + added);
    QTRY_COMPARE_WITH_TIMEOUT(ownedTiles(_dashboard), keys, 5000);
    QTest::qWait(300);
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(reopen({"1A2B3C", "1A0099"}));
    QCOMPARE(ownedTiles(top<DeviceDetail>()), keys);
    // The single dashboard of the first unit kept its own standard tiles.
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    QVERIFY(reopen({"1A2B3C"}));
    // Neither the move nor the added tile of the combined dashboard may show up here: the pair's
    // layout is stored apart from that of its first unit.
    QCOMPARE(shownIdentifiers(),
             *StandardDashboardService().getDefaultTiles(*GroupIdentifier::fromString(dwtw350Group)));
}

void TestDashboard::userWithoutAccessIsTold_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("settingsSentence");
    QTest::addColumn<QString>("valuesSentence");
    QTest::addColumn<QString>("signIn");
    // The message is one text: settingsSentence, the setting names, valuesSentence, the value
    // names and a full stop. That is why valuesSentence begins with the full stop that closes the
    // first list.
    QTest::newRow("en") << "en_US"
                        << "No access"
                        << "Your access level does not show these settings: "
                        << ". Your access level does not show these values: "
                        << "Sign in";
    QTest::newRow("nl") << "nl_NL"
                        << "Geen toegang"
                        << "Je toegangsniveau toont deze instellingen niet: "
                        << ". Je toegangsniveau toont deze waarden niet: "
                        << "Aanmelden";
}

void TestDashboard::userWithoutAccessIsTold()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, settingsSentence);
    QFETCH(QString, valuesSentence);
    QFETCH(QString, signIn);
    AppLocalizations::install(QLocale(locale));
    // Restores English on every way out, including the early return of a failed check; the tests
    // that look for English labels depend on it.
    const auto english = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });
    DeviceDetail *dashboard = open({"1A2B3C"}, QStringLiteral("NONE"));
    QVERIFY(dashboard);
    QTRY_VERIFY(dialog());
    const QStringList texts = labelTexts(dialog());
    QVERIFY2(texts.contains(title), qPrintable(texts.join(" | ")));
    // Searched by its beginning only, because the names that follow are not spelled out in the
    // test data.
    const auto message = std::find_if(texts.begin(), texts.end(),
        [&settingsSentence](const QString &text) { return text.startsWith(settingsSentence); });
    QVERIFY2(message != texts.end(), qPrintable(texts.join(" | ")));
    QVERIFY(message->contains(valuesSentence));
    QVERIFY(message->endsWith("."));
    // The fixed wording with its two full stops takes 97 characters in English and 94 in Dutch, so
    // a text of more than 120 holds at least 24 characters of names.
    QVERIFY(message->size() > 120); // names are listed
    // All of it in view: the box has no scroll bar to hide the end of a line.
    const auto *scroll = dialog()->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    const QString language = locale.left(2);
    screenshot(QStringLiteral("dashboard-no-access-%1.png").arg(language), 1400);
    screenshot(QStringLiteral("dashboard-no-access-mobile-%1.png").arg(language), 390);

    // Signed out: the message offers the sign-in, and the dashboard then shows what the account
    // may see.
    QVERIFY(!_services->account().isSignedIn());
    buttonLabelled(dialog(), signIn)->click();
    signInThroughTheDialog();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog(), 5000);
    QVERIFY(_services->account().isSignedIn());
    // The same dashboard object is checked, without reopening it: signing in must fill the screen
    // that is already shown.
    QTRY_VERIFY_WITH_TIMEOUT(dashboard->widgetTiles().size() > 0, 10000);
}

void TestDashboard::pollsOnlyTheTilesSettingsWhileOnTop()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    const auto product = dashboard->products().first()->productInfo();
    const QList<int> wanted = dashboard->model()->selectedSettingIndices(*product);
    QVERIFY(!wanted.isEmpty());
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    const QByteArray unit = QByteArray::fromHex("1A2B3C");
    // The recorded frames only grow, so this passes once every wanted setting has been requested
    // at least once. A request for a setting outside the list would stay in the set and keep the
    // two from ever becoming equal.
    QTRY_COMPARE_WITH_TIMEOUT(requestedSettings(frames, unit), QSet<int>(wanted.begin(), wanted.end()), 20000);

    // A screen over the dashboard: its settings are no longer read.
    auto *cover = new QWidget;
    _app->navigator().push(cover);
    // Requests that were already under way get 1500 ms of radio time to go out. Only then is the
    // record emptied, so that the next 4000 ms show the covered dashboard alone.
    passRadioTime(1500);
    frames.clear();
    passRadioTime(4000);
    QCOMPARE(requestedSettings(frames, unit), QSet<int>());
    // Uncovered: polled again.
    _app->navigator().pop();
    // The record was still without requests for this unit at the comparison above, so one found
    // now was sent after the cover went away.
    QTRY_VERIFY_WITH_TIMEOUT(!requestedSettings(frames, unit).isEmpty(), 20000);
}

void TestDashboard::columnsAndLooks()
{
    DeviceDetail *dashboard = open({"1A2B3C"});
    QVERIFY(dashboard);
    QCOMPARE(dashboard->validColumnCounts(), (QList<int>{4, 6, 8}));
    QCOMPARE(dashboard->columnCount(), 4);
    dashboard->columnButton()->click();
    QTRY_VERIFY(dashboard->columnMenu()->isVisible());
    const QList<QAction *> items = dashboard->columnMenu()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[2]->text(), QStringLiteral("8 columns"));
    QVERIFY2(darkPixels(dashboard->columnMenu()) > 200, "the menu's items are not drawn legibly");
    dashboard->columnMenu()->grab().save("column-menu-en.png");
    QVERIFY(!items[0]->isChecked());
    items[2]->trigger();
    dashboard->columnMenu()->hide();
    QCOMPARE(dashboard->grid()->columnCount(), 8);
    // Ctrl and the wheel towards the user: fewer, bigger tiles.
    dashboard->applyScale(1.3);
    QCOMPARE(dashboard->columnCount(), 6);
    dashboard->applyScale(1.05);
    QCOMPARE(dashboard->columnCount(), 6);
    QWheelEvent away(QPointF(200, 300), dashboard->mapToGlobal(QPointF(200, 300)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dashboard, &away);
    QCOMPARE(dashboard->columnCount(), 8);
    QWheelEvent towards(QPointF(200, 300), dashboard->mapToGlobal(QPointF(200, 300)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dashboard, &towards);
    QCOMPARE(dashboard->columnCount(), 6);
    const QList<BasicSettingWidget *> settings = dashboard->findChildren<BasicSettingWidget *>();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(settings.begin(), settings.end(),
                                         [](auto *tile) { return !tile->valueText().isEmpty(); }),
                             15000);
    // A tile's name gives its title, its value and its place.
    auto *value = dashboard->findChildren<BasicActualDataWidget *>().first();
    QTRY_VERIFY(value->valueText() != " - ");
    // (The grid lays out on a later turn than the column change.)
    const auto spoken
        = [dashboard] { return dashboard->grid()->boxFor(dashboard->widgetTiles()[0]->key)->accessibleName(); };
    QTRY_VERIFY2(spoken().contains(", row 1, column 2"), qPrintable(spoken()));
    for (TileDraggable *box : dashboard->grid()->boxes()) {
        if (box->content() == value)
            QVERIFY2(box->accessibleName().contains(value->valueText()), qPrintable(box->accessibleName()));
    }
    screenshot("dashboard-desktop.png", 1100);
    // Narrower than a tablet: 8 is not offered, the smallest valid count is used.
    dashboard->selectColumnCount(8);
    _app->resize(700, 760);
    QTRY_COMPARE(dashboard->grid()->columnCount(), 4);
    QCOMPARE(dashboard->validColumnCounts(), (QList<int> {4, 6}));
    _app->resize(390, 800);
    QTRY_COMPARE(dashboard->grid()->columnCount(), 2);
    screenshot("dashboard-mobile.png", 390);
    _app->resize(1100, 760);

    // Every control a user can operate has a name a screen reader can say.
    const QStringList unnamed = unnamedControls(dashboard);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));

    // The same in Dutch.
    AppLocalizations::install(QLocale("nl_NL"));
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    DeviceDetail *dutch = reopen({"1A2B3C"});
    QVERIFY(dutch);
    const QList<BasicActualDataWidget *> dutchValues = dutch->findChildren<BasicActualDataWidget *>();
    QTRY_VERIFY(
        std::all_of(dutchValues.begin(), dutchValues.end(), [](auto *tile) { return tile->valueText() != " - "; }));
    screenshot("dashboard-desktop-nl.png", 1100);
    screenshot("dashboard-mobile-nl.png", 390);
    AppLocalizations::install(QLocale("en_US"));
}

void TestDashboard::unitTilesDriveTheUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("code");
    // Whether the dot moves at once (read from the setting) or with the unit's report.
    QTest::addColumn<bool>("marksAtOnce");

    // A row reads: pressing this button on this unit must leave this code in this setting. Night
    // on 1A2B3C, for instance, leaves 4 in setting 5. The button is given by its English label, so
    // the row only works in that language.
    QTest::newRow("DWTW Night") << "1A2B3C" << "Night" << 5 << 4 << false;
    QTest::newRow("DWTW 1000 ppm") << "1A2B3C" << "1000 ppm" << 29 << 1 << false;
    QTest::newRow("VMB Speed 3") << "2B0042" << "Speed 3" << 82 << 4 << true;
    QTest::newRow("VMD Speed 3") << "310007" << "Speed 3" << 150 << 5 << true;
}

// Pressing a function button writes the unit; the simulated unit changes, and the tile's dot
// follows the unit's answer.
void TestDashboard::unitTilesDriveTheUnit()
{
    QFETCH(QString, unit);
    QFETCH(QString, button);
    QFETCH(int, setting);
    QFETCH(int, code);
    QFETCH(bool, marksAtOnce);

    DeviceDetail *dashboard = open({unit});
    QVERIFY(dashboard);
    auto *tile = dashboard->findChild<UnitControlTile *>();
    QVERIFY(tile);
    const auto product = tile->widgetContext().product();
    QTRY_VERIFY_WITH_TIMEOUT(product->settings().isInitialized({setting}), 15000);
    ControlButton *pressed = nullptr;
    for (ControlButton *each : tile->controls()->buttons()) {
        if (each->text() == button)
            pressed = each;
    }
    QVERIFY(pressed);
    QVERIFY(!pressed->isActive());
    const DeviceAddress address(unit.toLongLong(nullptr, 16));

    pressed->click();
    QCOMPARE(pressed->isActive(), marksAtOnce);
    // Until the unit shows it, the choice is marked as waiting.
    QVERIFY(pressed->isPending());
    if (QTest::currentDataTag() == QLatin1String("DWTW Night"))
        screenshot("dashboard-unit-tile-pending-desktop.png", 1100);
    QTRY_COMPARE_WITH_TIMEOUT(_dongle->settingValue(address, setting), double(code), 10000);
    if (unit == QLatin1String("1A2B3C") && setting == 5)
        QCOMPARE(_dongle->settingValue(address, 4), 0.0);
    // The unit acts on it a moment later and reports it with the next poll.
    QTRY_VERIFY_WITH_TIMEOUT(pressed->isActive(), 20000);
    QTRY_VERIFY(!pressed->isPending());
    if (QTest::currentDataTag() == QLatin1String("DWTW Night"))
        screenshot("dashboard-unit-tile-desktop.png", 1100);
}

void TestDashboard::vmcTileShowsTheUnitsValues()
{
    DeviceDetail *dashboard = open({"1D0001"});
    QVERIFY(dashboard);
    auto *tile = dashboard->findChild<VMCWidget *>();
    QVERIFY(tile);
    const QList<FittedLabel *> values = tile->valueLabels();
    // One pass has to find every label filled; a single one still showing the dash keeps the wait
    // going.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(values.begin(), values.end(),
                                          [](const FittedLabel *label) { return label->text() == " - "; }),
                             15000);
    screenshot("dashboard-vmc-mobile.png", 390);
}

void TestDashboard::leavingWhilePollingLogsNoSevere_data()
{
    QTest::addColumn<bool>("windowClosed");
    QTest::addColumn<bool>("searching"); // on the page of units found, its search running
    QTest::newRow("window closed") << true << false;
    QTest::newRow("asked to end") << false << false;
    QTest::newRow("window closed during a search") << true << true;
}

// Closing the window hides it first, which stops the radio queue while the dashboard's reads
// and live values are still under way; the exit that follows is orderly and says nothing grave.
void TestDashboard::leavingWhilePollingLogsNoSevere()
{
    QFETCH(bool, windowClosed);
    QFETCH(bool, searching);
    DeviceDetail *dashboard = open({"1A2B3C", "1D0001"});
    QVERIFY(dashboard);
    const QList<BasicActualDataWidget *> values = dashboard->findChildren<BasicActualDataWidget *>();
    QVERIFY(!values.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(values.first()->valueText() != QLatin1String(" - "), 15000);
    if (searching) {
        backToConnectedPage();
        top<ConnectedDevicesPage>()->floatingButton()->click();
        QTRY_VERIFY(top<DiscoveredDevicesPage>());
        top<DiscoveredDevicesPage>()->refreshControl()->click();
        QVERIFY(top<DiscoveredDevicesPage>()->isRotating());
    }

    LogCapture capture;
    if (windowClosed)
        _app->close();
    // Long enough for every read and value request of the dashboard to come round again.
    passRadioTime(3000);
    awaitTask(_services->prepareExit());
    passRadioTime(1000);
    const QStringList severe = capture.messages(LogLevels::Severe);
    QVERIFY2(severe.isEmpty(), qPrintable(severe.join(QLatin1Char('\n'))));
}

// A main of its own instead of QTEST_MAIN, because the screens need a TervaneApplication with the
// theme applied, and an application object must exist before any widget. The result of qExec
// becomes the exit code, which is 0 only when no test failed.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestDashboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard.moc"
