#include "settings_applier.h"

#include "communication/rf_service.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/settings_files/settings_comparison.h"
#include "utils/step_validator.h"

#include <QCoroSignal>
#include <QPointer>
#include <QScopedPointer>

SettingAnswerWaiter::SettingAnswerWaiter(std::shared_ptr<ProductInfo> product) : _product(std::move(product))
{
    _product->settings().addListener(this, [this](int index) {
        if (!_armed.contains(index) || _answered.contains(index))
            return;
        _answered.insert(index);
        if (allAnswered())
            emit answered();
    });
}

SettingAnswerWaiter::~SettingAnswerWaiter()
{
    _product->settings().removeListener(this);
}

void SettingAnswerWaiter::arm(int index)
{
    _armed.insert(index);
}

SettingApplyCounts SettingApplyCounts::of(const QHash<int, SettingApplyOutcome> &outcomes)
{
    SettingApplyCounts counts;
    for (const SettingApplyOutcome outcome : outcomes) {
        if (outcome == SettingApplyOutcome::written)
            ++counts.written;
        else if (outcome == SettingApplyOutcome::noAnswer || outcome == SettingApplyOutcome::notSent)
            ++counts.withoutAnswer;
        else
            ++counts.refused;
    }
    return counts;
}

namespace SettingsApplier {

namespace {

// A unit answers a write within a few hundred milliseconds.
constexpr std::chrono::milliseconds writeAnswerWindow {600};

} // namespace

std::optional<SettingApplyOutcome> refusal(const SettingValue &setting, double value, bool writable)
{
    if (!writable)
        return SettingApplyOutcome::refusedAccess;
    const bool belowMin = value < setting.lowest() && !SettingsComparison::sameValue(value, setting.min);
    const bool aboveMax = value > setting.highest() && !SettingsComparison::sameValue(value, setting.max);
    if (!setting.initialized || belowMin || aboveMax)
        return SettingApplyOutcome::refusedRange;
    if (!StepValidator::hasValidStep(value, setting.writeStep()))
        return SettingApplyOutcome::refusedStep;
    return std::nullopt;
}

QCoro::Task<QHash<int, SettingApplyOutcome>> apply(RfService &rf, std::shared_ptr<ProductInfo> product,
    QList<SettingApplyRequest> requests, std::chrono::milliseconds answerTimeout)
{
    QPointer<RfService> radio(&rf);
    QHash<int, SettingApplyOutcome> outcomes;
    QList<SettingApplyRequest> written;
    // Only what the unit reports after a write counts: its answer to the write, or to a read
    // after it. A write it refused is answered with the old value.
    // The wait ends inside the waiter's own signal: it goes once that signal is over.
    const QScopedPointer<SettingAnswerWaiter, QScopedPointerDeleteLater> waiter(new SettingAnswerWaiter(product));
    for (const SettingApplyRequest &request : std::as_const(requests)) {
        const std::shared_ptr<SettingValue> setting = product->settings().value(request.index);
        const std::optional<SettingApplyOutcome> refused
            = setting ? refusal(*setting, request.value, request.writable) : SettingApplyOutcome::refusedRange;
        if (refused) {
            outcomes.insert(request.index, *refused);
            continue;
        }
        bool handed = false;
        if (radio) {
            try {
                handed = co_await radio->writeSettingValue(product, request.index, request.value);
            } catch (const std::exception &) {
                handed = false; // the port closed under the write
            }
        }
        if (!handed) {
            outcomes.insert(request.index, SettingApplyOutcome::notSent);
            continue;
        }
        // The write is on the air: an answer from now on is the unit's report of it.
        waiter->arm(request.index);
        written.append(request);
    }
    if (written.isEmpty())
        co_return outcomes;

    // The answer to the last write is still on its way: give the writes their own answers
    // first, then read back only what the unit has not answered; the radio has no time for more.
    if (!waiter->allAnswered())
        co_await qCoro(waiter.data(), &SettingAnswerWaiter::answered, std::min(writeAnswerWindow, answerTimeout));
    for (const SettingApplyRequest &request : std::as_const(written)) {
        if (waiter->hasAnswered(request.index))
            continue;
        if (!radio)
            break;
        try {
            co_await radio->createTaggedSettingReadRequest(product->address(), request.index);
        } catch (const std::exception &) {
            break;
        }
    }
    if (!waiter->allAnswered())
        co_await qCoro(waiter.data(), &SettingAnswerWaiter::answered, answerTimeout);
    for (const SettingApplyRequest &request : std::as_const(written)) {
        const std::shared_ptr<SettingValue> setting = product->settings().value(request.index);
        // A unit that stayed silent has not confirmed anything, even where the old value matched.
        if (!waiter->hasAnswered(request.index) || !setting)
            outcomes.insert(request.index, SettingApplyOutcome::noAnswer);
        else if (SettingsComparison::sameValue(setting->value, request.value))
            outcomes.insert(request.index, SettingApplyOutcome::written);
        else
            outcomes.insert(request.index, SettingApplyOutcome::refusedByUnit);
    }
    co_return outcomes;
}

} // namespace SettingsApplier
