/*
 * Lines up a saved settings file with a unit's live settings and judges whether the file belongs
 * to that kind of unit. compare merges catalog, file and unit into one row per index, and a row's
 * differs relies on sameValue for the tolerance. mismatch and undetermined both start from
 * knownDevice: the first reports a definite difference, the second a device that is still open.
 * Nothing here keeps state between calls.
 */
#include "settings_comparison.h"

#include "models/product_info.h"
#include "models/settings.h"
#include "service/access.h"

#include <QCoreApplication>
#include <QMap>

#include <cmath>

namespace {

// The context string is part of the lookup key for translations, so changing it would leave these
// texts untranslated.
QString tr(const char *text)
{
    return QCoreApplication::translate("SettingsComparison", text);
}

} // namespace

bool SettingsComparisonRow::differs() const
{
    return fileValue && unitValue && !SettingsComparison::sameValue(*fileValue, *unitValue);
}

namespace SettingsComparison {

// The tolerance is 1e-9 up to magnitude 1 and grows with the larger value beyond it: at 2000 it is
// 2e-6. A NaN on either side equals nothing, not even another NaN.
bool sameValue(double a, double b)
{
    // Values pass through fixed-point encodings and JSON text; a relative hair is the same.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

QList<SettingsComparisonRow> compare(
    const SettingsFile &file, const QList<Setting> &catalog, const QString &access, const Settings &unit)
{
    // The map is keyed by index, which merges the three sources and gives rows.values() its
    // ascending order.
    QMap<int, SettingsComparisonRow> rows;
    for (const Setting &setting : catalog) {
        if (!setting.index)
            continue;
        SettingsComparisonRow &row = rows[int(*setting.index)];
        row.index = int(*setting.index);
        row.name = setting.name;
        row.writable = Access::hasAccess(access, setting.writeAccess);
    }
    for (const SettingsFileEntry &entry : file.settings) {
        // An index missing from the catalog gets a new row here; its writable stays false, so it
        // can be shown but not chosen. If the file repeats an index, its last entry wins.
        SettingsComparisonRow &row = rows[entry.index];
        row.index = entry.index;
        if (row.name.isEmpty())
            row.name = entry.name;
        row.unit = entry.unit;
        row.fileValue = entry.value;
    }
    for (SettingsComparisonRow &row : rows) {
        const std::shared_ptr<SettingValue> value = unit.value(row.index);
        if (value && value->initialized) {
            // An unavailable setting leaves unitValue empty, which keeps both differs and
            // choosable false.
            row.unitNotAvailable = !value->available;
            if (value->available)
                row.unitValue = value->value;
            if (!value->unit.isEmpty())
                row.unit = value->unit;
        }
    }
    return rows.values();
}

std::optional<Device> knownDevice(const ProductInfo &unit)
{
    // Before determination the unit lists every candidate of its kind; the first is a guess.
    if (unit.devices().size() != 1)
        return std::nullopt;
    return unit.devices().constFirst();
}

std::optional<QString> mismatch(const SettingsFile &file, const ProductInfo &unit)
{
    const std::optional<Device> device = knownDevice(unit);
    const std::optional<QString> unitArticle
        = device && device->articleNumber ? std::optional(QString::number(*device->articleNumber)) : std::nullopt;
    const std::optional<QString> unitName = device ? std::optional(device->name) : std::nullopt;
    // With no known device or nothing to compare it by, these two numbers alone decide.
    bool same = file.hardwareType == unit.hardwareType() && file.listVersion == unit.listVersion();
    // Variants of one board share hardware type and list version; the catalog device tells them apart.
    if (file.articleNumber && unitArticle)
        same = same && *file.articleNumber == *unitArticle;
    else if (file.deviceName && unitName)
        same = same && *file.deviceName == *unitName;
    if (same)
        return std::nullopt;
    // "DWTW 350, hardware type 18, list version 3", without the name when it is not known.
    const auto kindText = [](const std::optional<QString> &name, int hardwareType, int listVersion) {
        const QString kind = tr("hardware type %1, list version %2").arg(hardwareType).arg(listVersion);
        return name && !name->isEmpty() ? *name + QStringLiteral(", ") + kind : kind;
    };
    return tr("This file was saved from another kind of unit (%1); this unit is %2. Its settings will be compared "
              "by index only, and an index may mean something else on this unit.")
        .arg(kindText(file.deviceName, file.hardwareType, file.listVersion),
            kindText(unitName, unit.hardwareType(), unit.listVersion()));
}

std::optional<QString> undetermined(const SettingsFile &file, const ProductInfo &unit)
{
    if (knownDevice(unit) || (!file.articleNumber && !file.deviceName))
        return std::nullopt;
    if (file.hardwareType != unit.hardwareType() || file.listVersion != unit.listVersion())
        return std::nullopt;
    // When both sides have an article number it decides alone; the name counts only if one is
    // missing.
    const auto isTheFiles = [&file](const Device &device) {
        if (file.articleNumber && device.articleNumber)
            return *file.articleNumber == QString::number(*device.articleNumber);
        return file.deviceName && *file.deviceName == device.name;
    };
    QStringList candidates;
    // Stays true for an empty device list, hence the separate isEmpty check below.
    bool allTheFiles = true;
    for (const Device &device : unit.devices()) {
        candidates.append(device.name);
        allTheFiles = allTheFiles && isTheFiles(device);
    }
    candidates.removeDuplicates();
    if (!candidates.isEmpty() && allTheFiles)
        return std::nullopt;
    // The fallback text is built even when a name exists, so a missing article number must be
    // tolerated here.
    const QString saved = file.deviceName.value_or(tr("article %1").arg(file.articleNumber.value_or(QString())));
    if (candidates.isEmpty())
        return tr("This file was saved from a %1; which device this unit is cannot be told from the catalog, so the "
                  "file may not fit it.")
            .arg(saved);
    // Both texts go into one arg call, so a percent sign in a device name is not taken for a
    // placeholder.
    return tr("This file was saved from a %1; which device this unit is has not been determined yet (it may be %2). "
              "Open the unit once, so that the tool can tell, and try again.")
        .arg(saved, candidates.join(QStringLiteral(", ")));
}

} // namespace SettingsComparison
