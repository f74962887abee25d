/*
 * Presents the buttons a card paints itself as accessible children, numbered ahead of its real
 * child widgets. The card's interface asks the card for its shown actions on each query, so child
 * indexes shift as buttons appear or go. A button's interface is made on first request, registered
 * with the framework and found again through the id kept in _buttons. It holds little more than
 * the card and an action, and gets its name, place, state and presses from the card.
 */
#include "device_widget_accessible.h"

#include "interface/accessible_factory.h"

#include <QWidget>
#include <QWindow>

// A group of buttons, named after its unit.
DeviceWidgetAccessible::DeviceWidgetAccessible(DeviceWidget *card) : QAccessibleWidget(card, QAccessible::Grouping)
{
}

DeviceWidgetAccessible::~DeviceWidgetAccessible()
{
    // A button's interface has no QObject whose destruction would let it go, so each registered id
    // is released here.
    for (const QAccessible::Id id : std::as_const(_buttons))
        QAccessible::deleteAccessibleInterface(id);
}

DeviceWidget *DeviceWidgetAccessible::card() const
{
    return static_cast<DeviceWidget *>(widget());
}

// The place among the shown buttons, not the enum value: with only hardware and info shown, info
// is 1 although its enum value is 3.
int DeviceWidgetAccessible::indexOf(const DeviceWidget &card, DeviceWidget::Action action)
{
    return static_cast<int>(card.shownActions().indexOf(action));
}

QAccessibleInterface *DeviceWidgetAccessible::buttonInterface(DeviceWidget::Action action) const
{
    const int key = static_cast<int>(action);
    // An id of 0 means none was registered yet. A stored id can also outlive its interface; the
    // lookup then gives null, and the insert below replaces the old id.
    if (const QAccessible::Id id = _buttons.value(key)) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(id))
            return known;
    }
    QAccessibleInterface *made = new CardButtonAccessible(card(), action);
    _buttons.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

int DeviceWidgetAccessible::childCount() const
{
    return static_cast<int>(card()->shownActions().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface *DeviceWidgetAccessible::child(int index) const
{
    const QList<DeviceWidget::Action> shown = card()->shownActions();
    if (index < 0)
        return nullptr;
    // With three buttons shown, indexes 0 to 2 are buttons and index 3 is child 0 of the base
    // class. childCount and indexOfChild must keep to the same split.
    if (index < shown.size())
        return buttonInterface(shown[index]);
    return QAccessibleWidget::child(index - static_cast<int>(shown.size()));
}

int DeviceWidgetAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Buttons are told from child widgets by their null object. The search then compares pointers,
    // and a known button that is no longer shown gives -1.
    if (child->object() == nullptr && child->parent() == this && child->role() == QAccessible::Button) {
        for (auto it = _buttons.cbegin(); it != _buttons.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return indexOf(*card(), static_cast<DeviceWidget::Action>(it.key()));
        }
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // -1 has to pass through unshifted: with three buttons shown, adding the offset would turn it
    // into 2, the index of the last button.
    return widgetIndex < 0 ? -1 : widgetIndex + static_cast<int>(card()->shownActions().size());
}

QAccessibleInterface *DeviceWidgetAccessible::childAt(int x, int y) const
{
    // The framework asks in screen coordinates, while actionRect is in the card's own.
    const QPoint local = card()->mapFromGlobal(QPoint(x, y));
    for (const DeviceWidget::Action action : card()->shownActions()) {
        if (card()->actionRect(action).contains(local))
            return buttonInterface(action);
    }
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *DeviceWidgetAccessible::focusChild() const
{
    // The buttons are not widgets, so the base class cannot find focus on one; the card's own mark
    // is asked first.
    if (const std::optional<DeviceWidget::Action> focused = card()->focusedAction())
        return buttonInterface(*focused);
    return QAccessibleWidget::focusChild();
}

void DeviceWidgetAccessible::install()
{
    installAccessibleFactory<DeviceWidget, DeviceWidgetAccessible>();
}

CardButtonAccessible::CardButtonAccessible(DeviceWidget *card, DeviceWidget::Action action)
    : _card(card)
    , _action(action)
{
}

bool CardButtonAccessible::isValid() const
{
    // The interface can outlive both the card, when _card turns null, and the button's time on
    // show.
    return _card && _card->shownActions().contains(_action);
}

QObject *CardButtonAccessible::object() const
{
    return nullptr;
}

QWindow *CardButtonAccessible::window() const
{
    return _card ? _card->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CardButtonAccessible::parent() const
{
    // Gives the card's cached interface, the same pointer that indexOfChild compares with itself.
    return _card ? QAccessible::queryAccessibleInterface(_card.data()) : nullptr;
}

QAccessibleInterface *CardButtonAccessible::child(int) const
{
    return nullptr;
}

int CardButtonAccessible::childCount() const
{
    return 0;
}

int CardButtonAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *CardButtonAccessible::childAt(int, int) const
{
    return nullptr;
}

QString CardButtonAccessible::text(QAccessible::Text type) const
{
    if (!_card || type != QAccessible::Name)
        return {};
    return _card->actionName(_action);
}

void CardButtonAccessible::setText(QAccessible::Text, const QString &)
{
}

QRect CardButtonAccessible::rect() const
{
    if (!_card)
        return {};
    const QRect local = _card->actionRect(_action);
    // Only the corner is mapped to the screen; the size carries over.
    return QRect(_card->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role CardButtonAccessible::role() const
{
    return QAccessible::Button;
}

QAccessible::State CardButtonAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        // Returns early because the lines below dereference _card, which may be null here.
        state.invalid = true;
        return state;
    }
    state.invisible = !_card->isVisible();
    state.disabled = !_card->isActionEnabled(_action);
    state.focusable = !state.disabled;
    state.focused = _card->focusedAction() == _action;
    return state;
}

void *CardButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes, the action part lies at another address than the
    // object's start, and the caller gets only a void pointer.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList CardButtonAccessible::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void CardButtonAccessible::doAction(const QString &actionName)
{
    if (!_card)
        return;
    if (actionName == pressAction())
        _card->trigger(_action);
    else if (actionName == setFocusAction())
        _card->focusAction(_action);
}

QStringList CardButtonAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
