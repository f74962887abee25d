#include "setting_writes.h"

#include "models/product_info.h"
#include "models/settings.h"

#include <QPointer>

SettingWrites::SettingWrites(RfService &rf, QObject *parent) : QObject(parent), _rf(rf) {}

QCoro::Task<SettingApplyOutcome> SettingWrites::write(std::shared_ptr<ProductInfo> product, int index, double value)
{
    QPointer<SettingWrites> self(this);
    QList<SettingApplyRequest> requests;
    requests.append({index, value, true});
    const QHash<int, SettingApplyOutcome> outcomes = co_await writeAll(std::move(product), std::move(requests));
    const SettingApplyOutcome outcome = outcomes.value(index, SettingApplyOutcome::notSent);
    if (self && outcome != SettingApplyOutcome::written)
        emit notTaken(index, outcome);
    co_return outcome;
}

QCoro::Task<QHash<int, SettingApplyOutcome>> SettingWrites::writeAll(std::shared_ptr<ProductInfo> product,
                                                                     QList<SettingApplyRequest> requests)
{
    // The product outlives the writes (held here); the radio may end with the services meanwhile.
    for (const SettingApplyRequest &request : std::as_const(requests))
        product->settings().setPendingWrite(request.index, request.value);
    QPointer<SettingWrites> self(this);
    QHash<int, SettingApplyOutcome> outcomes;
    if (self)
        outcomes = co_await SettingsApplier::apply(_rf, product, requests, _answerTimeout);
    for (const SettingApplyRequest &request : std::as_const(requests))
        product->settings().setPendingWrite(request.index, std::nullopt);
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
    }
    return {};
}
