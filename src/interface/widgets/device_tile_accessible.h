#pragma once

#include <QAccessibleWidget>

class DeviceTile;

// What a screen reader and UI automation find for a tile: a button that opens the unit, or on
// the discovered page a check box whose checked state says whether the unit is ticked. Either
// way its default action is the tap.
class DeviceTileAccessible : public QAccessibleWidget
{
public:
    explicit DeviceTileAccessible(DeviceTile *tile);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Makes tiles known to the accessibility framework; installed once, on the first tile.
    static void install();

private:
    DeviceTile *tile() const;
};
