/*
 * Checks the radio monitor from its packet model up to the page on top of it. Packet log lines are
 * parsed into raw bytes, wrapped in a RadioPacketRecord and given to the model with add(), which
 * holds them back until flush() or the batch period makes them rows. The model and filter tests
 * build a model of their own; the page tests use the one in the fixture's services, which the page
 * reads as well. Expected texts and row counts all come from the few sample lines below.
 */
#include "communication/capture/packet_log_line.h"
#include "communication/serial/abstract_serial_port.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/screens/monitor/radio_monitor_page.h"
#include "interface/screens/monitor/radio_packet_filter.h"
#include "interface/tervane_app.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "models/settings.h"
#include "service/monitor/radio_monitor_model.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The radio monitor: the ring of the newest packets, its texts and filters, and the page that
// shows them, pauses, follows the newest row and saves a capture.
class TestRadioMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ringKeepsTheNewest_data();
    void ringKeepsTheNewest();
    void rowsArriveInBatchesAndWaitWhilePaused();
    void rowTexts_data();
    void rowTexts();
    void rowKeepsEveryByte_data();
    void rowKeepsEveryByte();
    void filterByAddressAndClass_data();
    void filterByAddressAndClass();
    void pageFollowsTheNewestRowUnlessScrolledUp();
    void savedCaptureReadsBackAsShown();
    void pageControlsAreNamed();
    void navigationBarAndShortcutOpenTheMonitor();
    void screenshots_data();
    void screenshots();

private:
    static RadioPacketRecord received(qint64 timeUs, const QByteArray &bytes, int rssi = -45)
    {
        return {timeUs, RadioPacketRecord::Direction::received, rssi, bytes, false};
    }
    static QByteArray bytesOf(const QString &line)
    {
        Ramses2RFPacket packet = PacketLogLine::parse(line)->packet;
        return packet.getPacket();
    }
    // The ring test uses the time as a serial number, so this list shows both which rows remain
    // and their order.
    static QStringList timesOf(const RadioMonitorModel &model)
    {
        QStringList times;
        for (int row = 0; row < model.rowCount(); ++row)
            times.append(QString::number(model.record(row).timeUs));
        return times;
    }
    std::unique_ptr<UiFixture> _ui;
};

namespace {
// The row texts are read from this payload, bytes counted from zero: tag 0x0031 in bytes 1-2,
// index 0x2E = 46 in byte 3, value 0xB4 = 180 ending at byte 8, minimum 0, maximum 0x0708 = 1800
// ending at byte 16 and step 0x1E = 30 at byte 20. Changing a byte here means changing the
// expected texts too.
const QString answer = QStringLiteral("2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 023 "
                                      "0000312E10000000B400000000000007080000001EA62C");
const QString request
    = QStringLiteral("2024-05-01T10:00:00.100000 000 RQ --- 18:000730 32:155617 --:------ 2411 004 0000002E");
// Only the third address is filled in, so an address filter has to look beyond the first two to
// find this packet.
const QString announce
    = QStringLiteral("2024-05-01T10:00:00.200000 060  I --- --:------ --:------ 37:171871 10E0 001 00");
// The tool writes 210 to setting 46 (tag 0x0031, two bytes whole, so the value sits in bytes 7-8).
const QString writeLine = QStringLiteral("2024-05-01T10:00:00.300000 000  W --- 18:000730 32:155617 --:------ 2411 022 "
                                     "0000310000000000D2") + QString(26, QLatin1Char('0'));
// A display asks for a setting by its tag.
const QString tagRequest
    = QStringLiteral("2024-05-01T10:00:00.400000 000 RQ --- 18:000730 32:155617 --:------ 2411 003 000031");
// The tool's discovery broadcast, and a unit's identification.
const QString discovery = QStringLiteral("2024-05-01T10:00:00.500000 000  I --- 18:000730 63:262143 --:------ 10E0 019 "
                                         "000001FFFFFFFF65FFFFFFFFFFFFFFFFFFFF00");
// Byte 4 is 0x1D = 29, the hardware type, and byte 6 the list version 5. The letters near the end,
// 44 56 42 43, are ASCII for DVBC and stop at the zero byte.
const QString identification = QStringLiteral("2024-05-01T10:00:00.600000 045 RP --- 32:155617 18:000730 --:------ "
                                              "10E0 023 000001C81D0A0500000000000000FFFFFFFF4456424300");
} // namespace

void TestRadioMonitor::init()
{
    // Runs before each test and each data row, so the old window and services are gone before a
    // new fixture is made. The last one goes with the test object, which QTEST_MAIN destroys
    // before the application.
    _ui.reset();
}

void TestRadioMonitor::ringKeepsTheNewest_data()
{
    QTest::addColumn<QList<int>>("batches");
    QTest::newRow("one batch, fewer than the ring") << QList<int> {3};
    QTest::newRow("one batch, more than the ring") << QList<int> {12};
    QTest::newRow("filling up in steps") << QList<int> {2, 2, 2};
    // The totals run 4, 7, 12, 13, 17 and 19, so the ring of five has to wrap at different places.
    QTest::newRow("wrapping several times") << QList<int> {4, 3, 5, 1, 4, 2};
}

void TestRadioMonitor::ringKeepsTheNewest()
{
    QFETCH(QList<int>, batches);
    RadioMonitorModel model(5);
    const QByteArray bytes = bytesOf(answer);
    qint64 next = 0;
    for (const int batch : batches) {
        for (int i = 0; i < batch; ++i)
            model.add(received(next++, bytes));
        model.flush();
        QStringList expected;
        // Times count up from 0, so the newest five are next - 5 to next - 1: after batches of 4
        // and 3, next is 7 and times 2 to 6 remain. With fewer than five in all, max() keeps the
        // start at 0.
        for (qint64 t = std::max<qint64>(0, next - 5); t < next; ++t)
            expected.append(QString::number(t));
        QCOMPARE(timesOf(model), expected);
    }
}

void TestRadioMonitor::rowsArriveInBatchesAndWaitWhilePaused()
{
    RadioMonitorModel model;
    int insertions = 0;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&insertions] { ++insertions; });
    for (int i = 0; i < 10; ++i)
        model.add(received(i, bytesOf(answer)));
    // Adding alone shows nothing. The rows appear once the event loop lets the batch run, and all
    // ten come as one insertion, so a view is told once.
    QCOMPARE(model.rowCount(), 0);
    QTRY_COMPARE(model.rowCount(), 10);
    QCOMPARE(insertions, 1);

    model.setPaused(true);
    model.add(received(10, bytesOf(answer)));
    // Two batch periods are time enough for a batch to have come due, so the unchanged count shows
    // that the pause held it back.
    QTest::qWait(RadioMonitorModel::batchMs * 2);
    QCOMPARE(model.rowCount(), 10);
    model.setPaused(false);
    // Checked with no event loop in between: resuming has to bring in the waiting packet at once.
    QCOMPARE(model.rowCount(), 11);

    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestRadioMonitor::rowTexts_data()
{
    QTest::addColumn<RadioPacketRecord>("record");
    QTest::addColumn<QStringList>("texts"); // direction, RSSI, verb, addresses, class, length, summary
    QTest::addColumn<bool>("knownUnit"); // the tool has read 32:155617's setting 46

    QTest::newRow("setting answer") << received(0, bytesOf(answer))
                                    << QStringList {"received", "-45", "RP", "32:155617 37:171871 --:------",
                                           "2411 setting", "23", "index 46: 180 of 0 to 1800, step 30, days"} << false;
    RadioPacketRecord repeat = received(0, bytesOf(answer));
    repeat.duplicate = true;
    QTest::newRow("repeat") << repeat
                            << QStringList {"received (repeat)", "-45", "RP", "32:155617 37:171871 --:------",
                                   "2411 setting", "23", "index 46: 180 of 0 to 1800, step 30, days"} << false;
    // The stored strength of 0 shows as an empty text for a packet sent. The request itself
    // carries index 46 in its last byte, so no known unit is needed to name it.
    QTest::newRow("request sent") << RadioPacketRecord {0, RadioPacketRecord::Direction::sent, 0, bytesOf(request),
        false} << QStringList {"sent", "", "RQ", "18:000730 32:155617 --:------", "2411 setting", "4", "read index 46"} << false;
    QTest::newRow("announcement") << received(0, bytesOf(announce),
        -60) << QStringList {"received", "-60", "I", "--:------ --:------ 37:171871", "10E0 identification", "1", ""} << false;
    QByteArray damaged = bytesOf(answer);
    // Altering just the last byte leaves addresses, class and length readable, but the verb is
    // blanked and the summary falls back to the hex of the whole packet.
    damaged[damaged.size() - 1] = char(damaged.back() + 1);
    QTest::newRow("damaged") << received(0, damaged)
                             << QStringList {"received", "-45", "", "32:155617 37:171871 --:------", "2411 setting",
                                    "23", "damaged: " + QString::fromLatin1(damaged.toHex().toUpper())} << false;
    const auto sent = [](const QString &line) {
        return RadioPacketRecord {0, RadioPacketRecord::Direction::sent, 0, bytesOf(line), false};
    };
    const QString to = QStringLiteral("18:000730 32:155617 --:------");
    QTest::newRow("write to a known unit") << sent(writeLine)
        << QStringList {"sent", "", "W", to, "2411 setting", "22", "write index 46: 210 days"} << true;
    // The same packet as above, without the lookup: a write carries the tag but no index or unit
    // of measure, so only the tag can be named.
    QTest::newRow("write to another unit") << sent(writeLine)
        << QStringList {"sent", "", "W", to, "2411 setting", "22", "write tag 0x0031"} << false;
    // The payload ends at the tag, so index 46 has to come from the setting read earlier, which
    // holds the same tag 0x0031.
    QTest::newRow("request by tag") << sent(tagRequest)
        << QStringList {"sent", "", "RQ", to, "2411 setting", "3", "read tag 0x0031 (index 46)"} << true;
    QTest::newRow("discovery broadcast") << sent(discovery)
        << QStringList {"sent", "", "I", "18:000730 63:262143 --:------", "10E0 identification", "19", "discovery"}
        << false;
    QTest::newRow("identification answer") << received(0, bytesOf(identification))
        << QStringList {"received", "-45", "RP", "32:155617 18:000730 --:------", "10E0 identification", "23",
                        "hardware type 29, list version 5, \"DVBC\""} << false;
}

void TestRadioMonitor::rowTexts()
{
    QFETCH(RadioPacketRecord, record);
    QFETCH(QStringList, texts);
    QFETCH(bool, knownUnit);
    RadioMonitorModel model;
    Settings known;
    // Filled for each row, but offered to the model only when the row asks for it. The lookup
    // returns a pointer to this local, so it has to live while cells are read.
    known.update2411(PacketLogLine::parse(answer)->packet.data);
    if (knownUnit) {
        model.setSettingsLookup([&known](DeviceAddress address) {
            // 0x825FE1 is 32:155617 as one number: 32 * 262144 + 155617 = 8544225. Other addresses
            // get null, so nothing is known of them.
            return address == DeviceAddress(0x825FE1) ? &known : nullptr;
        });
    }
    model.add(record);
    model.flush();
    QCOMPARE(model.rowCount(), 1);
    // The order has to match the texts in the data rows. The payload column is left out here;
    // rowKeepsEveryByte reads it.
    const QList<int> columns {RadioMonitorModel::direction, RadioMonitorModel::rssi, RadioMonitorModel::verb,
        RadioMonitorModel::addresses, RadioMonitorModel::messageClass, RadioMonitorModel::length,
        RadioMonitorModel::summary};
    QStringList shown;
    for (const int column : columns) {
        const QModelIndex cell = model.index(0, column);
        shown.append(cell.data().toString());
        // A screen reader hears the text, or "none" for an empty cell.
        QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), shown.last().isEmpty() ? "none" : shown.last());
    }
    QCOMPARE(shown, texts);
}

void TestRadioMonitor::rowKeepsEveryByte_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("short packet") << answer;
    // Longer than nearly every packet: kept outside the row.
    QTest::newRow("long packet") << QStringLiteral("2024-05-01T10:00:00.700000 045 RP --- 32:155617 18:000730 "
                                                   "--:------ 3FFF 080 ")
            + QString::fromLatin1(QByteArray(80, '\x5A').toHex().toUpper());
}

void TestRadioMonitor::rowKeepsEveryByte()
{
    QFETCH(QString, line);
    const QByteArray bytes = bytesOf(line);
    const QByteArray payload = PacketLogLine::parse(line)->packet.data;
    RadioMonitorModel model;
    model.add(received(PacketLogLine::parse(line)->timeUs, bytes));
    model.flush();
    QCOMPARE(model.record(0).bytes, bytes);
    QCOMPARE(model.index(0, RadioMonitorModel::length).data().toString(), QString::number(payload.size()));
    QCOMPARE(model.index(0, RadioMonitorModel::payload).data().toString(),
             QString::fromLatin1(payload.toHex().toUpper()));
    // Writes the stored row back as a log line, so time, direction, strength and bytes must all
    // have survived. Both lines carry 045 because received() defaults to -45; a line with another
    // strength would not come back equal.
    QCOMPARE(PacketLogLine::format(model.entry(0), model.record(0).bytes), line);
}

void TestRadioMonitor::filterByAddressAndClass_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("messageClass");
    QTest::addColumn<int>("rows");
    // The three packets are an answer and a request of class 2411 and an announcement of class
    // 10E0. Address 32:155617 is in the first two, 37:171871 in the first and the last.
    QTest::newRow("no filter") << ""
                               << "" << 3;
    QTest::newRow("address as written") << "32:155617"
                                        << "" << 2;
    QTest::newRow("part of an address") << "37:17"
                                        << "" << 2;
    QTest::newRow("address in hex, any case") << "825fe1"
                                              << "" << 2;
    QTest::newRow("class") << ""
                           << "2411" << 2;
    QTest::newRow("class prefix") << ""
                                  << "10" << 1;
    // The two filters have to hold together: each alone fits two rows, but only the answer fits
    // both.
    QTest::newRow("both") << "37:171871"
                          << "2411" << 1;
    QTest::newRow("nothing matches") << "01:000001"
                                     << "" << 0;
}

void TestRadioMonitor::filterByAddressAndClass()
{
    QFETCH(QString, address);
    QFETCH(QString, messageClass);
    QFETCH(int, rows);
    RadioMonitorModel model;
    for (const QString &line : {answer, request, announce})
        model.add(received(0, bytesOf(line)));
    model.flush();
    RadioPacketFilter filter;
    filter.setSourceModel(&model);
    filter.setAddressText(address);
    filter.setClassText(messageClass);
    QCOMPARE(filter.rowCount(), rows);
}

void TestRadioMonitor::pageFollowsTheNewestRowUnlessScrolledUp()
{
    _ui = std::make_unique<UiFixture>();
    RadioMonitorModel &model = _ui->services.radioMonitor();
    auto *page = new RadioMonitorPage(_ui->context);
    _ui->navigator.push(page);
    _ui->window.show();
    QScrollBar *scroll = page->table()->verticalScrollBar();
    const auto addRows = [&model](int count) {
        for (int i = 0; i < count; ++i)
            model.add(received(i, bytesOf(answer)));
        model.flush();
        QCoreApplication::processEvents();
    };
    addRows(200);
    QTRY_VERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), scroll->maximum());
    addRows(50);
    // Each batch raises the maximum, so a value that is equal to it again means the view has
    // scrolled along to the newest row.
    QTRY_COMPARE(scroll->value(), scroll->maximum());
    // Scrolled up to read: new rows do not pull the view away.
    scroll->setValue(10);
    addRows(50);
    // There is no change to poll for, so a fixed wait gives any late scrolling the chance to show.
    QTest::qWait(50);
    QCOMPARE(scroll->value(), 10);
    // Back at the end, it follows again.
    scroll->setValue(scroll->maximum());
    addRows(50);
    QTRY_COMPARE(scroll->value(), scroll->maximum());
}

void TestRadioMonitor::savedCaptureReadsBackAsShown()
{
    _ui = std::make_unique<UiFixture>();
    RadioMonitorModel &model = _ui->services.radioMonitor();
    QByteArray damaged = bytesOf(answer);
    damaged[damaged.size() - 1] = char(damaged.back() + 1);
    // One of each kind: a good answer, a sent request, an announcement of another class and a
    // damaged packet.
    const QList<RadioPacketRecord> records {received(PacketLogLine::parse(answer)->timeUs, bytesOf(answer)),
        {PacketLogLine::parse(request)->timeUs, RadioPacketRecord::Direction::sent, 0, bytesOf(request), false},
        received(PacketLogLine::parse(announce)->timeUs, bytesOf(announce), -60), received(0, damaged)};
    for (const RadioPacketRecord &record : records)
        model.add(record);
    auto *page = new RadioMonitorPage(_ui->context);
    _ui->navigator.push(page);
    // The records were added without a flush, yet the page has to hold all four by the time it has
    // been pushed.
    QCOMPARE(page->table()->model()->rowCount(), 4);

    // Only the shown rows: here those of one class.
    page->classFilter()->setText("2411");
    const QString path = _ui->dataDir.filePath("monitor.log");
    QString error;
    QVERIFY2(page->saveTo(path, &error), qPrintable(error));
    // Class 2411 leaves out the announcement but keeps the damaged packet, whose class can still
    // be read: three of four.
    QVERIFY2(page->statusText().contains("Saved 3 packets"), qPrintable(page->statusText()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], answer);
    QCOMPARE(lines[1], request); // a packet sent has no signal strength: 000
    // The damaged packet goes into the file as a comment holding its bytes in hex, so it is not
    // lost and does not pass for a good one.
    QVERIFY2(PacketLogLine::isComment(lines[2]), qPrintable(lines[2]));
    QVERIFY(lines[2].contains(QString::fromLatin1(damaged.toHex().toUpper())));

    QVERIFY(!page->saveTo(_ui->dataDir.filePath("missing/folder/x.log"), &error));
    QVERIFY(!error.isEmpty());
}

void TestRadioMonitor::pageControlsAreNamed()
{
    _ui = std::make_unique<UiFixture>();
    auto *page = new RadioMonitorPage(_ui->context);
    _ui->navigator.push(page);
    _ui->window.show();
    QCOMPARE(unnamedControls(page), QStringList());
    QCOMPARE(page->table()->accessibleName(), QStringLiteral("Radio packets"));
    QCOMPARE(page->addressFilter()->accessibleName(), QStringLiteral("Address filter"));
    QCOMPARE(page->classFilter()->accessibleName(), QStringLiteral("Class filter"));
    // Pause and resume name what pressing them does.
    QCOMPARE(page->pauseButton()->accessibleName(), QStringLiteral("Pause"));
    page->pauseButton()->click();
    QCOMPARE(page->pauseButton()->accessibleName(), QStringLiteral("Resume"));
    QVERIFY(_ui->services.radioMonitor().isPaused());
    page->pauseButton()->click();
    QVERIFY(!_ui->services.radioMonitor().isPaused());
    // Every control is reached with Tab.
    for (QWidget *control : std::initializer_list<QWidget *> {page->addressFilter(), page->classFilter(),
             page->pauseButton(), page->clearButton(), page->saveButton(), page->table()})
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->accessibleName()));
}

void TestRadioMonitor::navigationBarAndShortcutOpenTheMonitor()
{
    _ui = std::make_unique<UiFixture>();
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    AppNavigationBar *bar = AppNavigationBar::create(_ui->context, false, page);
    column->addWidget(bar);
    _ui->navigator.push(page);
    _ui->window.show();
    QVERIFY(bar->monitorButton());
    QCOMPARE(bar->monitorButton()->accessibleName(), QStringLiteral("Radio monitor"));
    bar->monitorButton()->click();
    QTRY_VERIFY(qobject_cast<RadioMonitorPage *>(_ui->navigator.top()));
    // Asked again while it is open, it stays one page.
    bar->monitorButton()->click();
    // The plain page with the bar plus one monitor; a second push would make it 3.
    QCOMPARE(_ui->stack->count(), 2);

    // In the tool's window, Ctrl+M opens it from any screen.
    TervaneApp window(_ui->services);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // This window has a navigator of its own and shares only the services, so the monitor opened
    // above must not show here. Without this check the one after the key press would prove
    // nothing.
    QVERIFY(!qobject_cast<RadioMonitorPage *>(window.navigator().top()));
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(qobject_cast<RadioMonitorPage *>(window.navigator().top()));
}

void TestRadioMonitor::screenshots_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("width");
    QTest::newRow("desktop-en") << "en_US" << 1100;
    QTest::newRow("mobile-nl") << "nl_NL" << 390;
    QTest::newRow("desktop-nl") << "nl_NL" << 1100;
    QTest::newRow("mobile-en") << "en_US" << 390;
}

void TestRadioMonitor::screenshots()
{
    QFETCH(QString, locale);
    QFETCH(int, width);
    // Set before the fixture and the page exist, so that their texts are created in the row's
    // language.
    AppLocalizations::install(QLocale(locale));
    Themes::applyDefaultTheme(*qApp);
    _ui = std::make_unique<UiFixture>();
    RadioMonitorModel &model = _ui->services.radioMonitor();
    for (int i = 0; i < 8; ++i) {
        for (const QString &line : {request, answer, announce}) {
            // Each round is moved on by one second, i * 1000000 microseconds, which gives 24 rows
            // in eight rounds.
            RadioPacketRecord record = received(PacketLogLine::parse(line)->timeUs + i * 1000000, bytesOf(line));
            if (line == request)
                record = {record.timeUs, RadioPacketRecord::Direction::sent, 0, record.bytes, false};
            model.add(record);
        }
    }
    auto *page = new RadioMonitorPage(_ui->context);
    _ui->navigator.push(page);
    _ui->window.resize(width, width > 450 ? 760 : 800);
    _ui->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&_ui->window));
    // The data tag makes the name, for example radio-monitor-mobile-nl.png, so the rows do not
    // overwrite each other's picture.
    saveSettledGrab(&_ui->window, QStringLiteral("radio-monitor-%1.png").arg(QTest::currentDataTag()));
    // Nothing of the page is cut off at the side.
    QVERIFY(page->saveButton()->geometry().right() < page->width());
    AppLocalizations::install(QLocale("en_US"));
}

QTEST_MAIN(TestRadioMonitor)
#include "tst_radio_monitor.moc"
