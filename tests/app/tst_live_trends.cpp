#include "interface/message_area.h"
#include "interface/screens/overview/device_actual_data_overview.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/trend_view.h"
#include "service/trends/actual_data_recorder.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

// The chart of ticked live values and the CSV recording of every refresh, against a simulated unit.
class TestLiveTrends : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordingKeepsEveryRefreshWithTheChart();
    void unwritableRecordingIsReported();
    void chartInDutch();

private:
    // Ticks the first `count` rows of the list for the chart.
    static QList<int> tick(DeviceActualDataOverview *list, int count);

    QTemporaryDir _files;
};

namespace {

// The CSV rows of a recording, split plainly: the tool's own titles and numbers hold no comma.
QList<QStringList> csvRows(const QByteArray &content)
{
    QList<QStringList> rows;
    for (const QByteArray &line : content.split('\n')) {
        if (!line.trimmed().isEmpty())
            rows.append(QString::fromUtf8(line).remove(QLatin1Char('\r')).split(QLatin1Char(',')));
    }
    return rows;
}

} // namespace

void TestLiveTrends::initTestCase()
{
    QVERIFY(_files.isValid());
    synchronizeCatalog();
}

void TestLiveTrends::init()
{
    startOnFreshCopy();
}

void TestLiveTrends::cleanup()
{
    AppLocalizations::install(QLocale("en_US"));
    stopAndForget();
}

QList<int> TestLiveTrends::tick(DeviceActualDataOverview *list, int count)
{
    ActualDataTableModel *model = list->tableModel();
    QList<int> indices;
    for (int row = 0; row < model->rowCount() && indices.size() < count; ++row) {
        if (model->setData(model->index(row, ActualDataTableModel::tickColumn), Qt::Checked, Qt::CheckStateRole))
            indices.append(int(*model->items()[row].index));
    }
    return indices;
}

void TestLiveTrends::recordingKeepsEveryRefreshWithTheChart()
{
    DeviceActualDataOverview *list = openActualDataList("1A2B3C");
    QVERIFY(list);
    list->chooseInterval(1000);
    QVERIFY(!list->chart()); // no chart library loaded before a tick
    const QList<int> ticked = tick(list, 2);
    QCOMPARE(ticked.size(), 2);
    QVERIFY(list->chart());
    QVERIFY(list->chart()->widget()->isVisible());
    const auto info = list->product()->productInfo();
    const QList<ActualData> items = list->tableModel()->items();
    QCOMPARE(list->chart()->title(ticked[0]), ActualDataTableModel::titleOf(items[0]));

    const QString path = _files.filePath("recording.csv");
    QSignalSpy refreshes(&info->dataLog(), &DataLog::changed);
    QVERIFY(list->startRecording(path));
    QCOMPARE(list->recordButton()->text(), QStringLiteral("Stop recording"));
    // A handful of refreshes: the recording must hold each of them, however many came (the
    // pace of the refreshes is the polling's own test).
    QTRY_VERIFY_WITH_TIMEOUT(refreshes.size() >= 8, 30000);
    list->stopRecording();
    const int refreshed = int(refreshes.size());
    QCOMPARE(list->recordButton()->text(), QStringLiteral("Record"));
    QTRY_VERIFY(labelTexts(_app.get()).join(" ").contains(QStringLiteral("Recorded %1 refreshes").arg(refreshed)));

    // One row per refresh after the header: the time, then every item of the list.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.startsWith("\xEF\xBB\xBF")); // UTF-8, as spreadsheets read it
    const QList<QStringList> rows = csvRows(content.mid(3));
    QCOMPARE(rows.size(), refreshed + 1);
    QStringList header {"Time"};
    for (const ActualData &item : items)
        header.append(ActualDataTableModel::titleOf(item));
    QCOMPARE(rows[0], header);
    QDateTime previous;
    QSet<QString> seen;
    for (qsizetype row = 1; row < rows.size(); ++row) {
        QCOMPARE(rows[row].size(), header.size());
        const QDateTime at = QDateTime::fromString(rows[row][0], "yyyy-MM-dd HH:mm:ss.zzz");
        QVERIFY2(at.isValid() && (!previous.isValid() || at > previous), qPrintable(rows[row][0]));
        previous = at;
        seen.insert(rows[row].mid(1).join(","));
    }
    QVERIFY2(seen.size() > refreshed / 2, "the unit's values hardly changed in the recording");

    // The chart holds a point per refresh of each ticked value, the newest at the axis's end.
    for (const int index : ticked) {
        const QList<QPointF> points = list->chart()->points(index);
        QVERIFY2(points.size() >= refreshed, qPrintable(QString::number(points.size())));
        QCOMPARE(points.constLast().y(), info->dataLog().values().value(index));
        QCOMPARE(qint64(points.constLast().x()), list->chart()->timeEnd().toMSecsSinceEpoch());
    }
    QVERIFY(
        list->chart()->widget()->accessibleDescription().startsWith(ActualDataTableModel::titleOf(items[0]) + ": "));
    QCOMPARE(unnamedControls(list), QStringList());
    screenshot("actual-data-chart-desktop-en.png", 1100);
    screenshot("actual-data-chart-mobile-en.png", 390);

    // Unticked, a line goes; with none left the chart does.
    QVERIFY(list->tableModel()->setData(
        list->tableModel()->index(0, ActualDataTableModel::tickColumn), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!list->chart()->hasLine(ticked[0]));
    QVERIFY(list->chart()->points(ticked[1]).size() >= refreshed); // keeps its points
    QVERIFY(list->tableModel()->setData(
        list->tableModel()->index(1, ActualDataTableModel::tickColumn), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!list->chart()->widget()->isVisible());
}

void TestLiveTrends::unwritableRecordingIsReported()
{
    DeviceActualDataOverview *list = openActualDataList("1A2B3C");
    QVERIFY(list);
    QString error;
    QVERIFY(!list->startRecording(_files.filePath("no-such-folder/values.csv"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(list->recordButton()->text(), QStringLiteral("Record"));
    QVERIFY(!list->recorder()->isRecording());
}

void TestLiveTrends::chartInDutch()
{
    AppLocalizations::install(QLocale("nl_NL"));
    Routes::replaceWithConnectedDevices(_app->context());
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    DeviceActualDataOverview *list = openActualDataList("1A2B3C");
    QVERIFY(list);
    list->chooseInterval(500);
    QCOMPARE(list->recordButton()->text(), QStringLiteral("Opnemen"));
    const QList<int> ticked = tick(list, 3);
    QCOMPARE(list->chart()->widget()->accessibleName(), QStringLiteral("Grafiek van de aangevinkte waarden"));
    QTRY_VERIFY_WITH_TIMEOUT(list->chart()->points(ticked[0]).size() >= 8, 10000);
    QCOMPARE(unnamedControls(list).join(","), QString());
    screenshot("actual-data-chart-desktop-nl.png", 1100);
    screenshot("actual-data-chart-mobile-nl.png", 390);
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestLiveTrends test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_live_trends.moc"
