#include "overview_table.h"

#include "overview_table_accessible.h"

OverviewTable::OverviewTable(QWidget *parent) : QTableView(parent)
{
    OverviewTableAccessible::install();
}

QWidget *OverviewTable::editorOf(const QModelIndex &index) const
{
    // An editor opened with edit() stands on the current cell, as a child of the viewport.
    if (state() != QAbstractItemView::EditingState || !index.isValid() || index != currentIndex())
        return nullptr;
    const QRect cell = visualRect(index);
    for (QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->geometry().intersects(cell))
            return child;
    }
    return nullptr;
}
