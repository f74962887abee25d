/*
 * Holds a snapshot of setting values by index and writes it to other units. copy fills the
 * snapshot, canPaste tells whether a target suits it, and paste sends the values through the
 * shared SettingWrites. Both canPaste and paste go through pasteableIndices, so the count offered
 * and the values written follow the same rule.
 */
#include "copy_service.h"

#include "access.h"
#include "models/product_info.h"
#include "account_service.h"
#include "setting_writes.h"
#include "storage/repositories.h"

#include <QSet>

CopyService::CopyService(AccountService &account, StoreService &store, SettingWrites &writes)
    : _account(account), _store(store), _writes(writes)
{
}

void CopyService::copy(std::shared_ptr<ProductInfo> product, const QList<int> &indices)
{
    _source = std::move(product);
    // Cleared first, so that values of an earlier source never mix with the new ones. The values
    // are copied, so later changes on the source do not reach a paste.
    _copied.clear();
    for (const int index : indices) {
        // A setting the unit has no value for has nothing to copy.
        if (const std::shared_ptr<SettingValue> entry = _source->settings().value(index); entry && entry->available)
            _copied.insert(index, entry->value);
    }
}

QCoro::Task<QList<int>> CopyService::pasteableIndices(std::shared_ptr<ProductInfo> target)
{
    // The access level is read at each call, so a change of rights between canPaste and paste
    // counts.
    const QString level = _account.access();
    const QList<Setting> writable = co_await SettingRepository(_store).findWritableByHardwareTypeAndListVersion(
        target->hardwareType(), target->listVersion(), Access::levelsFor(level));
    QList<int> indices;
    for (const Setting &setting : writable) {
        // With 3, 7 and 9 copied and 7, 9 and 12 writable on the target, the result is 7 and 9. A
        // setting without an index cannot be matched and is passed over.
        if (setting.index && _copied.contains(int(*setting.index)))
            indices.append(int(*setting.index));
    }
    co_return indices;
}

QCoro::Task<int> CopyService::countPasteableSettings(std::shared_ptr<ProductInfo> target)
{
    const QList<int> indices = co_await pasteableIndices(std::move(target));
    co_return int(indices.size());
}

QCoro::Task<bool> CopyService::canPaste(std::shared_ptr<ProductInfo> target)
{
    // The checks that need only memory come first; the database is asked last, for a target that
    // passed them all.
    if (!_source && _copied.isEmpty())
        co_return false;
    if (_source && _source->address() == target->address())
        co_return false;
    const QList<int> copied = _copied.keys();
    if (!target->settings().isInitialized(QSet<int>(copied.begin(), copied.end())))
        co_return false;
    const std::optional<Device> from = _source ? _source->getAssociatedDevice() : std::nullopt;
    const std::optional<Device> to = target->getAssociatedDevice();
    // Two units without a catalog device pass, one with and one without do not, and two devices
    // must share their control board.
    if (from.has_value() != to.has_value() || (from && from->controlBoardId != to->controlBoardId))
        co_return false;
    const int count = co_await countPasteableSettings(target);
    co_return count > 0;
}

QCoro::Task<QHash<int, SettingApplyOutcome>> CopyService::paste(std::shared_ptr<ProductInfo> target)
{
    // Only the copied indices and the write rights are checked here; the other conditions are
    // canPaste's.
    const QList<int> indices = co_await pasteableIndices(target);
    QList<SettingApplyRequest> requests;
    for (const int index : indices)
        requests.append({index, _copied.value(index), true});
    const QHash<int, SettingApplyOutcome> outcomes
        = co_await _writes.writeAll(std::move(target), std::move(requests));
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        if (it.value() != SettingApplyOutcome::written)
            _logger.warning(QStringLiteral("Setting %1 not pasted: %2").arg(it.key()).arg(int(it.value())));
    }
    co_return outcomes;
}
