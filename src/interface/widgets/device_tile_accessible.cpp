/*
 * Describes a tile to assistive technology by asking the tile afresh on each call, so ticking or a
 * change of mode needs no update here.
 */
#include "device_tile_accessible.h"

#include "device_tile.h"
#include "interface/accessible_factory.h"

DeviceTileAccessible::DeviceTileAccessible(DeviceTile *tile)
    : QAccessibleWidget(tile, tile->isTickable() ? QAccessible::CheckBox : QAccessible::Button)
{
}

DeviceTile *DeviceTileAccessible::tile() const
{
    // The cast holds because the constructor accepts nothing but a DeviceTile.
    return static_cast<DeviceTile *>(widget());
}

QAccessible::Role DeviceTileAccessible::role() const
{
    // A tile may become tickable after its interface was made.
    return tile()->isTickable() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State DeviceTileAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (tile()->isTickable()) {
        state.checkable = true;
        // The overlay's presence is the tick itself, so there is no second flag to keep in step.
        state.checked = tile()->hasSelectionOverlay();
    }
    return state;
}

QStringList DeviceTileAccessible::actionNames() const
{
    // The tile's own action comes first, ahead of those of the base class.
    return QStringList{tile()->isTickable() ? toggleAction() : pressAction()} + QAccessibleWidget::actionNames();
}

void DeviceTileAccessible::doAction(const QString &actionName)
{
    if (actionName == (tile()->isTickable() ? toggleAction() : pressAction()))
        tile()->tap();
    else
        QAccessibleWidget::doAction(actionName);
}

void DeviceTileAccessible::install()
{
    installAccessibleFactory<DeviceTile, DeviceTileAccessible>();
}
