#include "unit_session.h"

#include "access.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "setting_writes.h"
#include "utils/number_text.h"
#include "visible_catalog.h"

#include <QPointer>

UnitSetting::UnitSetting(Setting catalog, std::shared_ptr<ProductInfo> unit, QString access, SettingWrites &writes)
    : _catalog(std::move(catalog)), _unit(std::move(unit)), _access(std::move(access)), _writes(&writes)
{
}

std::shared_ptr<SettingValue> UnitSetting::reported() const
{
    const std::shared_ptr<SettingValue> value = _unit->settings().value(index());
    // A table entry can exist before the unit has reported it; until it is initialized it counts
    // as not reported.
    return value && value->initialized ? value : nullptr;
}

std::optional<double> UnitSetting::pending() const
{
    return _unit->settings().pendingWrite(index());
}

bool UnitSetting::mayWrite() const
{
    return Access::hasAccess(_access, _catalog.writeAccess);
}

std::optional<QString> UnitSetting::suffix() const
{
    if (_catalog.suffix && !_catalog.suffix->isEmpty())
        return _catalog.suffix;
    const std::shared_ptr<SettingValue> value = reported();
    if (value && !value->unit.isEmpty())
        return value->unit;
    return std::nullopt;
}

QString UnitSetting::textOf(double value) const
{
    const std::optional<QString> unit = suffix();
    return NumberText::shortest(value) + (unit ? QLatin1Char(' ') + *unit : QString());
}

QCoro::Task<SettingApplyOutcome> UnitSetting::write(double value, SettingWrites::Naming naming) const
{
    if (naming.setting.isEmpty()) {
        // The language the tool speaks (made the default locale at start).
        const QString term = _catalog.term.get(QLocale());
        naming.setting = term.isEmpty() ? _catalog.name : term;
        // A copy of its own: the write may outlive this object.
        naming.text = [setting = *this](double shown) { return setting.textOf(shown); };
    }
    return _writes->write(_unit, index(), value, mayWrite(), std::move(naming));
}

UnitSession::UnitSession(std::shared_ptr<ProductInfo> unit, VisibleCatalog &catalog, SettingWrites &writes,
                         ProductService &products, PollingSubscription::Purpose purpose,
                         PollingSubscription::State initial, QObject *parent)
    : QObject(parent), _unit(std::move(unit)), _catalog(catalog), _writes(writes), _polling(products, purpose, initial)
{
}

QCoro::Task<bool> UnitSession::openSettings()
{
    // The session may be destroyed while the catalog is being read; the guard keeps the resumed
    // coroutine from touching its members.
    QPointer<UnitSession> self(this);
    std::optional<VisibleCatalog::Items<Setting>> visible = co_await _catalog.settingsOf(*_unit);
    // A failed read returns before anything is assigned, so items and access from an earlier
    // opening stay in place.
    if (!self || !visible)
        co_return false;
    _access = visible->access;
    _settings = std::move(visible->items);
    _settingsEmpty = visible->empty;
    co_return true;
}

QCoro::Task<bool> UnitSession::openActualData()
{
    QPointer<UnitSession> self(this);
    std::optional<VisibleCatalog::Items<ActualData>> visible = co_await _catalog.actualDataOf(*_unit);
    if (!self || !visible)
        co_return false;
    // Both openings set the same access level, so the later one decides what setting() hands out.
    _access = visible->access;
    _actualData = std::move(visible->items);
    _actualDataEmpty = visible->empty;
    co_return true;
}

std::optional<UnitSetting> UnitSession::setting(int index) const
{
    for (const Setting &setting : _settings) {
        if (setting.index && int(*setting.index) == index)
            return UnitSetting(setting, _unit, _access, _writes);
    }
    return std::nullopt;
}

QList<int> UnitSession::settingIndices() const
{
    QList<int> indices;
    // Items without an index are left out, so setting() finds an entry for each index returned
    // here.
    for (const Setting &setting : _settings) {
        if (setting.index)
            indices.append(int(*setting.index));
    }
    return indices;
}
