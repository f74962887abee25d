#pragma once

#include "device_widget.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

// What a screen reader and UI automation find for a card: its buttons, which the card draws
// itself, as push buttons with a press action, ahead of the card's child widgets (its note).
class DeviceWidgetAccessible : public QAccessibleWidget
{
public:
    explicit DeviceWidgetAccessible(DeviceWidget *card);
    ~DeviceWidgetAccessible() override;
    DeviceWidgetAccessible(const DeviceWidgetAccessible &) = delete;
    DeviceWidgetAccessible &operator=(const DeviceWidgetAccessible &) = delete;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The child index of a shown button of the card, -1 for one not shown.
    static int indexOf(const DeviceWidget &card, DeviceWidget::Action action);
    // Makes cards known to the accessibility framework; installed once, on the first card.
    static void install();

private:
    DeviceWidget *card() const;
    QAccessibleInterface *buttonInterface(DeviceWidget::Action action) const;

    // Made when first asked for, owned by the framework's cache and let go with this one.
    mutable QHash<int, QAccessible::Id> _buttons;
};

// One button of a card.
class CardButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CardButtonAccessible(DeviceWidget *card, DeviceWidget::Action action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    DeviceWidget::Action action() const { return _action; }

private:
    QPointer<DeviceWidget> _card;
    DeviceWidget::Action _action;
};
