#include "apply_outcome_table.h"

#include "utils/number_text.h"

#include <QHeaderView>

ApplyOutcomeTable::ApplyOutcomeTable(const QList<std::pair<QString, QString>> &units, QWidget *parent)
    : QTableWidget(int(units.size()), 2, parent)
{
    setObjectName(QStringLiteral("applyResults"));
    setAccessibleName(tr("Outcome per unit"));
    setHorizontalHeaderLabels({tr("Unit"), tr("Outcome")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMinimumHeight(150);
    for (int row = 0; row < units.size(); ++row) {
        _identifiers.append(units[row].first);
        setItem(row, 0, new QTableWidgetItem(QStringLiteral("(%1) %2").arg(units[row].first, units[row].second)));
        setItem(row, 1, new QTableWidgetItem(NumberText::notAvailable()));
    }
    resizeRowsToContents();
}

void ApplyOutcomeTable::showResults(const QList<UnitApplyResult> &results)
{
    for (int row = 0; row < _identifiers.size(); ++row) {
        const QString &identifier = _identifiers[row];
        const auto result = std::find_if(results.cbegin(), results.cend(),
            [&identifier](const UnitApplyResult &each) { return each.identifier == identifier; });
        // A unit that was not ticked this time shows no outcome.
        auto *outcome = new QTableWidgetItem(result == results.cend() ? NumberText::notAvailable() : result->text());
        if (result != results.cend()) {
            outcome->setToolTip(result->reason);
            if (!result->reason.isEmpty())
                outcome->setData(Qt::AccessibleDescriptionRole, result->reason);
        }
        setItem(row, 1, outcome);
    }
    resizeRowsToContents();
}

QString ApplyOutcomeTable::summaryOf(const QList<UnitApplyResult> &results)
{
    const auto allWritten = std::count_if(results.begin(), results.end(), [](const UnitApplyResult &result) {
        return result.outcome == UnitApplyResult::Outcome::allWritten;
    });
    QStringList lines = {UnitApplyResult::endedByDongleLoss(results)
            ? tr("Stopped when the dongle was lost: %1 of %2 units hold the file's settings.")
                  .arg(allWritten)
                  .arg(results.size())
            : tr("Done: %1 of %2 units hold the file's settings.").arg(allWritten).arg(results.size())};
    // Why a unit got nothing, in words (the table has room for the outcome only).
    for (const UnitApplyResult &result : results) {
        if (!result.reason.isEmpty())
            lines.append(QStringLiteral("%1: %2").arg(result.identifier, result.reason));
    }
    return lines.join(QLatin1Char('\n'));
}
