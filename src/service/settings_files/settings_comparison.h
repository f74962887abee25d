#pragma once

#include "models/persisted/device.h"
#include "models/persisted/setting.h"
#include "models/settings_file.h"

#include <QList>
#include <QString>

#include <optional>

class ProductInfo;
class Settings;

// One setting as a saved file and a unit have it. Either side may lack it: a file of another
// list version, or a unit that has not answered for it yet.
struct SettingsComparisonRow
{
    int index = 0;
    QString name;
    QString unit;
    std::optional<double> fileValue;
    std::optional<double> unitValue;
    // The unit answered with "not available": no value, nothing to compare or write.
    bool unitNotAvailable = false;
    // Whether the user's access level lets them write the setting on this unit.
    bool writable = false;

    // Both sides known and not equal.
    bool differs() const;
    // What a user may choose to write: a writable setting with a value on both sides.
    bool choosable() const { return writable && fileValue && unitValue; }
};

// The rows of a saved file next to a unit's settings, and whether the file was saved from a
// unit of the same kind.
namespace SettingsComparison {

// Every setting of the file or of the unit's list (`catalog`, the settings the user may read),
// in index order, with the unit's reported values.
QList<SettingsComparisonRow> compare(
    const SettingsFile &file, const QList<Setting> &catalog, const QString &access, const Settings &unit);

// Two values of a setting as equal as their encodings allow.
bool sameValue(double a, double b);

// The unit's catalog device once it is known: determined, or the only candidate.
std::optional<Device> knownDevice(const ProductInfo &unit);

// Why a file may not fit this unit (another hardware type, list version or catalog device),
// as a sentence for the user; none when it was saved from a unit of the same kind.
std::optional<QString> mismatch(const SettingsFile &file, const ProductInfo &unit);

// Why a file that names its catalog device cannot be told to fit a unit of the same board whose
// own device is not determined yet, among candidates that are not all that device; none when
// it can (or the kind differs anyway, which mismatch says).
std::optional<QString> undetermined(const SettingsFile &file, const ProductInfo &unit);

} // namespace SettingsComparison
