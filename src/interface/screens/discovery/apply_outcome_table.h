#pragma once

#include "service/settings_files/multi_unit_applier.h"

#include <QTableWidget>

// What became of a settings file on each unit: one row per unit (its address and name), the
// outcome beside it, and why where there is a reason (tooltip and screen reader).
class ApplyOutcomeTable : public QTableWidget
{
    Q_OBJECT

public:
    // Rows of these units, each without an outcome yet.
    explicit ApplyOutcomeTable(const QList<std::pair<QString, QString>> &units, QWidget *parent = nullptr);

    // Fills in the outcome of each unit that has one; the others show none.
    void showResults(const QList<UnitApplyResult> &results);

    // The summary under the table: how many units hold the file, then each reason in words.
    static QString summaryOf(const QList<UnitApplyResult> &results);

private:
    QStringList _identifiers;
};
