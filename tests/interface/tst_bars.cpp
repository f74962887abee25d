#include "interface/partials/app_header_bar.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/tervane_application.h"
#include "l10n/app_localizations.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"
#include "support/ui_fixture.h"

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
    void nothingRecordedIsNotDue();
    void dueNoticeOpensOnlyWhereAsked();
    void versionNotice_data();
    void versionNotice();
    void downloadPageOnlyOnTheWeb();

private:
    std::unique_ptr<UiFixture> _ui;
};

namespace {

struct Window
{
    QWidget window;
    AppHeaderBar *header;
    Window(const AppContext &context, int width, bool openSync = true)
    {
        auto *column = new QVBoxLayout(&window);
        header = new AppHeaderBar(context, false, openSync);
        column->addWidget(header);
        column->addStretch(1);
        window.resize(width, 700);
        window.show();
    }
};

} // namespace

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
    QTRY_COMPARE(w.header->height(), height);
    QCOMPARE(w.header->isLogoShown(), logo);
}

void TestBars::nothingRecordedIsNotDue()
{
    awaitTask(_ui->services.prefs().remove(PrefKeys::synchronized));
    Window w(_ui->context, 1200);
    QTRY_COMPARE(w.header->lastSyncText(), QStringLiteral("Last sync: 1/1/1970"));
    QCOMPARE(w.header->noticeTitle(), QStringLiteral("Synchronize"));
    QTest::qWait(2300);
    QVERIFY(!w.header->isNoticeOpen());
    w.header->toggleNotice();
    QVERIFY(w.header->isNoticeOpen());
}

void TestBars::dueNoticeOpensOnlyWhereAsked()
{
    const QDateTime last = QDateTime::currentDateTime().addDays(-84);
    awaitTask(_ui->services.prefs().setString(PrefKeys::synchronized, PrefsWrapper::formatSynchronized(last)));
    Window asking(_ui->context, 1200, true);
    Window quiet(_ui->context, 1200, false);
    QTRY_VERIFY(asking.header->isSyncDue());
    QCOMPARE(asking.header->noticeTitle(), QStringLiteral("Synchronisation required"));
    QVERIFY(!asking.header->isNoticeOpen());
    QTRY_VERIFY_WITH_TIMEOUT(asking.header->isNoticeOpen(), 4000);
    QVERIFY(quiet.header->isSyncDue());
    QVERIFY(!quiet.header->isNoticeOpen());
    asking.window.grab().save(QDir::current().filePath("header-notice.png"));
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
    auto *bar = new AppNavigationBar(
        true, [available]() -> QCoro::Task<bool> { co_return available; }, QUrl("https://example.com"), &window);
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
    const AppNavigationBar bar(false, {}, QUrl("file:///etc/passwd"));
    QVERIFY(!bar.openDownloadPage());
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bars.moc"
