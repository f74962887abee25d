#pragma once

#include "settings_files/settings_applier.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>

#include <memory>

class AccountService;
class ProductInfo;
class SettingWrites;
class StoreService;

// Setting values copied from one unit, to be pasted into other units of the same kind: kept in
// memory until the next copy. A paste writes only what the user may write on the target.
class CopyService
{
public:
    CopyService(AccountService &account, StoreService &store, SettingWrites &writes);

    // Replaces the copied values with those the unit has for these indices.
    void copy(std::shared_ptr<ProductInfo> product, const QList<int> &indices);
    const std::shared_ptr<ProductInfo> &sourceProduct() const { return _source; }
    const QMap<int, double> &copiedSettings() const { return _copied; }

    // Another unit of the same control board, all copied settings read, something to write.
    QCoro::Task<bool> canPaste(std::shared_ptr<ProductInfo> target);
    QCoro::Task<int> countPasteableSettings(std::shared_ptr<ProductInfo> target);
    // Writes the values one after another and waits for the unit to report each: written
    // (confirmed), refused by the unit, no answer (or not sent). The shown values change only
    // with the unit's reports.
    QCoro::Task<QHash<int, SettingApplyOutcome>> paste(std::shared_ptr<ProductInfo> target);

private:
    QCoro::Task<QList<int>> pasteableIndices(std::shared_ptr<ProductInfo> target);

    Logger _logger{QStringLiteral("CopyService")};
    AccountService &_account;
    StoreService &_store;
    SettingWrites &_writes;
    std::shared_ptr<ProductInfo> _source;
    QMap<int, double> _copied;
};
