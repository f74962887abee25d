/*
 * Sends setting values to a unit and keeps the pending and refused marks in its settings table in
 * step with the outcome. A single write goes through the batch path, which numbers the requests,
 * marks them pending, asks the permission callback, hands them to SettingsApplier and then settles
 * them one by one. The numbers let overlapping batches tell whose write of a setting is newest, so
 * an older one leaves the newer one's marks alone. Both write coroutines may resume after this
 * object is gone, so they check a QPointer before touching members again.
 */
#include "setting_writes.h"

#include "access.h"
#include "account_service.h"
#include "communication/rf_service.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "storage/repositories.h"
#include "utils/number_text.h"

#include <QPointer>

namespace {

QCoro::Task<QSet<int>> writableFor(AccountService &account, StoreService &store, qint64 hardwareType,
                                   qint64 listVersion)
{
    const QList<Setting> writable = co_await SettingRepository(store).findWritableByHardwareTypeAndListVersion(
        hardwareType, listVersion, Access::levelsFor(account.access()));
    QSet<int> indices;
    for (const Setting &setting : writable) {
        // A catalog setting without an index can't be matched to a request, so it grants nothing.
        if (setting.index)
            indices.insert(int(*setting.index));
    }
    co_return indices;
}

// The value the unit holds now; none before it reported one or where it has none.
std::optional<double> heldValue(const ProductInfo &product, int index)
{
    const std::shared_ptr<SettingValue> held = product.settings().value(index);
    return held && held->initialized && held->available ? std::optional(held->value) : std::nullopt;
}

} // namespace

SettingWrites::SettingWrites(RfService &rf, Permission permitted, QObject *parent)
    : QObject(parent), _rf(rf), _permitted(std::move(permitted))
{
}

SettingWrites::Permission SettingWrites::signedInUser(AccountService &account, StoreService &store)
{
    // Both services are captured by reference and must outlive the returned callback. The
    // account's level is read at each call, so a change of user takes effect with the next write.
    return [&account, &store](const ProductInfo &product) {
        return writableFor(account, store, product.hardwareType(), product.listVersion());
    };
}

QCoro::Task<SettingApplyOutcome> SettingWrites::write(std::shared_ptr<ProductInfo> product, int index, double value,
                                                      bool writable, Naming naming)
{
    QPointer<SettingWrites> self(this);
    QList<SettingApplyRequest> requests;
    requests.append({index, value, writable});
    const QHash<int, SettingApplyOutcome> outcomes = co_await writeAll(product, std::move(requests));
    // A missing entry counts as not sent, so the user is told rather than left to assume success.
    const SettingApplyOutcome outcome = outcomes.value(index, SettingApplyOutcome::notSent);
    if (self && outcome != SettingApplyOutcome::written && outcome != SettingApplyOutcome::superseded) {
        const auto text = [&naming](double shown) {
            return naming.text ? naming.text(shown) : NumberText::shortest(shown);
        };
        NotTaken told;
        told.setting = naming.setting.isEmpty() ? tr("Setting %1").arg(index) : naming.setting;
        told.asked = text(value);
        // Read after the write has ended, so this is the unit's latest report; without one the
        // text stays empty.
        if (const std::optional<double> held = heldValue(*product, index))
            told.held = text(*held);
        told.outcome = outcome;
        emit notTaken(told);
    }
    co_return outcome;
}

QCoro::Task<QHash<int, SettingApplyOutcome>> SettingWrites::writeAll(std::shared_ptr<ProductInfo> product,
                                                                     QList<SettingApplyRequest> requests)
{
    // The product outlives the writes (held here); the radio may end with the services meanwhile.
    const auto key = [&product](int index) { return Key(quintptr(product.get()), index); };
    QList<quint64> ours;
    // Done before the first co_await, so the values show as pending at once and the numbers follow
    // the order of the calls.
    for (const SettingApplyRequest &request : std::as_const(requests)) {
        ours.append(++_writesStarted);
        _newest.insert(key(request.index), ours.constLast());
        product->settings().setPendingWrite(request.index, request.value);
    }
    QPointer<SettingWrites> self(this);
    // Who may write is decided now, not when the screen was built: a user signed out since gets
    // nothing sent.
    const QSet<int> permitted = co_await _permitted(*product);
    // The radio reference may be dangling by now, so nothing is sent; the pending marks are still
    // cleared, or the views would wait for an answer that can't come.
    if (!self) {
        QHash<int, SettingApplyOutcome> outcomes;
        for (const SettingApplyRequest &request : std::as_const(requests)) {
            outcomes.insert(request.index, SettingApplyOutcome::notSent);
            product->settings().setPendingWrite(request.index, std::nullopt);
        }
        co_return outcomes;
    }
    // Permission only narrows: a request the caller marked as not writable stays so even if the
    // user may write it.
    for (SettingApplyRequest &request : requests)
        request.writable = request.writable && permitted.contains(request.index);
    const std::chrono::milliseconds answerTimeout = _rf.serialPort().pace().duration(int(_answerTimeout.count()));
    QHash<int, SettingApplyOutcome> outcomes = co_await SettingsApplier::apply(_rf, product, requests, answerTimeout);
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const int index = requests[i].index;
        // A later write of the setting is still waiting: the pending value and the verdict are its.
        if (self && _newest.value(key(index)) != ours[i]) {
            outcomes.insert(index, SettingApplyOutcome::superseded);
            continue;
        }
        if (self)
            _newest.remove(key(index));
        // Cleared whatever the outcome; a write that wasn't taken then leaves a refusal in its
        // place.
        product->settings().setPendingWrite(index, std::nullopt);
        const SettingApplyOutcome outcome = outcomes.value(index, SettingApplyOutcome::notSent);
        if (outcome != SettingApplyOutcome::written) {
            RefusedWrite refusal;
            refusal.asked = requests[i].value;
            refusal.held = heldValue(*product, index);
            refusal.reason = outcomeText(outcome);
            product->settings().setRefusedWrite(index, std::move(refusal));
        }
    }
    co_return outcomes;
}

QString SettingWrites::outcomeText(SettingApplyOutcome outcome)
{
    switch (outcome) {
    case SettingApplyOutcome::written:
        return tr("Written");
    case SettingApplyOutcome::refusedRange:
        return tr("Refused (range)");
    case SettingApplyOutcome::refusedStep:
        return tr("Refused (step)");
    case SettingApplyOutcome::refusedAccess:
        return tr("Refused (access)");
    case SettingApplyOutcome::notSent:
        return tr("Not sent");
    case SettingApplyOutcome::refusedByUnit:
        return tr("Refused by the unit");
    case SettingApplyOutcome::noAnswer:
        return tr("No answer");
    case SettingApplyOutcome::superseded:
        return tr("Replaced by a later value");
    }
    return {};
}
