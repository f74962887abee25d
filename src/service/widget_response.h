#pragma once

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class ProductInfo;
struct Tile; // a dashboard tile, defined with the tile grid

// The result of building the tiles of a product's dashboard.
struct WidgetResponse
{
    QList<std::shared_ptr<Tile>> tiles;
    QStringList missingSettings;    // names of settings the user may not read
    QStringList missingData;        // names of actual data the user may not read
    QStringList unsupportedWidgets; // stored identifiers without a widget kind
    // For a combined dashboard: the product of each tile in stored order.
    std::optional<QList<std::shared_ptr<ProductInfo>>> tileOrdering;

    bool hasMissingWidgets() const
    {
        return !missingSettings.isEmpty() || !missingData.isEmpty() || !unsupportedWidgets.isEmpty();
    }
};
