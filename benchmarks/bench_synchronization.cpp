// Times a catalog synchronization of a large generated catalog against the demo backend on
// loopback: as the tool runs it (one transaction per step), and the same rows written one
// statement at a time, each in its own implicit transaction. While the tool's run goes on, a
// 10 ms timer on the main (user-interface) thread measures the longest gap between its ticks,
// next to the same measure over as long a time without a synchronization.
//
//   bench-synchronization [--rows N]     (N list-version rows, default 50000; 0: the demo catalog)

#include "demo_backend.h"
#include "storage/repositories.h"
#include "service/api_service.h"
#include "service/prefs_wrapper.h"
#include "service/synchronization_service.h"
#include "service/token_vault.h"
#include "utils/app_options.h"
#include "utils/logging.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QCoroTimer>
#include <QTimer>

#include <algorithm>

#include <cstdio>

namespace {

// Builds the backend's answer for a catalog of whole lists: one board, 1000 settings shared by all
// lists, and one place row for each pair of list and setting. The row count is therefore rounded
// down to a multiple of 1000, but is never below 1000: 2500 gives 2 lists and 2000 rows, 300 gives
// 1 list and 1000 rows.
QByteArray generatedCatalog(int listVersionRows)
{
    const int settingsPerList = 1000;
    const int lists = std::max(1, listVersionRows / settingsPerList);
    QJsonArray boards{QJsonObject{{"id", 1}, {"name", "Board"}, {"type", 18}}};
    QJsonArray listVersions, settings, places, translations;
    for (int s = 1; s <= settingsPerList; ++s) {
        settings.append(QJsonObject{{"id", s}, {"name", QString("Setting %1").arg(s)}, {"readAccess", "BASIC"},
                                    {"writeAccess", "ADVANCED"}, {"term", QString("Setting %1").arg(s)}});
        translations.append(QJsonObject{{"id", s}, {"locale", "nl"}, {"objectClass", "Setting"}, {"field", "term"},
                                        {"foreignKey", s}, {"content", QString("Instelling %1").arg(s)}});
    }
    // Runs on across the lists, so that place ids stay unique: list 1 takes 1 to 1000, list 2
    // starts at 1001.
    int placeId = 1;
    for (int l = 1; l <= lists; ++l) {
        listVersions.append(QJsonObject{{"id", l}, {"version", l}, {"finalized", true}, {"controlBoard", 1}});
        for (int s = 1; s <= settingsPerList; ++s)
            places.append(QJsonObject{{"id", placeId++}, {"indexNumber", s - 1}, {"setting", s}, {"listVersion", l}});
    }
    const QJsonObject data{{"controlBoards", boards},   {"devices", QJsonArray()},       {"settings", settings},
                           {"actualData", QJsonArray()}, {"listVersions", listVersions},  {"listVersionSettings", places},
                           {"listVersionActualData", QJsonArray()}, {"translations", translations}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The rows written the slow way: one repository call, and so one implicit transaction, each.
QCoro::Task<> perInsertRun(ApiService &api, StoreService &store)
{
    // The caller's clock is already running here, so fetching and reading the catalog count in the
    // figure as well as the writing.
    const SynchronizationResponse response = co_await api.makeSynchronizationRequest();
    ControlBoardRepository boards(store);
    ListVersionRepository listVersions(store);
    SettingRepository settings(store);
    SettingListVersionRepository places(store);
    co_await boards.truncate();
    for (const ControlBoardData &record : response.data.controlBoards) {
        ControlBoard board;
        board.id = record.id;
        board.name = record.name;
        board.hardwareType = record.type;
        // Awaited inside the loop, so one write has finished before the next begins; gathering the
        // calls would change what is measured.
        co_await boards.insertOrUpdate(board);
    }
    co_await listVersions.truncate();
    for (const ListVersionData &record : response.data.listVersions) {
        ListVersion listVersion;
        listVersion.id = record.id;
        listVersion.version = record.version;
        listVersion.finalized = record.finalized;
        listVersion.controlBoardId = record.controlBoard;
        co_await listVersions.insertOrUpdate(listVersion);
    }
    // Places carry the ids of settings and list versions, so they are emptied before the settings
    // and filled last, when the rows they name are there.
    co_await places.truncate();
    co_await settings.truncate();
    for (const SettingData &record : response.data.settings) {
        Setting setting;
        setting.id = record.id;
        setting.name = record.name;
        setting.readAccess = record.readAccess;
        setting.writeAccess = record.writeAccess;
        co_await settings.insertOrUpdate(setting);
    }
    for (const SettingListVersionData &record : response.data.listVersionSettings) {
        SettingListVersion place;
        place.id = record.id;
        place.settingId = record.setting;
        place.listVersionId = record.listVersion;
        place.settingIndex = record.indexNumber;
        co_await places.insertOrUpdate(place);
    }
}

// The longest gap between the ticks of a 10 ms timer on this thread while it runs.
class TickGaps
{
public:
    TickGaps()
    {
        // Qt may shift a coarse timer, its default kind, by a few percent, which would add to the
        // measured gaps.
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(10);
        // A tick is delivered only when the thread gets back to its event loop, so blocking work
        // shows as a late one: with the last tick at 30 ms and the next at 110 ms, the gap is 80
        // instead of about 10.
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = _clock.elapsed();
            _longest = std::max(_longest, now - _last);
            _last = now;
        });
        // Started before the timer, so that the first gap counts from construction, where _last is
        // 0.
        _clock.start();
        _timer.start();
    }
    // Counts the gap still open too, as work that blocks right up to the end leaves no tick behind
    // it: with a longest gap of 12, the last tick at 200 ms and a call at 260 ms, the result is
    // 60.
    qint64 longestMs() const { return std::max(_longest, _clock.elapsed() - _last); }

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
};

QCoro::Task<> benchmark(int rows)
{
    // Declared first and so destroyed last: the preferences, assets and both databases lie in it.
    // Being new, it lets each run start on a database file of its own.
    QTemporaryDir dir;
    TokenVault vault(QStringLiteral("Tervane Servicetool benchmark"));
    PrefsWrapper prefs(PrefsWrapper::filePathIn(dir.path()), vault);

    DemoBackend::Options backendOptions = DemoBackend::demoCatalog();
    if (rows > 0)
        backendOptions.catalog = generatedCatalog(rows);
    DemoBackend backend(backendOptions);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(backend.listen(0)));
    ApiService api(url, QDir(dir.path()).filePath("assets"), prefs);

    QElapsedTimer timer;
    {
        StoreService store(QDir(dir.path()).filePath("transactional/default.db"));
        // Awaited before the clock starts, so that opening the database is not part of the time;
        // the second run does the same.
        co_await store.getDatabase();
        SynchronizationService sync(api, store, prefs);
        timer.start();
        // Set only by the callback, so a synchronization that ends without calling it is still
        // timed but printed as FAILED.
        bool ok = false;
        qint64 stall = 0;
        {
            // Lives just as long as the synchronization, and is read before the block ends.
            const TickGaps gaps;
            co_await sync.synchronizeDongle([&ok] { ok = true; });
            stall = gaps.longestMs();
        }
        const qint64 elapsed = timer.elapsed();
        std::printf("one transaction per step: %lld ms%s\n", static_cast<long long>(elapsed), ok ? "" : " (FAILED)");
        // The same measure over as long a wait with nothing else to do: the machine's own noise.
        qint64 quiet = 0;
        {
            const TickGaps gaps;
            QTimer wait;
            wait.setSingleShot(true);
            // At least 100 ms, so that after a very short synchronization there are still about
            // ten ticks to judge by.
            wait.start(std::max<qint64>(elapsed, 100));
            // Suspends instead of blocking, so the event loop keeps delivering the ticks.
            co_await wait;
            quiet = gaps.longestMs();
        }
        std::printf("longest gap between 10 ms ticks of the main thread: %lld ms during the synchronization, "
                    "%lld ms without one\n",
                    static_cast<long long>(stall), static_cast<long long>(quiet));
        co_await store.dispose();
    }
    {
        StoreService store(QDir(dir.path()).filePath("per-insert/default.db"));
        co_await store.getDatabase();
        timer.restart();
        co_await perInsertRun(api, store);
        std::printf("one implicit transaction per insert: %lld ms\n", static_cast<long long>(timer.elapsed()));
        co_await store.dispose();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Logger::setRootLevel(LogLevels::Severe);
    QCommandLineParser parser;
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("List-version rows (default 50000)."),
                                  QStringLiteral("N"), QStringLiteral("50000"));
    parser.addOption(rows);
    parser.addHelpOption();
    parser.process(app);
    // Text that is not a number becomes 0 and so, like a negative number, selects the demo
    // catalog.
    const int count = parser.value(rows).toInt();
    if (count > 0)
        std::printf("catalog with %d list-version rows\n", count);
    else
        std::printf("the demo catalog\n");
    // Deferred until the event loop runs, because a quit() called before exec() would have no
    // effect.
    QTimer::singleShot(0, [count] {
        // The count is a parameter, not a capture: parameters are copied into the coroutine's
        // frame, while captures would go with the lambda object when the timer's callback returns
        // at the first suspension.
        auto run = [](int n) -> QCoro::Task<> {
            co_await benchmark(n);
            QCoreApplication::quit();
        };
        // The task is dropped on purpose: a QCoro coroutine starts at once and runs on without its
        // Task object, and quit() at its end makes exec() return.
        run(count);
    });
    return app.exec();
}
