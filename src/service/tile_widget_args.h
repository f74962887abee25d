#pragma once

#include "models/dto/support_request_data.h"
#include "widget_context.h"

#include <QString>

#include <functional>

// A tile widget: it knows the catalog items and the product it shows.
class Contextable
{
public:
    virtual ~Contextable() = default;
    virtual const WidgetContext &widgetContext() const = 0;
};

// What a tile asks of the dashboard it sits on.
class TileActionDelegate
{
public:
    virtual ~TileActionDelegate() = default;
    // The close button of the tile: take it off the dashboard.
    virtual void closeTileAction(Contextable &tile) = 0;
};

// Where a tile reports the value it shows, for a support request.
using DataPointSink = std::function<void(const SupportSyncDataPoint &)>;

// What every kind of tile widget is made from.
struct TileWidgetArgs
{
    DataPointSink streamController;
    WidgetContext widgetContext;
    QString access; // the user's access level
    TileActionDelegate *delegate = nullptr;
};
