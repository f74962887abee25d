#pragma once

#include <QString>

// The dashboard as its grid sees it when the user moves a tile.
class TileDraggableDelegate
{
public:
    virtual ~TileDraggableDelegate() = default;
    // Whether the tile of draggedKey may be put in the place of the tile of targetKey.
    virtual bool shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const = 0;
    // Puts the dragged tile in front of the target.
    virtual void moveTiles(const QString &draggedKey, const QString &targetKey) = 0;
};
