#pragma once

#include "models/settings_file.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ProductInfo;
class ProductService;
class RfService;
class SettingWrites;
class VisibleCatalog;

// What became of a settings file on one unit.
struct UnitApplyResult
{
    enum class Outcome {
        allWritten, // every setting of the file the unit has now holds the file's value
        notAll, // some were refused (before sending or by the unit) or left without an answer
        noAnswer, // the unit answered nothing: nothing confirmed
        otherKind, // saved from another kind of unit: nothing sent
        notReadable, // the catalog cannot be read: nothing sent
        notPermitted, // the user may write none of the file's settings on this unit: nothing sent
        notDetermined, // the unit's catalog device is not known, and may not be the file's: nothing sent
        interrupted, // the dongle was lost while the unit was written: some may hold the file's values
        notReached // the dongle was lost before anything was written to the unit
    };

    QString identifier;
    QString name;
    Outcome outcome = Outcome::noAnswer;
    int written = 0; // confirmed by the unit
    int unchanged = 0; // already held the file's value
    int refused = 0; // not on the unit, not the user's to write, outside its range or step, or by the unit
    int refusedAccess = 0; // of the refused: the user may not write them
    int notOnUnit = 0; // of the refused: the unit has no such setting
    int withoutAnswer = 0;
    QString reason; // why nothing was sent (another kind of unit, no catalog), or why some were not
    // Of a unit interrupted: the settings the unit confirmed, and those it did not, by name.
    QStringList writtenNames;
    QStringList notWrittenNames;

    // "All written", "2 refused", "No answer", ... as the outcome table shows it.
    QString text() const;
    // "2 not yours to change (access level), 1 not on this unit"; "" when none are.
    QString refusedBeforeSending() const;
    // Whether the run ended because the dongle was lost.
    static bool endedByDongleLoss(const QList<UnitApplyResult> &results);
};

// Applies one settings file to several units in turn through the same writes as everywhere
// else: of each unit, the file's settings that the user may write are read first (range and step
// decide what may be sent), then the ones that differ are written and confirmed by the unit. Units of another kind
// are refused before anything is sent; one unit's failure never stops the others. A lost dongle
// stops the run: the unit under way is interrupted (with what it confirmed), the rest not reached,
// and nothing of the run is sent after a replug.
class MultiUnitApplier
{
public:
    MultiUnitApplier(RfService &rf, VisibleCatalog &catalog, SettingWrites &writes, ProductService &products)
        : _rf(rf)
        , _catalog(catalog)
        , _writes(writes)
        , _products(products)
    {
    }

    // `progress` hears the position of the unit about to be applied to.
    QCoro::Task<QList<UnitApplyResult>> apply(
        SettingsFile file, QList<std::shared_ptr<ProductInfo>> units, std::function<void(int)> progress = {});

    // The table as comma-separated values: unit, name, outcome and the counts.
    static bool saveCsv(const QList<UnitApplyResult> &results, const QString &path, QString *error = nullptr);

private:
    QCoro::Task<UnitApplyResult> applyTo(SettingsFile file, std::shared_ptr<ProductInfo> unit,
                                         std::shared_ptr<bool> lost);
    // The radio's present record of the unit.
    std::shared_ptr<ProductInfo> current(const std::shared_ptr<ProductInfo> &unit) const;

    RfService &_rf;
    VisibleCatalog &_catalog;
    SettingWrites &_writes;
    ProductService &_products;
};
