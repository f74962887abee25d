#pragma once

#include "models/tile_grid.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

// One tile of a dashboard: the widget it shows, the cells it asks for, and where the last layout
// put it. Tiles are told apart by identity; `key` is unique on a dashboard and names the tile's
// place in the grid.
struct Tile
{
    // The property in which a tile widget keeps the value it shows, said with its title.
    static constexpr const char *valueProperty = "tileValue";

    Tile(QString key, TileSize size, QWidget *widget, std::optional<QString> letter = std::nullopt,
         std::optional<QColor> letterColor = std::nullopt)
        : key(std::move(key)), size(size), widget(widget), letter(std::move(letter)), letterColor(letterColor)
    {
    }
    // A widget that never reached a grid goes with its tile; one in a grid belongs to the grid.
    ~Tile()
    {
        if (widget && !widget->parent())
            delete widget.data();
    }
    Tile(const Tile &) = delete;
    Tile &operator=(const Tile &) = delete;

    QString key;
    TileSize size;
    QPointer<QWidget> widget;
    std::optional<QString> letter;      // corner letter on a combined dashboard
    std::optional<QColor> letterColor;  // colour of the corner mark
    TileSize layoutSize;                // from the last layout
    TilePosition position;              // from the last layout
    std::optional<QSizeF> pixelSize;    // from the last layout
};
