#pragma once

#include "models/persisted/actual_data.h"
#include "models/persisted/setting.h"
#include "polling_subscription.h"
#include "setting_writes.h"
#include "settings_files/settings_applier.h"
#include "visible_catalog.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ProductInfo;
class SettingValue;

// One visible setting of a unit: its catalog entry, what the unit reported of it, and the one
// way to change it.
class UnitSetting
{
public:
    UnitSetting(Setting catalog, std::shared_ptr<ProductInfo> unit, QString access, SettingWrites &writes);

    const Setting &catalog() const { return _catalog; }
    int index() const { return int(_catalog.index.value_or(-1)); }
    // The unit's report: value, range, step and unit; none before the unit reported it.
    std::shared_ptr<SettingValue> reported() const;
    // The value a write has sent and the unit has not reported yet.
    std::optional<double> pending() const;
    bool mayWrite() const;
    // The unit of its values: the catalog's suffix, else the one the unit reported; none where
    // neither has one.
    std::optional<QString> suffix() const;
    // A value as the user reads it: the shortest number, then the suffix.
    QString textOf(double value) const;

    // Checks access, range and step (a clear outcome when refused before sending), writes,
    // and ends with the unit's own report of the setting: written, refused by the unit, or no
    // answer. Until then the setting is pending. Named to the user, when not taken, by the
    // catalog's term and the value with its suffix, unless the caller has words of its own.
    QCoro::Task<SettingApplyOutcome> write(double value, SettingWrites::Naming naming = {}) const;

private:
    Setting _catalog;
    std::shared_ptr<ProductInfo> _unit;
    QString _access;
    SettingWrites *_writes;
};

// What a screen works with for one unit: the catalog items the signed-in user may see (the
// access level applied once, when opened), a setting object per visible setting, and the
// polling of the unit, which ends with the session.
class UnitSession : public QObject
{
    Q_OBJECT

public:
    UnitSession(std::shared_ptr<ProductInfo> unit, VisibleCatalog &catalog, SettingWrites &writes,
                ProductService &products, PollingSubscription::Purpose purpose,
                PollingSubscription::State initial = PollingSubscription::State::live, QObject *parent = nullptr);

    const std::shared_ptr<ProductInfo> &unit() const { return _unit; }
    // Reads the visible settings (or actual data) of the unit's list; false when the catalog
    // cannot be read. Reading again applies the user's level of then.
    QCoro::Task<bool> openSettings();
    QCoro::Task<bool> openActualData();

    const QString &access() const { return _access; }
    const QList<Setting> &settings() const { return _settings; }
    const QList<ActualData> &actualData() const { return _actualData; }
    // Why the list opened last shows nothing.
    VisibleCatalog::Empty settingsEmpty() const { return _settingsEmpty; }
    VisibleCatalog::Empty actualDataEmpty() const { return _actualDataEmpty; }
    // The visible setting of this index; none for one the user may not see.
    std::optional<UnitSetting> setting(int index) const;
    QList<int> settingIndices() const;

    PollingSubscription &polling() { return _polling; }

private:
    std::shared_ptr<ProductInfo> _unit;
    VisibleCatalog &_catalog;
    SettingWrites &_writes;
    PollingSubscription _polling;
    QString _access = QStringLiteral("NONE");
    QList<Setting> _settings;
    QList<ActualData> _actualData;
    VisibleCatalog::Empty _settingsEmpty = VisibleCatalog::Empty::no;
    VisibleCatalog::Empty _actualDataEmpty = VisibleCatalog::Empty::no;
};
