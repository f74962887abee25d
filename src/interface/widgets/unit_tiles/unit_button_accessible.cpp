/*
 * Presents a button to assistive technology as a check box and turns both its toggle and its press
 * action into a real click, leaving other actions to QAccessibleWidget.
 */
#include "unit_button_accessible.h"

#include "base_ventilation_switch.h"
#include "control_button.h"
#include "interface/accessible_factory.h"

UnitButtonAccessible::UnitButtonAccessible(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::CheckBox)
{
}

QAbstractButton *UnitButtonAccessible::button() const
{
    // The constructor accepts only a QAbstractButton, so the cast needs no check.
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::State UnitButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QStringList UnitButtonAccessible::actionNames() const
{
    return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void UnitButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        // For a disabled button the request ends here, without reaching the base class.
        if (button()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void UnitButtonAccessible::install()
{
    installAccessibleFactory<ControlButton, UnitButtonAccessible>();
    installAccessibleFactory<BaseVentilationSwitch, UnitButtonAccessible>();
}
