#pragma once

#include "models/persisted/setting.h"
#include "models/settings_file.h"

#include <QList>
#include <QString>

#include <optional>

class ProductInfo;

// A unit's settings file: built from what the unit reported, saved whole or not at all, and
// read back.
namespace SettingsFiles {

// The unit's identity and the settings of its list that the user may read (`readable`, with
// their catalog names), at their reported values; stamped with the tool's version and now.
SettingsFile build(const ProductInfo &unit, const QList<Setting> &readable);
// Writes the file at path in one step: an earlier file there stays as it was when it fails.
bool save(const SettingsFile &file, const QString &path, QString *error = nullptr);
std::optional<SettingsFile> load(const QString &path, QString *error = nullptr);

} // namespace SettingsFiles
