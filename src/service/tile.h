#pragma once

#include "models/tile_grid.h"
#include "tile_widget_args.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class DisplayProductInfo;

// The kinds of tile the dashboards know.
enum class TileKind { dwtw, vmc, vmb, vmd, setting, data };

// What a setting, data or unit-control tile shows: its kind and what its widget is made from.
struct ItemTileContent
{
    TileKind kind;
    TileWidgetArgs args;
};

// What the device tile of a dashboard shows: the unit's card.
struct DeviceTileContent
{
    std::shared_ptr<DisplayProductInfo> product;
    TileActionDelegate *delegate = nullptr;
    bool isCombined = false;
};

// Nothing the dashboards make; a grid's own widget maker knows what such a tile shows.
using TileContent = std::variant<std::monostate, ItemTileContent, DeviceTileContent>;

// One tile of a dashboard: what it shows, the cells it asks for, and where the last layout put
// it. The user interface makes the widget of a tile from its content. Tiles are told apart by
// identity; `key` is unique on a dashboard and names the tile's place in the grid.
struct Tile
{
    // The property in which a tile widget keeps the value it shows, said with its title.
    static constexpr const char *valueProperty = "tileValue";

    Tile(QString key, TileSize size, TileContent content = {}, std::optional<QString> letter = std::nullopt,
         std::optional<QColor> letterColor = std::nullopt)
        : key(std::move(key)), size(size), content(std::move(content)), letter(std::move(letter)),
          letterColor(letterColor)
    {
    }
    Tile(const Tile &) = delete;
    Tile &operator=(const Tile &) = delete;

    QString key;
    TileSize size;
    TileContent content;
    std::optional<QString> letter;      // corner letter on a combined dashboard
    std::optional<QColor> letterColor;  // colour of the corner mark
    TileSize layoutSize;                // from the last layout
    TilePosition position;              // from the last layout
    std::optional<QSizeF> pixelSize;    // from the last layout
};
