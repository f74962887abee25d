/*
 * Checks the card, the tile around it, the dialog rows and the grid arithmetic with units built in
 * memory, without a store or a navigator. The helpers make either a unit in range, wrapped around
 * a shared ProductInfo, or a remembered one from a stored record, and a RecordingDelegate counts
 * the actions that reach it. initTestCase writes the pictures into a temporary assets folder and
 * diverts web links to openLink, and later tests rely on both. Some tests ask a widget that is not
 * shown for its answers, while those about pictures, focus or clicks show it first.
 */
#include "interface/delegates/device_action_delegate.h"
#include "interface/screens/discovery/loading_devices_widget.h"
#include "interface/theme/app_themes.h"
#include "interface/web_link.h"
#include "interface/widgets/device_dialogs.h"
#include "interface/widgets/device_grid_layout.h"
#include "interface/widgets/device_tile.h"
#include "interface/widgets/device_widget.h"
#include "l10n/app_localizations.h"
#include "models/display_connected_device.h"
#include "models/display_product_info.h"
#include "support/settled_grab.h"
#include "utils/app_options.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

// The unit's picture card and its tile: pictures, signal, buttons, dialogs' rows, the busy
// rule, and the grid the tiles are laid out in.
class TestDeviceWidgets : public QObject
{
    Q_OBJECT

public slots:
    // Called by QDesktopServices through its name, so it must be a slot. It stands under the
    // public slots because Qt Test runs the private ones as tests. Links are noted here and no
    // browser starts.
    void openLink(const QUrl &url) { _opened.append(url); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signalPictureByLevel_data();
    void signalPictureByLevel();
    void topIconsFollowTheState();
    void iconsStandOutOnEveryCard_data();
    void iconsStandOutOnEveryCard();
    void pictureStaysClearOfBarsAndButtons_data();
    void pictureStaysClearOfBarsAndButtons();
    void buttonGap_data();
    void buttonGap();
    void buttonsShownBySettings();
    void hardwareRowsOfAProduct_data();
    void hardwareRowsOfAProduct();
    void hardwareRowsOfARememberedUnit();
    void pictureFromTheAssets_data();
    void pictureFromTheAssets();
    void pictureFollowsTheDetermination();
    void twoQuickTapsOpenOnce();
    void identifyThatCannotBeSentIsTold();
    void cardButtonsByKeyboardAndScreenReader();
    void descriptionLinks_data();
    void descriptionLinks();
    void gridKeepsTilesAtMost200Wide_data();
    void gridKeepsTilesAtMost200Wide();
    void loadingTexts();

private:
    QTemporaryDir _dataDir;
    // The assets folder inside _dataDir, set in initTestCase and given to each card as the place
    // to look for pictures.
    QString _pictures;
    // Links caught so far. A test that counts them has to clear the list first, since it is kept
    // between data rows.
    QList<QUrl> _opened;
};

namespace {

// Stands in for the code that acts on a unit and counts the calls. Its identify reports that
// nothing was sent, which lets the tests see how the card tells the user.
struct RecordingDelegate : DeviceActionDelegate
{
    int opens = 0;
    int closes = 0;
    int identifies = 0;
    void deviceOpenAction(std::shared_ptr<DisplayDevice>, QWidget *) override { ++opens; }
    void deviceCloseAction(std::shared_ptr<DisplayDevice>) override { ++closes; }
    QCoro::Task<bool> deviceIdentifyAction(std::shared_ptr<DisplayDevice>) override
    {
        // This is a plain function and not a coroutine, so the count rises during the call itself,
        // before anyone awaits the returned task.
        ++identifies;
        return notSent();
    }
};

// The hardware rows test expects the address as 1A2B3C and 18, 4 and 3 as type, version and list,
// so these values must change together with it.
std::shared_ptr<ProductInfo> product(int rssi, std::optional<QDate> date = std::nullopt)
{
    return std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3, LocalizedString::fromString("Unit"),
                                         rssi, date);
}

// The description is keyed by language code. Left out, it is empty, and the card then has no info
// button.
Device catalogDevice(qint64 id, const QString &image, const QMap<QString, QString> &description = {})
{
    Device device;
    device.id = id;
    device.name = QStringLiteral("Device %1").arg(id);
    device.image = image;
    device.description = LocalizedString(description);
    return device;
}

// The display object shares the product with the caller, so a test can keep its pointer and change
// the unit after the card was built.
std::shared_ptr<DisplayDevice> inRange(std::shared_ptr<ProductInfo> product, DeviceState state = DeviceState::inactive)
{
    return std::make_shared<DisplayProductInfo>(std::move(product), state);
}

// A unit known from its record alone, with no received product and therefore no signal strength.
// The catalog device is optional, as a stored unit may not have been matched to one.
std::shared_ptr<DisplayDevice> remembered(std::optional<Device> device = std::nullopt)
{
    ConnectedDevice record;
    record.identifier = QStringLiteral("1D0001");
    record.name = QStringLiteral("Attic unit");
    record.deviceAddress = DeviceAddress(0x1D0001);
    return std::make_shared<DisplayConnectedDevice>(record, device, DeviceState::inactive);
}

// Keeps the first half of each row, so the order of the rows can be compared apart from their
// values.
QStringList labels(const QList<std::pair<QString, QString>> &rows)
{
    QStringList list;
    for (const auto &row : rows)
        list.append(row.first);
    return list;
}

} // namespace

void TestDeviceWidgets::initTestCase()
{
    AppLocalizations::install(QLocale("en_US"));
    AppOptions options = AppOptions::defaults();
    options.dataDir = _dataDir.path();
    _pictures = options.assetsDir();
    QVERIFY(QDir().mkpath(options.assetsDir()));
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                           "<rect width=\"40\" height=\"30\" fill=\"red\"/></svg>";
    // Two pictures go into the assets folder. The third is put in the data directory, outside that
    // folder, for the row that tries to reach it with "../".
    for (const QString &path : {QDir(options.assetsDir()).filePath("unit.svg"),
                                QDir(options.assetsDir()).filePath("other.svg"), _dataDir.filePath("outside.svg")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(svg);
    }
    // The handlers hold for the whole application and point at this object, which is why
    // cleanupTestCase takes them away again.
    QDesktopServices::setUrlHandler("http", this, "openLink");
    QDesktopServices::setUrlHandler("https", this, "openLink");
}

void TestDeviceWidgets::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void TestDeviceWidgets::signalPictureByLevel_data()
{
    QTest::addColumn<int>("rssi");
    QTest::addColumn<QString>("picture");
    // The rows sit on both sides of each limit: -49 is still strong and -50 is not, -89 is still
    // good and -90 is not.
    QTest::newRow("-40 strong") << -40 << "assets/signal_2.svg";
    QTest::newRow("-49 strong") << -49 << "assets/signal_2.svg";
    QTest::newRow("-50 good") << -50 << "assets/signal_1.svg";
    QTest::newRow("-89 good") << -89 << "assets/signal_1.svg";
    QTest::newRow("-90 weak") << -90 << "assets/signal_0.svg";
}

void TestDeviceWidgets::signalPictureByLevel()
{
    QFETCH(int, rssi);
    QFETCH(QString, picture);
    DeviceWidget widget({inRange(product(rssi)), nullptr, Qt::gray, false, false, _pictures});
    QCOMPARE(widget.signalPicture(), picture);
    // The name alone proves little: the picture must also be among the resources built into the
    // program, or the card would have nothing to draw.
    QVERIFY(QFile::exists(":/" + picture));
}

void TestDeviceWidgets::topIconsFollowTheState()
{
    // A remembered unit has no received signal at all, which gets its own picture and is not shown
    // as the weakest level.
    DeviceWidget out({remembered(), nullptr, Qt::gray, false, false, _pictures});
    QCOMPARE(out.signalPicture(), QStringLiteral("assets/signal_none.svg"));
    QVERIFY(QFile::exists(":/assets/signal_none.svg"));
}

namespace {

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is first turned from its sRGB value into linear light, then
    // weighted, green counting most. The weights add up to 1, so white gives 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21 and two equal colours give 1. Taking the
    // larger value on top makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TestDeviceWidgets::iconsStandOutOnEveryCard_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("active") << int(DeviceState::active);
    QTest::newRow("inactive") << int(DeviceState::inactive);
}

void TestDeviceWidgets::iconsStandOutOnEveryCard()
{
    QFETCH(int, state);
    // The card as the user sees it: its colour drawn over the white tile, read off the screen.
    QWidget tile;
    tile.setStyleSheet("background: white;");
    tile.setAutoFillBackground(true);
    // The tile is the card's parent, so grabbing the tile draws the card over it. The card is
    // declared after the tile and is therefore destroyed first, which keeps the tile from deleting
    // an object on the stack.
    DeviceWidget card({remembered(), nullptr, Themes::tileColorForDeviceState(DeviceState(state)), false, true,
                       _pictures},
                      &tile);
    tile.resize(200, 200);
    card.resize(200, 200);
    // The point lies at the left edge, below the signal bars that end at 40 and away from the
    // button column on the right, so it reads plain background.
    const QColor background = tile.grab().toImage().pixelColor(5, 120);
    const QColor icon = DeviceWidget::iconColorOn(Themes::tileColorForDeviceState(DeviceState(state)));
    // A ratio of 3 is the WCAG minimum for graphical parts. The icon colour is chosen from the
    // state colour itself, while the measured background is that colour as drawn over white.
    QVERIFY2(contrast(icon, background) >= 3.0, qPrintable(QString::number(contrast(icon, background))));
}

void TestDeviceWidgets::pictureStaysClearOfBarsAndButtons_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small tile") << QSize(110, 110);
    QTest::newRow("usual tile") << QSize(160, 160);
    QTest::newRow("wide") << QSize(300, 150);
    QTest::newRow("tall") << QSize(150, 300);
}

void TestDeviceWidgets::pictureStaysClearOfBarsAndButtons()
{
    QFETCH(QSize, size);
    const auto unit = product(-60);
    // The description brings the info button. Together with the close button asked for below, the
    // card then carries all four buttons, the most crowded case.
    unit->setDevices({catalogDevice(1, "unit.svg", {{"en", "<p>Heat recovery</p>"}})});
    DeviceWidget card({inRange(unit), nullptr, Qt::gray, false, true, _pictures});
    card.resize(size);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QRectF picture = DeviceWidget::pictureArea(size);
    QVERIFY(!picture.isEmpty());
    QVERIFY(picture.top() >= 40); // below the signal bars (drawn 5 + 35 high)
    QCOMPARE(card.shownActions().size(), 4);
    for (const DeviceWidget::Action action : card.shownActions()) {
        // An empty rectangle intersects nothing, so without this check a button that was not laid
        // out would pass the next line.
        QVERIFY(!card.actionRect(action).isEmpty());
        QVERIFY2(!picture.intersects(card.actionRect(action)), qPrintable(card.actionName(action)));
    }
}

void TestDeviceWidgets::buttonGap_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("gap");
    // The middle row shows the sum: three buttons plus the hardware button take 4 * 24, and the
    // rest is shared by five gaps, 24 / 5 = 4 in whole numbers. With 300 and two buttons it would
    // be (300 - 72) / 4 = 57, hence the cap. With 60 and three it would fall below zero.
    QTest::newRow("roomy card, capped at 10") << 300 << 2 << 10;
    QTest::newRow("shared out") << 120 << 3 << (120 - 4 * 24) / 5;
    QTest::newRow("too small, never negative") << 60 << 3 << 0;
}

void TestDeviceWidgets::buttonGap()
{
    QFETCH(int, height);
    QFETCH(int, buttons);
    QFETCH(int, gap);
    QCOMPARE(DeviceWidget::buttonGap(height, buttons), gap);
}

void TestDeviceWidgets::buttonsShownBySettings()
{
    const auto unit = product(-60);
    unit->setDevices({catalogDevice(1, "unit.svg", {{"en", "<p>Heat recovery</p>"}})});
    DeviceWidget withClose({inRange(unit), nullptr, Qt::gray, false, true, _pictures});
    withClose.resize(200, 200);
    withClose.show();
    QVERIFY(QTest::qWaitForWindowExposed(&withClose));
    using Action = DeviceWidget::Action;
    // The hardware button is not in this list, as it stands alone at the top. The others are
    // listed from top to bottom.
    QCOMPARE(withClose.bottomActions(), QList<Action>({Action::close, Action::identify, Action::info}));
    // Each names the unit it acts on, for the tooltip and the screen reader alike.
    const QString unitName = withClose.device()->name();
    QVERIFY(!unitName.isEmpty());
    QCOMPARE(withClose.actionName(Action::close), "Remove " + unitName);
    QCOMPARE(withClose.actionName(Action::info), "Description of " + unitName);
    QCOMPARE(withClose.actionName(Action::hardware), "Hardware information of " + unitName);
    // Buttons stand in the right column, the hardware button at the top after one gap.
    QCOMPARE(withClose.actionRect(Action::hardware).x(), 200 - DeviceWidget::buttonColumnWidth);
    QCOMPARE(withClose.actionRect(Action::hardware).y(), DeviceWidget::buttonGap(200, 3));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. The
    // lowest button then ends one gap above the card's lower side.
    QCOMPARE(withClose.actionRect(Action::info).bottom() + 1 + DeviceWidget::buttonGap(200, 3), 200);
    // The tooltip is the button's own name, the card's elsewhere.
    QHelpEvent overClose(QEvent::ToolTip, withClose.actionRect(Action::close).center(),
        withClose.mapToGlobal(withClose.actionRect(Action::close).center()));
    QVERIFY(QApplication::sendEvent(&withClose, &overClose));
    QTRY_COMPARE(QToolTip::text(), "Remove " + unitName);
    // The tooltip is shared by the whole application and would otherwise linger over later tests.
    QToolTip::hideText();

    // No description in any language: no info button.
    DeviceWidget plain({remembered(catalogDevice(2, "unit.svg")), nullptr, Qt::gray, false, false, _pictures});
    QCOMPARE(plain.bottomActions(), QList<Action> {Action::identify});
    // The name comes from the stored record, "Attic unit", and not from the catalog device, which
    // is called "Device 2".
    QCOMPARE(plain.actionName(Action::identify), QStringLiteral("Identify Attic unit"));
    // A button the card does not have gives an empty rectangle and counts as disabled, so callers
    // can ask about any action.
    QVERIFY(plain.actionRect(Action::info).isEmpty());
    QVERIFY(!plain.isActionEnabled(Action::close));
}

void TestDeviceWidgets::hardwareRowsOfAProduct_data()
{
    QTest::addColumn<std::optional<QDate>>("date");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("dateText");
    QTest::newRow("with date") << std::optional<QDate>(QDate(2024, 3, 5))
                               << QStringList{"Address", "Type", "Version", "Date", "List", "Signal strength"} << "2024-03-05";
    QTest::newRow("without date") << std::optional<QDate>()
                                  << QStringList{"Address", "Type", "Version", "List", "Signal strength"} << QString();
}

void TestDeviceWidgets::hardwareRowsOfAProduct()
{
    QFETCH(std::optional<QDate>, date);
    QFETCH(QStringList, labels);
    QFETCH(QString, dateText);
    const auto rows = hardwareInformationRows(*inRange(product(-61, date)));
    // The local variable labels hides the helper of the same name, so the helper is reached
    // through the global scope.
    QCOMPARE(::labels(rows), labels);
    QCOMPARE(rows[0].second, QStringLiteral("1A2B3C"));
    QCOMPARE(rows[1].second, QStringLiteral("18"));
    QCOMPARE(rows[2].second, QStringLiteral("4"));
    QCOMPARE(rows.last().second, QStringLiteral("-61"));
    // Counted from the end because the date row shifts the rest: the list number is at index 4 of
    // six rows with a date, and at index 3 of five without.
    QCOMPARE(rows[rows.size() - 2].second, QStringLiteral("3"));
    if (date)
        QCOMPARE(rows[3].second, dateText);
}

void TestDeviceWidgets::hardwareRowsOfARememberedUnit()
{
    // Values that only a received product carries appear as "-", so the dialog keeps its rows. The
    // name row is there because the record has one.
    const auto rows = hardwareInformationRows(*remembered());
    const QList<std::pair<QString, QString>> expected = {
        {"Address", "1D0001"}, {"Name", "Attic unit"}, {"Type", "-"}, {"Version", "-"}, {"List", "-"}, {"Signal strength", "-"},
    };
    QCOMPARE(rows, expected);
}

void TestDeviceWidgets::pictureFromTheAssets_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("shown");
    QTest::newRow("file present") << "unit.svg" << true;
    QTest::newRow("file missing") << "missing.svg" << false;
    QTest::newRow("outside the assets folder") << "../outside.svg" << false;
}

void TestDeviceWidgets::pictureFromTheAssets()
{
    QFETCH(QString, image);
    QFETCH(bool, shown);
    const auto unit = product(-60);
    unit->setDevices({catalogDevice(1, image)});
    DeviceWidget widget({inRange(unit), nullptr, Qt::gray, false, false, _pictures});
    widget.resize(200, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // A fixed wait, because "no picture" is also true before loading has finished. Polling for it
    // would pass at once and miss a picture that turns up later.
    QTest::qWait(50);
    QCOMPARE(widget.hasPicture(), shown);
    QCOMPARE(widget.pictureName(), shown ? std::optional<QString>(image) : std::nullopt);
}

void TestDeviceWidgets::pictureFollowsTheDetermination()
{
    const auto unit = product(-60);
    unit->setDevices({catalogDevice(1, "unit.svg"), catalogDevice(2, "other.svg")});
    // The card shares the product, so it must notice the determination below by itself: nothing
    // tells the widget to reload.
    DeviceWidget widget({inRange(unit), nullptr, Qt::gray, true, false, _pictures});
    widget.resize(200, 200);
    widget.show();
    // Before determination: the first candidate's picture.
    QTRY_COMPARE(widget.pictureName(), std::optional<QString>("unit.svg"));
    unit->setDeterminedDevice(catalogDevice(2, "other.svg"));
    QTRY_COMPARE(widget.pictureName(), std::optional<QString>("other.svg"));
}

void TestDeviceWidgets::identifyThatCannotBeSentIsTold()
{
    RecordingDelegate delegate;
    DeviceWidget card({remembered(), &delegate, Qt::gray, false, false, _pictures});
    card.resize(200, 200);
    card.show();
    QVERIFY(card.note().isEmpty());
    card.identify();
    // The answer to identify arrives through a task, so the note is waited for. It names the unit,
    // as several cards can be on screen.
    QTRY_COMPARE(card.note(), QStringLiteral("Identify could not be sent to Attic unit"));
    QVERIFY(card.isActionEnabled(DeviceWidget::Action::identify)); // ready for another try
}

void TestDeviceWidgets::twoQuickTapsOpenOnce()
{
    RecordingDelegate delegate;
    DeviceTile tile(inRange(product(-60)), &delegate, true, _pictures);
    // The height follows the grid's proportion: 200 / 0.75 is 266.7, rounded to 267.
    tile.resize(200, 267);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(100, 250));
    // The second click arrives while the tile is still busy with the first and is dropped, so the
    // delegate hears of one opening.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(100, 250));
    QCOMPARE(delegate.opens, 1);
    QVERIFY(tile.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!tile.isBusy(), 3000);
    // Return opens the unit like a tap, and being counted here shows that the tile accepts input
    // again once it is no longer busy.
    QTest::keyClick(&tile, Qt::Key_Return);
    QCOMPARE(delegate.opens, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!tile.isBusy(), 3000); // a wrong tap below would count
    // The close button goes to the delegate as the close action, not as a tap.
    DeviceWidget *card = tile.deviceWidget();
    // The rectangle is in the card's own coordinates, so the click is sent to the card and not to
    // the tile.
    const QPoint close = card->actionRect(DeviceWidget::Action::close).center();
    QTest::mouseClick(card, Qt::LeftButton, {}, close);
    QCOMPARE(delegate.closes, 1);
    QCOMPARE(delegate.opens, 2);
    // Pressed on the button and let go beside it: nothing, like any button.
    QTest::mousePress(card, Qt::LeftButton, {}, close);
    // One column width to the left at the same height is still on the card but off the button, so
    // neither the button nor a tap may react.
    QTest::mouseRelease(card, Qt::LeftButton, {}, close + QPoint(-DeviceWidget::buttonColumnWidth, 0));
    QCOMPARE(delegate.closes, 1);
    QCOMPARE(delegate.opens, 2);
}

void TestDeviceWidgets::cardButtonsByKeyboardAndScreenReader()
{
    using Action = DeviceWidget::Action;
    RecordingDelegate delegate;
    const auto unit = product(-60);
    unit->setDevices({catalogDevice(1, "unit.svg", {{"en", "<p>Heat recovery</p>"}})});
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"));
    auto *card = new DeviceWidget({inRange(unit), &delegate, Qt::gray, false, true, _pictures});
    auto *after = new QPushButton(QStringLiteral("After"));
    auto *column = new QVBoxLayout(&window);
    column->addWidget(before);
    column->addWidget(card);
    column->addWidget(after);
    card->setFixedSize(200, 200);
    window.show();
    window.activateWindow();
    // Keyboard focus is given out only in an active window, so the Tab steps below depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    // Tab stops at each of the card's buttons in the order they stand, then goes on; back the same way.
    const QList<Action> order {Action::hardware, Action::close, Action::identify, Action::info};
    for (const Action action : order) {
        // The first Tab goes to the button before the card and the next three to the card itself,
        // which moves the focus among its own buttons without leaving.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(card->focusedAction(), std::optional<Action>(action));
    }
    QTest::keyClick(card, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    // Once the focus has left, the card must forget its button, or it would go on drawing the
    // focus mark.
    QVERIFY(!card->focusedAction());
    QTest::keyClick(after, Qt::Key_Backtab);
    QCOMPARE(card->focusedAction(), std::optional<Action>(Action::info));
    // Two steps back from info pass identify and reach close, which is index 1 in the order and
    // the child expected to have the focus further down.
    QTest::keyClick(card, Qt::Key_Backtab);
    QTest::keyClick(card, Qt::Key_Backtab);
    QCOMPARE(card->focusedAction(), std::optional<Action>(Action::close));
    saveSettledGrab(&window, QDir::current().filePath("card-button-focus.png"));
    QTest::keyClick(card, Qt::Key_Space);
    QCOMPARE(delegate.closes, 1);
    QCOMPARE(delegate.opens, 0);

    // A screen reader finds each button by its name as a push button it can press.
    QAccessibleInterface *cardInterface = QAccessible::queryAccessibleInterface(card);
    QVERIFY(cardInterface);
    QCOMPARE(cardInterface->childCount(), 4);
    // Parent, child and index must agree with each other, since a screen reader walks the tree in
    // both directions.
    for (int i = 0; i < order.size(); ++i) {
        QAccessibleInterface *button = cardInterface->child(i);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), card->actionName(order[i]));
        QCOMPARE(button->parent(), cardInterface);
        QCOMPARE(cardInterface->indexOfChild(button), i);
    }
    // These are comparisons of pointers, so the card has to hand out the same interface object for
    // a button each time it is asked.
    QCOMPARE(cardInterface->focusChild(), cardInterface->child(1));
    QVERIFY(cardInterface->child(1)->state().focused);
    QVERIFY(!cardInterface->child(2)->state().focused);
    // childAt takes screen coordinates, hence the mapping from the card's own.
    const QPoint identifyAt = card->mapToGlobal(card->actionRect(Action::identify).center());
    QAccessibleInterface *identify = cardInterface->childAt(identifyAt.x(), identifyAt.y());
    QCOMPARE(identify, cardInterface->child(2));
    QVERIFY(identify->actionInterface());
    identify->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(delegate.identifies, 1);
    // The press was counted at once, but the note waits for the task's result. It says "Unit", the
    // product's own name, and not the catalog's "Device 1".
    QTRY_COMPARE(card->note(), QStringLiteral("Identify could not be sent to Unit"));
    // The note, a widget of the card, comes after its buttons.
    QCOMPARE(cardInterface->childCount(), 5);
    QCOMPARE(cardInterface->child(4)->text(QAccessible::Name), card->note());
}

void TestDeviceWidgets::descriptionLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    // A link is opened when it is a valid address with the scheme http or https and a host. The
    // other rows each break one of these conditions.
    QTest::newRow("https") << "https://example.com/manual" << true;
    QTest::newRow("http") << "http://example.com/" << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("not a url") << "http://exa mple.com/%zz" << false;
}

void TestDeviceWidgets::descriptionLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    _opened.clear();
    QCOMPARE(openWebLinkText(link), opened);
    // The list sees only the two schemes diverted in initTestCase, so for the script and file rows
    // the return value is what counts.
    QCOMPARE(_opened.size(), opened ? 1 : 0);
}

void TestDeviceWidgets::gridKeepsTilesAtMost200Wide_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // Columns are 10 apart and a tile may be 200 wide, so two need up to 2 * 200 + 10 = 410. At
    // 201 one tile would be too wide, which gives two of 95.5. At 900 four would be 217.5 each, so
    // there are five of 172.
    QTest::newRow("one tile exactly") << 200 << 1;
    QTest::newRow("just over one") << 201 << 2;
    QTest::newRow("two exactly") << 410 << 2;
    QTest::newRow("desktop") << 900 << 5;
    QTest::newRow("narrow") << 120 << 1;
}

void TestDeviceWidgets::gridKeepsTilesAtMost200Wide()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    const DeviceGridLayout::Geometry geometry = DeviceGridLayout::geometryFor(width);
    QCOMPARE(geometry.columns, columns);
    QVERIFY(geometry.tileWidth <= 200.0);
    // Tiles and gaps together fill the width exactly, for example 5 * 172 + 4 * 10 = 900, leaving
    // no strip at the side.
    QCOMPARE(geometry.tileWidth * columns + 10 * (columns - 1), double(width));
    QCOMPARE(geometry.tileHeight, geometry.tileWidth / 0.75);
}

void TestDeviceWidgets::loadingTexts()
{
    QCOMPARE(LoadingDevicesWidget::text(true), QStringLiteral("Loading devices, please wait"));
    QCOMPARE(LoadingDevicesWidget::text(false), QStringLiteral("Loading device, please wait"));
    // The text is looked up at each call, so a change of language takes effect without building a
    // widget.
    AppLocalizations::install(QLocale("nl_NL"));
    QCOMPARE(LoadingDevicesWidget::text(true), QStringLiteral("Apparaten laden, even wachten"));
    QCOMPARE(LoadingDevicesWidget::text(false), QStringLiteral("Apparaat laden, even wachten"));
    AppLocalizations::install(QLocale("de_DE"));
    QCOMPARE(LoadingDevicesWidget::text(true), QStringLiteral("Geräte laden, bitte warten"));
    QCOMPARE(LoadingDevicesWidget::text(false), QStringLiteral("Gerät laden, bitte warten"));
    // Back to English, the language the other tests compare with.
    AppLocalizations::install(QLocale("en_US"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The theme is applied before any widget is made, so the cards and tiles are built with the
    // program's own look.
    Themes::applyDefaultTheme(app);
    TestDeviceWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_device_widgets.moc"
