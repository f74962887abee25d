#pragma once

#include "models/persisted/setting.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class ProductInfo;
class SettingValue;

// The settings of one unit the user may read: a tick per writable setting, its name, its value.
class SettingsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { tickColumn, nameColumn, valueColumn };

    explicit SettingsTableModel(std::shared_ptr<ProductInfo> product, QObject *parent = nullptr);

    void setSettings(QList<Setting> settings, QString access);
    const QList<Setting> &settings() const { return _settings; }
    const QString &access() const { return _access; }
    bool mayWrite(const Setting &setting) const;
    // The unit's value of the setting of a row; none until the unit has reported it.
    std::shared_ptr<SettingValue> valueOf(int row) const;
    // "not changed to 25.0: Refused by the unit" while the last write of the setting stands
    // refused; "" otherwise.
    QString refusalText(int settingIndex) const;

    // The ticks, by setting index: one per writable setting.
    const QHash<int, bool> &selection() const { return _selection; }
    QList<int> selectedIndices() const;
    // Ticks or clears every writable setting among these rows.
    void selectRows(const QList<int> &rows, bool selected);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void selectionChanged();

private:
    std::shared_ptr<ProductInfo> _product;
    QList<Setting> _settings;
    QHash<int, int> _rowOfIndex;
    QString _access = QStringLiteral("NONE");
    QHash<int, bool> _selection;
};
