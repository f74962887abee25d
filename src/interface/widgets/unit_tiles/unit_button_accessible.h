#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// What a screen reader finds for a unit tile's switch and panel buttons: a check box whose
// checked state is what the unit runs. Qt's own button interface answers the toggle action by
// flipping that state without a press, which would show a choice that was never sent; here
// toggling and pressing both press the button, as a click does, and only the unit's answer
// (or the tile's own write) changes the checked state.
class UnitButtonAccessible : public QAccessibleWidget
{
public:
    explicit UnitButtonAccessible(QAbstractButton *button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Makes the unit tiles' buttons known to the accessibility framework; installed once.
    static void install();

private:
    QAbstractButton *button() const;
};
