#pragma once

#include "interface/partials/progress_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// The texts of every label below root, in the order Qt finds them.
inline QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// The progress button below root with this text; none when there is none.
inline ProgressButton *buttonLabelled(const QWidget *root, const QString &text)
{
    for (ProgressButton *button : root->findChildren<ProgressButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The operable controls a widget draws itself (a card's buttons): children of its accessible
// interface only, with no object of their own. Item views' cells are not counted here.
inline QList<QAccessibleInterface *> drawnControls(QWidget *widget)
{
    QList<QAccessibleInterface *> drawn;
    QAccessibleInterface *face
        = qobject_cast<QAbstractItemView *>(widget) ? nullptr : QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; face && i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        if (child && !child->object() && child->actionInterface())
            drawn.append(child);
    }
    return drawn;
}

// The names of the visible buttons under root, those a widget draws itself included, in the
// order Qt finds them.
inline QStringList buttonNames(QWidget *root)
{
    QStringList names;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root))
            names.append(button->accessibleName());
    }
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        for (QAccessibleInterface *drawn : drawnControls(widget)) {
            if (drawn->role() == QAccessible::Button)
                names.append(drawn->text(QAccessible::Name));
        }
    }
    return names;
}

// The operable controls, dialogs and keyboard-reachable widgets under root (root included)
// that a screen reader could not name: it reads the accessible name, else what the widget's
// accessible interface offers (a button's or a label's text).
inline QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        QString name = widget->accessibleName();
        if (name.isEmpty()) {
            if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget))
                name = face->text(QAccessible::Name);
        }
        const bool operable = button || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QLineEdit *>(widget)
                              || qobject_cast<QAbstractItemView *>(widget) || widget->inherits("TileDraggable");
        const bool reachable = (widget->focusPolicy() & Qt::TabFocus) != 0;
        const bool dialog = qobject_cast<QDialog *>(widget) != nullptr;
        if ((dialog || ((operable || reachable) && widget->focusPolicy() != Qt::NoFocus)) && name.trimmed().isEmpty())
            unnamed.append(QString::fromLatin1(widget->metaObject()->className()) + ":" + widget->objectName());
        // The cells of item views are checked below.
        for (const QAccessibleInterface *drawn : drawnControls(widget)) {
            if (drawn->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(QString::fromLatin1(widget->metaObject()->className()) + ":" + widget->objectName()
                    + " drawn control");
        }
    }
    // The lines of lists and the cells of tables are named by their texts.
    for (const QAbstractItemView *view : root->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                if (!(cell.flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEditable)))
                    continue;
                const QString name = cell.data(Qt::AccessibleTextRole).toString().isEmpty()
                                         ? cell.data().toString()
                                         : cell.data(Qt::AccessibleTextRole).toString();
                if (name.trimmed().isEmpty())
                    unnamed.append(QStringLiteral("%1 row %2 column %3").arg(view->objectName()).arg(row).arg(column));
            }
        }
    }
    return unnamed;
}

