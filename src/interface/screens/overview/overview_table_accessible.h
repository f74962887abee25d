#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

class OverviewTable;

// The overview table for assistive technology: the column headers, then the cells row by row.
// Qt's own table cells report the toggle action as a change of selection, which this table does
// not have, and leave out an open editor.
class OverviewTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit OverviewTableAccessible(OverviewTable *table);
    ~OverviewTableAccessible() override;

    static void install();

    OverviewTable *table() const;

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The header of a column: row -1.
    QAccessibleInterface *cellInterface(int row, int column) const;

private:
    void forgetCells() const;

    // Made on demand, kept (registered with the framework) until the model changes.
    mutable QHash<QPair<int, int>, QAccessible::Id> _cells;
};
