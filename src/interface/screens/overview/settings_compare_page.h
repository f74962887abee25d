#pragma once

#include "overview_page.h"
#include "service/settings_files/settings_applier.h"
#include "service/settings_files/settings_comparison.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QHash>

class ProductInfo;
class ProgressButton;
class QLabel;

// A saved file next to the unit's settings: a tick per setting the user may write, the file's
// value, the unit's value (kept current as the unit answers), and a status: what became of the
// last apply, or else a mark where the values differ.
class SettingsCompareModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { tickColumn, nameColumn, fileColumn, unitColumn, statusColumn, columnTotal };

    // `tickDifferences`: differing rows start ticked (a file of the same kind of unit).
    SettingsCompareModel(std::shared_ptr<ProductInfo> product, QList<SettingsComparisonRow> rows, bool tickDifferences,
        QObject *parent = nullptr);

    const QList<SettingsComparisonRow> &rows() const { return _rows; }
    int differenceCount() const;
    QList<SettingApplyRequest> chosenRequests() const;
    void setOutcomes(const QHash<int, SettingApplyOutcome> &outcomes);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void choiceChanged();
    void differencesChanged();

private:
    QString valueText(const std::optional<double> &value, const QString &unit) const;

    std::shared_ptr<ProductInfo> _product;
    QList<SettingsComparisonRow> _rows;
    QHash<int, int> _rowOfIndex;
    QSet<int> _chosen;
    QHash<int, SettingApplyOutcome> _outcomes;
};

// Compares a saved settings file with one unit and writes the rows the user chooses.
class SettingsComparePage : public OverviewPage
{
    Q_OBJECT

public:
    // `mismatch`: the warning the user accepted for a file of another kind of unit.
    SettingsComparePage(const AppContext &context, std::shared_ptr<DisplayProductInfo> product,
        QList<SettingsComparisonRow> rows, std::optional<QString> mismatch, QWidget *parent = nullptr);

    SettingsCompareModel *compareModel() const { return _model; }
    ProgressButton *applyButton() const { return _apply; }
    QLabel *summaryLabel() const { return _summary; }
    bool isApplying() const { return _applying; }

    // Writes the ticked rows and shows each row's outcome.
    QCoro::Task<> apply();

private:
    void updateControls();

    SettingsCompareModel *_model;
    std::optional<QString> _mismatch;
    QLabel *_summary;
    ProgressButton *_apply;
    bool _applying = false;
};
