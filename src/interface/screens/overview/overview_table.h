#pragma once

#include <QTableView>

// The table of the settings and actual data lists. It is a table of its own for assistive
// technology (OverviewTableAccessible): its tick cells are check boxes that their toggle action
// ticks, and the value editor, while open, is the child of its cell and found at its place.
class OverviewTable : public QTableView
{
    Q_OBJECT

public:
    explicit OverviewTable(QWidget *parent = nullptr);

    // The editor open on this cell, if any.
    QWidget *editorOf(const QModelIndex &index) const;
};
