/*
 * Brings the local catalog up to the backend's in one run: the answer is checked, its texts are
 * grouped, pictures are downloaded, rows are built, then the tables are swapped and unused picture
 * files deleted. synchronizeDongle starts the run and turns its outcome into callbacks, while the
 * steps pass their results along in a Staged object. The order matters: pictures are compared with
 * the names still stored, so they come before the swap, and files are deleted only after it. The
 * item count, the timer and the last reported value belong to the service, not to a run, so runs
 * must follow one another.
 */
#include "synchronization_service.h"

#include "api_service.h"
#include "catalog_check.h"
#include "storage/repositories.h"
#include "prefs_wrapper.h"
#include "storage/sql_statements.h"
#include "storage/store_service.h"
#include "utils/logging.h"
#include "utils/worker_task.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Built on first use, which C++ makes thread-safe and independent of the order in which other
// static objects are set up.
const Logger &logger()
{
    static const Logger instance(QStringLiteral("SynchronizationService"));
    return instance;
}

// Lookup keys for the translations: they must match the object class and field words of the
// download exactly, as a mismatch gives an empty text and no error.
const QString deviceClass = QStringLiteral("Device");
const QString settingClass = QStringLiteral("Setting");
const QString actualDataClass = QStringLiteral("ActualData");
const QString descriptionField = QStringLiteral("description");
const QString termField = QStringLiteral("term");
// Used only as wording in the warning about a failed download.
const QString imageWord = QStringLiteral("image");
const QString iconWord = QStringLiteral("icon");

// Runs the replacement of tables as one job on the store thread.
QCoro::Task<> replaceTables(StoreService &store, QList<SqlStatements::TableRows> tables)
{
    // The job takes the rows over by move, so it owns them while it runs on the other thread.
    auto job = [tables = std::move(tables)](QSqlDatabase &db) { SqlStatements::replaceTables(db, tables); };
    co_await store.run(std::move(job));
}

// The icon each stored record names, and the stored icon names as deletion candidates.
struct StoredIcons
{
    // A record stored without an icon has an entry holding nullopt; a record that is not stored
    // has no entry.
    QHash<qint64, std::optional<QString>> byId;
    // Starts with every stored name; fetchIfChanged strikes off those still in use, and the rest
    // are deleted after the swap.
    QStringList candidates;
};

// The repository is taken by value, so the coroutine keeps its own copy across both awaits.
template<typename Repository>
QCoro::Task<StoredIcons> storedIcons(Repository repository)
{
    StoredIcons icons;
    for (const auto &record : co_await repository.findAll())
        icons.byId.insert(record.id, record.icon);
    icons.candidates = co_await repository.findAllIconNames();
    co_return icons;
}

} // namespace

void TranslationTable::add(const QString &objectClass, qint64 id, const QString &field, const QString &locale,
                           const QString &text)
{
    // Missing levels are created on the way. If device 7 gets two "de" descriptions, the second
    // finds "de" taken and is dropped.
    QMap<QString, QString> &texts = _texts[objectClass][id][field];
    if (!texts.contains(locale))
        texts.insert(locale, text);
}

LocalizedString TranslationTable::text(const QString &objectClass, qint64 id, const QString &field) const
{
    // value() gives an empty default at a missing level and inserts nothing, so looking up an
    // unknown record leaves the table unchanged.
    return LocalizedString(_texts.value(objectClass).value(id).value(field));
}

SynchronizationService::SynchronizationService(ApiService &api, StoreService &store, PrefsWrapper &prefs,
                                               QObject *parent)
    : QObject(parent), _api(api), _store(store), _prefs(prefs)
{
    // Only sets the pace; run starts the timer once there is a count to report.
    _progressTimer.setInterval(progressIntervalMs);
    connect(&_progressTimer, &QTimer::timeout, this, &SynchronizationService::reportProgress);
}

void SynchronizationService::itemProcessed()
{
    // Atomic, because grouping and row building count on a worker thread while the timer reads the
    // number. No signal is sent from here, so listeners are not called from the worker.
    --_remaining;
}

void SynchronizationService::reportProgress()
{
    // Read once, so that the number compared is also the number remembered, even if a worker
    // counts on meanwhile. A drop from 900 to 780 between two ticks gives a single signal.
    const int remaining = _remaining.load();
    if (remaining == _reported)
        return;
    _reported = remaining;
    emit changed();
}

TranslationTable SynchronizationService::groupTranslations(const QList<TranslationData> &translations)
{
    TranslationTable table;
    for (const TranslationData &translation : translations) {
        // An empty text must not enter the table: as the first one wins, it would block a later
        // real text for the same place.
        if (translation.content && !translation.content->isEmpty())
            table.add(translation.objectClass, translation.foreignKey, translation.field, translation.locale,
                      *translation.content);
        // Skipped translations count too, since the total includes them.
        itemProcessed();
    }
    return table;
}

void SynchronizationService::deleteFile(const QString &path) const
{
    // A file that is already gone is no error; a failed removal is logged and the clean-up goes
    // on.
    QFile file(path);
    if (file.exists() && !file.remove())
        logger().warning(QStringLiteral("Error deleting file: %1").arg(file.errorString()));
}

void SynchronizationService::deletePicture(const Picture &picture, const QSet<QString> &named) const
{
    // The name becomes part of a path, so one that is not a bare file name is logged and nothing
    // is deleted for it.
    if (!ApiService::isBareFileName(picture.name)) {
        logger().warning(QStringLiteral("Error deleting file: \"%1\" is not a plain file name").arg(picture.name));
        return;
    }
    deleteFile(ApiService::picturePath(_api.assetsDir(), picture.folder, picture.name));
    // Where an earlier version kept it: only once no folder's record names it any more.
    if (!named.contains(picture.name))
        deleteFile(ApiService::earlierPicturePath(_api.assetsDir(), picture.name));
}

QCoro::Task<> SynchronizationService::fetchIfChanged(QString what, qint64 id, std::optional<QString> name,
                                                     bool knownBefore, std::optional<QString> before, QString folder,
                                                     QStringList *candidates)
{
    // Leaves the candidates alone, so the old picture of a record that no longer has one can still
    // be deleted.
    if (!name || name->isEmpty())
        co_return;
    // Done before the download, so a failed one does not cost the file already there. When a
    // record changes from "a.png" to "b.png", "b.png" comes off the list and "a.png" stays on it
    // unless another record names it.
    candidates->removeAll(*name);
    // An unchanged name is fetched again when its file is not there: a download that failed
    // before leaves none, and a file removed from the folder is missing too.
    if (knownBefore && before == name && ApiService::isBareFileName(*name)
        && QFileInfo::exists(ApiService::picturePath(_api.assetsDir(), folder, *name)))
        co_return;
    // One picture that cannot be fetched must not end the run, so the error stops here and the
    // next record follows.
    try {
        co_await _api.downloadPicture(*name, folder);
    } catch (const std::exception &error) {
        logger().warning(QStringLiteral("Downloading %1 for device %2 failed: %3")
                             .arg(what)
                             .arg(id)
                             .arg(QString::fromUtf8(error.what())));
    }
}

QCoro::Task<> SynchronizationService::replaceAndClean(Staged staged)
{
    // If this throws, no signal is sent and no file is deleted, so the old catalog keeps the
    // pictures it names. Only the tables are moved out of staged; the two name lists are needed
    // below.
    co_await replaceTables(_store, std::move(staged.tables));
    emit catalogReplaced();
    for (const Picture &picture : std::as_const(staged.unnamed))
        deletePicture(picture, staged.named);
}

QCoro::Task<> SynchronizationService::synchronizeDongle(Callback onSuccess, Callback onFailure, ErrorCallback onError,
                                                        Callback onSignInRequired)
{
    // Whatever run throws as a std::exception ends here and does not reach the awaiting caller,
    // who learns of it through the callbacks alone.
    try {
        co_await run();
    } catch (const SignInRequired &error) {
        logger().warning(error.message());
        if (onSignInRequired)
            onSignInRequired();
        else if (onFailure)
            onFailure();
        co_return;
    } catch (const ApiResponseException &error) {
        logger().warning(error.message());
        if (onFailure)
            onFailure();
        co_return;
    } catch (const std::exception &error) {
        logger().severe(QString::fromUtf8(error.what()));
        // The exception pointer keeps the exception alive after this handler has ended, so the
        // callback may store it.
        if (onError)
            onError(std::current_exception());
        co_return;
    }
    // Outside the try block, so an exception thrown by the callback itself is not reported as a
    // failed run.
    if (onSuccess)
        onSuccess();
}

QCoro::Task<> SynchronizationService::run()
{
    // Both counts stay at zero until the answer is here and checked. The -1 matches no count, so
    // the first report goes out even when the last run also ended at zero.
    _total = 0;
    _remaining = 0;
    _reported = -1;
    reportProgress();
    // However the run ends, the listeners hear its last count, and the timer stops.
    struct ProgressEnd
    {
        SynchronizationService *service;
        // Runs on a normal end and on an exception alike. The final report stays silent if the
        // last tick already gave this count.
        ~ProgressEnd()
        {
            service->_progressTimer.stop();
            service->reportProgress();
        }
    } progressEnd{this};

    SynchronizationResponse response = co_await _api.makeSynchronizationRequest();
    // Each worker job copies the pointer and so keeps the data alive; being const, it can be read
    // from both threads without a lock.
    const auto data = std::make_shared<const SynchronizationData>(std::move(response.data));
    // Refused before anything is stored: the stored catalog stays as it was.
    auto check = [data] { return CatalogCheck::problemIn(*data); };
    const std::optional<QString> problem = co_await onWorker(std::move(check));
    // Takes the same path as a bad answer from the backend: synchronizeDongle logs the text and
    // calls onFailure.
    if (problem)
        throw ApiResponseException(*problem);
    // Each list of records is counted in one step only: translations while grouping, devices,
    // settings and actual data with their pictures, the other four in buildTables. Counting a list
    // twice would push the remainder too low.
    _total = data->itemCount();
    _remaining = _total;
    reportProgress();
    _progressTimer.start();

    // The worker jobs and ProgressEnd hold plain pointers to the service, so it must outlive the
    // run.
    auto group = [this, data] { return groupTranslations(data->translations); };
    const auto texts = std::make_shared<const TranslationTable>(co_await onWorker(std::move(group)));
    Staged staged;
    co_await fetchDevicePictures(*data, staged);
    const SettingRepository settings(_store);
    co_await fetchIcons(settings, data->settings, ApiService::settingIconFolder, staged);
    const ActualDataRepository actualData(_store);
    co_await fetchIcons(actualData, data->actualData, ApiService::actualDataIconFolder, staged);
    // Collected across all three kinds of record, because deletePicture must know whether a name
    // is in use in any folder.
    for (const DeviceData &record : data->devices)
        staged.named.insert(record.image.value_or(QString()));
    for (const SettingData &record : data->settings)
        staged.named.insert(record.icon.value_or(QString()));
    for (const ActualDataData &record : data->actualData)
        staged.named.insert(record.icon.value_or(QString()));
    auto build = [this, data, texts] { return buildTables(*data, *texts); };
    staged.tables = co_await onWorker(std::move(build));
    // Replaced together, once every picture has been fetched: a run that ends before this
    // point leaves the stored catalog as it was.
    co_await replaceAndClean(std::move(staged));
    // Comes last, so a run that fails earlier keeps the previous date.
    co_await setSynchronized();
}

QCoro::Task<> SynchronizationService::fetchDevicePictures(const SynchronizationData &data, Staged &staged)
{
    DeviceRepository devices(_store);
    // Read before the swap; afterwards the old names would be gone and their files would stay
    // behind.
    QStringList candidates = co_await devices.findAllImageNames();
    for (const DeviceData &record : data.devices) {
        if (record.image && !record.image->isEmpty()) {
            const std::optional<Device> stored = co_await devices.findOneById(record.id);
            const bool known = stored.has_value();
            const std::optional<QString> before = known ? stored->image : std::nullopt;
            co_await fetchIfChanged(imageWord, record.id, record.image, known, before, ApiService::deviceFolder, &candidates);
        }
        // Counts devices without an image too.
        itemProcessed();
    }
    // What is left is named by no device of the new catalog.
    for (const QString &name : std::as_const(candidates))
        staged.unnamed.append({ApiService::deviceFolder, name});
}

// Works for any repository with findAll and findAllIconNames and records with an id and an icon.
// The template's body is in this source file, so other files cannot instantiate it.
template<typename Repository, typename Record>
QCoro::Task<> SynchronizationService::fetchIcons(Repository repository, const QList<Record> &records, QString folder,
                                                 Staged &staged)
{
    StoredIcons stored = co_await storedIcons(repository);
    for (const Record &record : records) {
        const bool known = stored.byId.contains(record.id);
        // Gives nullopt for an unknown record as well as for one stored without an icon.
        const std::optional<QString> before = stored.byId.value(record.id);
        co_await fetchIfChanged(iconWord, record.id, record.icon, known, before, folder, &stored.candidates);
        itemProcessed();
    }
    for (const QString &name : std::as_const(stored.candidates))
        staged.unnamed.append({folder, name});
}

QList<SqlStatements::TableRows> SynchronizationService::buildTables(const SynchronizationData &data,
                                                                    const TranslationTable &texts)
{
    // The devices, settings and actual data items were counted with their pictures.
    SqlStatements::TableRows deviceRows{QStringLiteral("device"), {}};
    // Texts are found by the record's id: a translation with class "Device", key 7 and field
    // "description" ends up in the description of device 7, with all its languages together.
    for (const DeviceData &record : data.devices) {
        Device device;
        device.id = record.id;
        device.name = record.name;
        device.image = record.image;
        device.description = texts.text(deviceClass, record.id, descriptionField);
        device.articleNumber = record.articleNumber;
        device.articleNumberSettingIndex = record.articleNumberSettingIndex;
        device.typeSettingIndex1 = record.typeSettingIndex1;
        device.typeSettingValue1 = record.typeSettingValue1;
        device.typeSettingIndex2 = record.typeSettingIndex2;
        device.typeSettingValue2 = record.typeSettingValue2;
        device.controlBoardId = record.controlBoard;
        device.defaultTiles = record.defaultTiles;
        deviceRows.rows.append(device.toMap());
    }
    SqlStatements::TableRows listVersionRows{QStringLiteral("list_version"), {}};
    // This list has no picture step, so its items are counted here, as are those of the other
    // lists below that call itemProcessed.
    for (const ListVersionData &record : data.listVersions) {
        ListVersion listVersion;
        listVersion.id = record.id;
        listVersion.version = record.version;
        listVersion.finalized = record.finalized;
        listVersion.controlBoardId = record.controlBoard;
        listVersionRows.rows.append(listVersion.toMap());
        itemProcessed();
    }
    SqlStatements::TableRows boardRows{QStringLiteral("control_board"), {}};
    for (const ControlBoardData &record : data.controlBoards) {
        ControlBoard board;
        board.id = record.id;
        board.name = record.name;
        board.hardwareType = record.type;
        boardRows.rows.append(board.toMap());
        itemProcessed();
    }
    SqlStatements::TableRows settingRows{QStringLiteral("setting"), {}};
    for (const SettingData &record : data.settings) {
        Setting setting;
        setting.id = record.id;
        setting.name = record.name;
        setting.readAccess = record.readAccess;
        setting.writeAccess = record.writeAccess;
        setting.suffix = record.suffix;
        setting.icon = record.icon;
        setting.description = texts.text(settingClass, record.id, descriptionField);
        setting.term = texts.text(settingClass, record.id, termField);
        settingRows.rows.append(setting.toMap());
    }
    SqlStatements::TableRows settingPlaceRows{QStringLiteral("setting_list_version"), {}};
    // Says where a setting sits in a list version: setting 12, list version 3 and index 40 make
    // one row. The ids are copied as they come.
    for (const SettingListVersionData &record : data.listVersionSettings) {
        SettingListVersion place;
        place.id = record.id;
        place.settingId = record.setting;
        place.listVersionId = record.listVersion;
        place.settingIndex = record.indexNumber;
        // The tag is stored as decimal text, 7 as "7"; without one the field keeps its default.
        if (record.tag)
            place.settingTag = QString::number(*record.tag);
        settingPlaceRows.rows.append(place.toMap());
        itemProcessed();
    }
    SqlStatements::TableRows itemRows{QStringLiteral("actual_data"), {}};
    for (const ActualDataData &record : data.actualData) {
        ActualData item;
        item.id = record.id;
        item.name = record.name;
        item.readAccess = record.readAccess;
        item.suffix = record.suffix;
        item.icon = record.icon;
        item.description = texts.text(actualDataClass, record.id, descriptionField);
        item.term = texts.text(actualDataClass, record.id, termField);
        itemRows.rows.append(item.toMap());
    }
    SqlStatements::TableRows itemPlaceRows{QStringLiteral("actual_data_list_version"), {}};
    for (const ActualDataListVersionData &record : data.listVersionActualData) {
        ActualDataListVersion place;
        place.id = record.id;
        place.actualDataId = record.actualData;
        place.listVersionId = record.listVersion;
        place.actualDataIndex = record.indexNumber;
        itemPlaceRows.rows.append(place.toMap());
        itemProcessed();
    }
    return {deviceRows, listVersionRows, boardRows, settingRows, settingPlaceRows, itemRows, itemPlaceRows};
}

QCoro::Task<QDateTime> SynchronizationService::getSynchronizationDate()
{
    const std::optional<QString> stored = co_await _prefs.getString(PrefKeys::synchronized);
    if (stored) {
        // A stored text that cannot be parsed is treated like a missing one and gives the 1970
        // date.
        if (const auto time = PrefsWrapper::parseSynchronized(*stored))
            co_return *time;
    }
    co_return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

QCoro::Task<bool> SynchronizationService::isSynchronized()
{
    const std::optional<QString> stored = co_await _prefs.getString(PrefKeys::synchronized);
    // Checks only that a value is stored, not that it can be read as a time, so it can be true
    // while getSynchronizationDate gives 1970.
    co_return stored.has_value();
}

QCoro::Task<> SynchronizationService::setSynchronized()
{
    // Records the moment of this call, which in a run is its end and not the time of the download.
    co_await _prefs.setString(PrefKeys::synchronized,
                                     PrefsWrapper::formatSynchronized(QDateTime::currentDateTime()));
}
