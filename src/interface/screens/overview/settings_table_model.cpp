/*
 * Turns a list of settings, an access level and the product's live values into a table of a tick,
 * a name and a value per setting. Loading a list rebuilds the rows, the map from setting index to
 * row, and the ticks. After that, a change reported by the product is looked up in that map and
 * repaints one value cell. Ticks are stored by setting index, and values are read from the product
 * whenever a cell is drawn, so no copy of them can go stale here.
 */
#include "settings_table_model.h"

#include "models/product_info.h"
#include "models/settings.h"
#include "overview_page.h"
#include "service/access.h"
#include "interface/theme/app_themes.h"
#include "utils/number_text.h"

#include <QCoreApplication>
#include <QFont>

namespace {

// The list's texts belong to its screen.
QString screenText(const char *text)
{
    // The context must match the one the translations are filed under; without a match, translate
    // returns the source text unchanged.
    return QCoreApplication::translate("DeviceSettingsOverview", text);
}

} // namespace

SettingsTableModel::SettingsTableModel(std::shared_ptr<ProductInfo> product, QObject *parent)
    : QAbstractTableModel(parent), _product(std::move(product))
{
    // A report for an index outside the list is ignored. The signal names no roles, so text,
    // tooltip, font and colour are all fetched again.
    _product->settings().addListener(this, [this](int index) {
        const auto row = _rowOfIndex.constFind(index);
        if (row != _rowOfIndex.cend())
            emit dataChanged(this->index(*row, valueColumn), this->index(*row, valueColumn));
    });
}

// Replaces everything at once and drops earlier ticks. The access level is stored before the loop
// because mayWrite reads it there, and selectionChanged waits until the reset has ended, so its
// receivers see the finished list.
void SettingsTableModel::setSettings(QList<Setting> settings, QString access)
{
    beginResetModel();
    _settings = std::move(settings);
    _access = std::move(access);
    _rowOfIndex.clear();
    _selection.clear();
    for (qsizetype row = 0; row < _settings.size(); ++row) {
        const int index = int(_settings[row].index.value_or(-1));
        // Indices 12, 40 and 7 give 12→0, 40→1 and 7→2, so a report for 40 repaints row 1.
        _rowOfIndex.insert(index, int(row));
        // Having a key here is what makes a row tickable: setData and selectRows change only keys
        // already present.
        if (mayWrite(_settings[row]))
            _selection.insert(index, false);
    }
    endResetModel();
    emit selectionChanged();
}

// Empty when no write was refused; data() relies on that to choose the text and the colour.
QString SettingsTableModel::refusalText(int settingIndex) const
{
    const std::optional<RefusedWrite> refusal = _product->settings().refusedWrite(settingIndex);
    if (!refusal)
        return QString();
    // Both arguments go into one arg call, so a "%1" inside the reason is not taken for a
    // placeholder.
    return screenText("not changed to %1: %2").arg(NumberText::shortestWithPoint(refusal->asked), refusal->reason);
}

bool SettingsTableModel::mayWrite(const Setting &setting) const
{
    return Access::hasAccess(_access, setting.writeAccess);
}

// Null for a row out of range, a setting without an index, or a value not yet initialized. An
// initialized value may still be marked unavailable.
std::shared_ptr<SettingValue> SettingsTableModel::valueOf(int row) const
{
    if (row < 0 || row >= _settings.size() || !_settings[row].index)
        return nullptr;
    const std::shared_ptr<SettingValue> value = _product->settings().value(int(*_settings[row].index));
    return value && value->initialized ? value : nullptr;
}

// Walks the settings instead of the hash, so the result follows list order.
QList<int> SettingsTableModel::selectedIndices() const
{
    QList<int> indices;
    for (const Setting &setting : _settings) {
        const int index = int(setting.index.value_or(-1));
        if (_selection.value(index))
            indices.append(index);
    }
    return indices;
}

void SettingsTableModel::selectRows(const QList<int> &rows, bool selected)
{
    for (const int row : rows) {
        const int index = int(_settings.value(row).index.value_or(-1));
        if (_selection.contains(index))
            _selection[index] = selected;
    }
    // One signal covers the whole tick column. An empty list has no last row to name, hence the
    // check.
    if (!_settings.isEmpty())
        emit dataChanged(index(0, tickColumn), index(int(_settings.size()) - 1, tickColumn), {Qt::CheckStateRole});
    emit selectionChanged();
}

int SettingsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_settings.size());
}

int SettingsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SettingsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _settings.size())
        return {};
    const Setting &setting = _settings[index.row()];
    const int settingIndex = int(setting.index.value_or(-1));
    // Answered before the column is considered, so the filter finds the index text from any cell.
    if (role == OverviewFilterModel::indexRole)
        return QString::number(settingIndex);
    switch (index.column()) {
    case tickColumn:
        if (role == Qt::CheckStateRole)
            return _selection.value(settingIndex) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return setting.name;
        return {};
    case nameColumn:
        if (role == Qt::DisplayRole)
            return setting.name;
        return {};
    // A pending write takes precedence over the reported value. With 5 reported and 7.5 pending,
    // the cell shows 7.5; if that write is then refused and no longer pending, it shows "5, not
    // changed to 7.5: " and the reason.
    case valueColumn: {
        const std::shared_ptr<SettingValue> value = valueOf(index.row());
        // A value on its way to the unit shows as written, grey and slanted, until the unit reports it.
        const std::optional<double> pending = _product->settings().pendingWrite(settingIndex);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            if (!value)
                return screenText("Not read yet");
            // A dash is read out as a dash: a screen reader hears what it stands for.
            if (!pending && !value->available && role == Qt::AccessibleTextRole)
                return screenText("Not available");
            const QString shown = pending ? NumberText::shortestWithPoint(*pending) : value->text();
            if (pending && role == Qt::AccessibleTextRole)
                return screenText("%1, waiting for the unit").arg(shown);
            // The last write the unit did not take stays beside the value until the next one.
            if (const QString refused = refusalText(settingIndex); !refused.isEmpty())
                return screenText("%1, %2").arg(shown, refused);
            return shown;
        }
        if (role == Qt::ToolTipRole && pending)
            return screenText("Waiting for the unit");
        if (role == Qt::ToolTipRole)
            return refusalText(settingIndex);
        if (role == Qt::FontRole && pending) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        // Order matters: a refusal colours the cell first, and black is left for values that are
        // read, writable and not pending.
        if (role == Qt::ForegroundRole && !pending && !refusalText(settingIndex).isEmpty())
            return ColorConstants::error;
        if (role == Qt::ForegroundRole)
            return QColor(value && mayWrite(setting) && !pending ? Qt::black : ColorConstants::grey);
        return {};
    }
    default: return {};
    }
}

bool SettingsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() != tickColumn || role != Qt::CheckStateRole)
        return false;
    const int settingIndex = int(_settings.value(index.row()).index.value_or(-1));
    if (!_selection.contains(settingIndex))
        return false;
    // Qt::Checked is 2, so a partial state (1) counts as unticked.
    _selection[settingIndex] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit selectionChanged();
    return true;
}

// No cell is selectable; the ticks are the only selection. A tick cell the user may not write
// lacks the enabled flag, and a value cell becomes editable only once its value has been read.
Qt::ItemFlags SettingsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Setting &setting = _settings[index.row()];
    if (index.column() == tickColumn)
        return mayWrite(setting) ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable;
    if (index.column() == valueColumn && mayWrite(setting) && valueOf(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

QVariant SettingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == nameColumn)
        return screenText("Setting");
    if (section == valueColumn)
        return screenText("Value");
    return QString();
}

// ---- screen ---------------------------------------------------------------------------------
