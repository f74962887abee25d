#pragma once

#include "models/dto/synchronization_response.h"
#include "models/localized_string.h"
#include "storage/sql_statements.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class ApiService;
class PrefsWrapper;
class StoreService;

// The catalog texts of a download by object class, record id, field and language.
class TranslationTable
{
public:
    // Enters a text unless that place has one already: the first translation wins.
    void add(const QString &objectClass, qint64 id, const QString &field, const QString &locale, const QString &text);
    // The texts of one field of one record; empty when there are none.
    LocalizedString text(const QString &objectClass, qint64 id, const QString &field) const;

private:
    QHash<QString, QHash<qint64, QHash<QString, QMap<QString, QString>>>> _texts;
};

// Replaces the local catalog with the backend's: tables, pictures and icons, and records when
// that last happened. The heavy parts (reading the answer, grouping the texts, building the
// rows) run on a worker thread; listeners are told of the progress at most every 50 ms and once
// at the end.
class SynchronizationService : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(std::exception_ptr)>;

    SynchronizationService(ApiService &api, StoreService &store, PrefsWrapper &prefs, QObject *parent = nullptr);

    static constexpr int progressIntervalMs = 50;

    int totalItemsNeedingSync() const { return _total; }
    int itemsNeedingSync() const { return _remaining.load(); }

    // One run. onSuccess after a complete run, onFailure when the backend answered badly,
    // onError(exception) for anything else (no connection, a database failure, a malformed
    // answer). A failed step leaves its tables as they were before the run.
    // onSignInRequired: the backend answered that only a signed-in user gets the catalog (onFailure
    // when not given).
    QCoro::Task<> synchronizeDongle(Callback onSuccess = {}, Callback onFailure = {}, ErrorCallback onError = {},
                                    Callback onSignInRequired = {});

    // The time of the last successful run; 1970-01-01 UTC when there was none.
    QCoro::Task<QDateTime> getSynchronizationDate();
    QCoro::Task<bool> isSynchronized();
    QCoro::Task<> setSynchronized();

    // Groups the translations, counting each as processed. Safe on a worker thread.
    TranslationTable groupTranslations(const QList<TranslationData> &translations);

signals:
    void changed();
    // The catalog's tables were replaced by the backend's.
    void catalogReplaced();

private:
    // A downloaded picture: the backend's folder it came from and its file name.
    struct Picture
    {
        QString folder;
        QString name;
    };
    // What the steps have built: the rows of every catalog table and the picture files that no
    // record names any more. Stored at the end, all in one transaction, so that the stored
    // catalog is always wholly the old or wholly the new one.
    struct Staged
    {
        QList<SqlStatements::TableRows> tables;
        QList<Picture> unnamed;
        // Every picture name the new catalog holds, in any folder.
        QSet<QString> named;
    };

    void deleteFile(const QString &path) const;
    // Deletes a picture no record of its folder names any more.
    void deletePicture(const Picture &picture, const QSet<QString> &named) const;

    QCoro::Task<> run();
    // The pictures and icons the records name, fetched in the order of the records.
    QCoro::Task<> fetchDevicePictures(const SynchronizationData &data, Staged &staged);
    template<typename Repository, typename Record>
    QCoro::Task<> fetchIcons(Repository repository, const QList<Record> &records, QString folder, Staged &staged);
    // The rows of every catalog table, in the order they are replaced. Safe on a worker thread.
    QList<SqlStatements::TableRows> buildTables(const SynchronizationData &data, const TranslationTable &texts);
    // Counts one item as processed; any thread.
    void itemProcessed();
    // Tells the listeners when the count moved since the last time.
    void reportProgress();
    // Replaces the staged tables, then deletes the files no record names any more.
    QCoro::Task<> replaceAndClean(Staged staged);
    // Downloads a picture a record names when it is new or changed for that record and takes
    // the name off the deletion candidates; a failed download only warns.
    QCoro::Task<> fetchIfChanged(QString what, qint64 id, std::optional<QString> name, bool knownBefore,
                                 std::optional<QString> before, QString folder, QStringList *candidates);

    ApiService &_api;
    StoreService &_store;
    PrefsWrapper &_prefs;
    int _total = 0;
    std::atomic<int> _remaining = 0;
    int _reported = -1;
    QTimer _progressTimer;
};
