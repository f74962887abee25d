/*
 * Presents the table to assistive technology as a grid of cell interfaces made on demand. A child
 * number, a row and column or a screen point all lead to cellInterface(), which registers a cell
 * at its first request and keeps its id in _cells. A cell stores only the table, its row and its
 * column, and asks the model and the view for the rest at each call; row -1 stands for the column
 * headers. An open editor appears as the child of its cell. modelChange() removes cells that fall
 * outside the new size, and the destructor removes those that are left.
 */
#include "overview_table_accessible.h"

#include "interface/accessible_factory.h"
#include "overview_table.h"

#include <QHeaderView>
#include <QWindow>

namespace {

// One cell, or the header of a column (row -1).
class OverviewCellAccessible : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface
{
public:
    OverviewCellAccessible(OverviewTable *table, int row, int column) : _table(table), _row(row), _column(column) {}

    bool isHeader() const { return _row < 0; }
    QModelIndex index() const
    {
        // The row is a position in the table's own model, which may be a filter: after the filter
        // changes, the same cell speaks for whichever row now stands there.
        return _table && !isHeader() ? _table->model()->index(_row, _column) : QModelIndex();
    }
    QWidget *editor() const { return _table ? _table->editorOf(index()) : nullptr; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface base has its own address within the object, so the cast to the exact base
        // must come before the pointer becomes void*.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isValid() const override
    {
        if (!_table || !_table->model())
            return false;
        // A header has no model index, so only its column is checked; a cell becomes invalid once
        // its row is past the end.
        return isHeader() ? _column < _table->model()->columnCount() : index().isValid();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return _table ? _table->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(_table); }
    int childCount() const override { return editor() ? 1 : 0; }
    QAccessibleInterface *child(int at) const override
    {
        QWidget *open = at == 0 ? editor() : nullptr;
        return open ? QAccessible::queryAccessibleInterface(open) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QWidget *open = editor();
        // The editor is recognised by its widget, as its interface is the only child a cell can
        // have, at number 0.
        return open && child && child->object() == open ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *open = child(0);
        return open && open->rect().contains(x, y) ? open : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        QAbstractItemModel *model = _table->model();
        if (isHeader())
            return t == QAccessible::Name ? model->headerData(_column, Qt::Horizontal).toString() : QString();
        switch (t) {
        case QAccessible::Name: {
            // The model's spoken text goes first; the displayed text serves when the model gives
            // none.
            const QString spoken = index().data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index().data(Qt::DisplayRole).toString() : spoken;
        }
        case QAccessible::Description:
            return index().data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    // Text set from outside is ignored; a value is changed through its editor, which the press
    // action opens.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (isHeader()) {
            QHeaderView *header = _table->horizontalHeader();
            // The viewport position takes horizontal scrolling into account, and the result is
            // mapped to the screen: a section at 120 in a header viewport that starts at screen x
            // 300 is reported at 420.
            const QRect section(header->sectionViewportPosition(_column), 0, header->sectionSize(_column),
                                header->height());
            return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
        }
        const QRect cell = _table->visualRect(index());
        return QRect(_table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    bool isCheckable() const { return !isHeader() && (index().flags() & Qt::ItemIsUserCheckable); }
    bool isEditable() const { return !isHeader() && (index().flags() & Qt::ItemIsEditable); }

    QAccessible::Role role() const override
    {
        if (isHeader())
            return QAccessible::ColumnHeader;
        return isCheckable() ? QAccessible::CheckBox : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (isHeader())
            return state;
        // A cell scrolled out of the viewport still exists and stays valid; it is only marked as
        // invisible.
        if (!_table->viewport()->rect().intersects(_table->visualRect(index())))
            state.invisible = true;
        state.focusable = true;
        // While an open editor holds the focus, the table itself does not, so the cell is not
        // reported as focused and focusChild() gives the editor.
        state.focused = _table->hasFocus() && _table->currentIndex() == index();
        if (isCheckable()) {
            state.checkable = true;
            // A partly checked cell counts as unchecked, here and in doAction(), so toggling it
            // ticks it.
            state.checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        state.editable = isEditable();
        return state;
    }

    // The table cell interface: no selection, one row and column each.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // Asking the table's interface, not making a header here, gives all cells of a column the
        // same registered header.
        auto *owner = tableInterface();
        QAccessibleInterface *header = owner ? owner->cellInterface(-1, _column) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return _column; }
    int rowIndex() const override { return _row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Toggle ticks a tick cell; press opens the editor of a value, as F2 does.
    QStringList actionNames() const override
    {
        QStringList names;
        if (isCheckable())
            names << toggleAction();
        if (isEditable())
            names << pressAction();
        return names;
    }
    void doAction(const QString &name) override
    {
        // The row may have gone, or its flags changed, since the action names were read, so both
        // are checked again before acting.
        if (!isValid())
            return;
        const QModelIndex at = index();
        if (name == toggleAction() && isCheckable()) {
            const bool checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // The change goes through the table's model, which may refuse it; state() reads the
            // tick back from the model, so it reports what was really stored.
            _table->model()->setData(at, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        } else if (name == pressAction() && isEditable()) {
            // The cell must be current first: editorOf() finds an editor only on the current cell,
            // and without it the editor would not appear as this cell's child.
            _table->setCurrentIndex(at);
            _table->edit(at);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    OverviewTableAccessible *tableInterface() const
    {
        QAccessibleInterface *owner = _table ? QAccessible::queryAccessibleInterface(_table.data()) : nullptr;
        // The downcast relies on the interface of an OverviewTable being of this class, which is
        // what install() registers.
        return owner ? static_cast<OverviewTableAccessible *>(owner->tableInterface()) : nullptr;
    }

    // Becomes null when the table is destroyed; index() and isValid() then give their invalid
    // answers instead of reaching a dead widget.
    QPointer<OverviewTable> _table;
    int _row;
    int _column;
};

} // namespace

OverviewTableAccessible::OverviewTableAccessible(OverviewTable *table) : QAccessibleWidget(table, QAccessible::Table)
{
}

OverviewTableAccessible::~OverviewTableAccessible()
{
    // The cells are registered with QAccessible and are not children of this object, so they have
    // to be deleted by id here.
    forgetCells();
}

void OverviewTableAccessible::install()
{
    installAccessibleFactory<OverviewTable, OverviewTableAccessible>();
}

OverviewTable *OverviewTableAccessible::table() const
{
    return static_cast<OverviewTable *>(widget());
}

void *OverviewTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int OverviewTableAccessible::columnCount() const
{
    return table()->model() ? table()->model()->columnCount() : 0;
}

int OverviewTableAccessible::rowCount() const
{
    return table()->model() ? table()->model()->rowCount() : 0;
}

int OverviewTableAccessible::childCount() const
{
    // The headers count as one more row: 3 columns and 4 rows give 15 children.
    return columnCount() * (rowCount() + 1);
}

QAccessibleInterface *OverviewTableAccessible::cellInterface(int row, int column) const
{
    // Row -1 is allowed for the headers. Everything else outside the model gives null, which the
    // callers pass on.
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount())
        return nullptr;
    const QPair<int, int> key(row, column);
    if (const auto known = _cells.constFind(key); known != _cells.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *cell = new OverviewCellAccessible(table(), row, column);
    // Registering hands the cell to QAccessible, which deletes it by id; keeping the id makes
    // later requests return the same object.
    _cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface *OverviewTableAccessible::child(int index) const
{
    const int columns = columnCount();
    if (columns == 0 || index < 0)
        return nullptr;
    // Children run row by row with the headers first: with 3 columns, child 0 is the header of
    // column 0, and child 7 is row 1, column 1. indexOfChild() must stay the inverse: (1 + 1) * 3
    // + 1 = 7.
    return cellInterface(index / columns - 1, index % columns);
}

int OverviewTableAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessibleTableCellInterface *cell =
        child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
    // A cell has no object of its own, so it is its parent's object that shows whether it belongs
    // to this table. The const_cast is there because tableCellInterface() is not const; nothing is
    // changed.
    if (!cell || child->parent() == nullptr || child->parent()->object() != table())
        return -1;
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface *OverviewTableAccessible::cellAt(int row, int column) const
{
    return cellInterface(row, column);
}

QString OverviewTableAccessible::columnDescription(int column) const
{
    return table()->model() ? table()->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

QAccessibleInterface *OverviewTableAccessible::childAt(int x, int y) const
{
    const QPoint inViewport = table()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex at = table()->indexAt(inViewport);
    // The viewport check matters when the table is scrolled: a point over the header maps to a
    // negative y and could otherwise hit a row hidden above the visible ones.
    if (at.isValid() && table()->viewport()->rect().contains(inViewport)) {
        // An open editor is what is found where it stands.
        if (QWidget *open = table()->editorOf(at); open && open->geometry().contains(inViewport))
            return QAccessible::queryAccessibleInterface(open);
        return cellInterface(at.row(), at.column());
    }
    QHeaderView *header = table()->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
    // Past the last section the logical index is -1, which cellInterface() turns into null.
    if (header->isVisible() && header->viewport()->rect().contains(inHeader))
        return cellInterface(-1, header->logicalIndexAt(inHeader));
    return nullptr;
}

QAccessibleInterface *OverviewTableAccessible::focusChild() const
{
    const QModelIndex current = table()->currentIndex();
    if (!current.isValid())
        return nullptr;
    // An open editor takes the place of its cell, since it is what receives the typing.
    if (QWidget *open = table()->editorOf(current))
        return QAccessible::queryAccessibleInterface(open);
    return cellInterface(current.row(), current.column());
}

void OverviewTableAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // A cell reads its row and column anew each time: new values leave it as it is, so that a
    // screen reader keeps its place while the list refreshes. Rows that are gone (the filter,
    // a new list) take their cells with them.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
        return;
    const int rows = rowCount();
    const int columns = columnCount();
    for (auto cell = _cells.begin(); cell != _cells.end();) {
        // When a filter cuts 10 rows to 4, the cells of rows 4 to 9 go and those of rows 0 to 3
        // stay, now reading the new rows. Headers, at row -1, go only when their column does.
        if (cell.key().first >= rows || cell.key().second >= columns) {
            QAccessible::deleteAccessibleInterface(cell.value());
            // erase() returns the next entry, so the loop steps forward by itself only when a cell
            // is kept.
            cell = _cells.erase(cell);
        } else {
            ++cell;
        }
    }
}

void OverviewTableAccessible::forgetCells() const
{
    for (const QAccessible::Id id : std::as_const(_cells))
        QAccessible::deleteAccessibleInterface(id);
    // The ids are dead after the loop; left in the map, they would keep cellInterface() from
    // making new cells.
    _cells.clear();
}
