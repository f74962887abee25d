#pragma once

#include "service/tile.h"
#include "service/tile_widget_args.h"

#include <QWidget>

#include <optional>

class BasicTileWidget;

// What the tiles of one catalog item share: the frame, the report of the shown value into the
// data point sink, and the item's picture from the folder of downloaded icons.
class BasicItemTile : public QWidget, public Contextable
{
    Q_OBJECT

public:
    const WidgetContext &widgetContext() const override { return _args.widgetContext; }
    BasicTileWidget *frame() const { return _frame; }
    // The text the tile shows for its value.
    virtual QString valueText() const = 0;
    // The value as the unit reported it, for the data point sink (a support engineer sees what
    // the unit holds, not a value still on its way); the shown text unless a tile says otherwise.
    virtual QString reportedText() const { return valueText(); }
    // What a screen reader hears after the tile's name: the shown value unless a tile adds to it.
    virtual QString spokenText() const { return valueText(); }

protected:
    // iconFolder: the backend's folder of the item's icon (ApiService::settingIconFolder, ...).
    BasicItemTile(TileWidgetArgs args, QString assetsDir, QString iconFolder, QWidget *parent);

    // Puts the frame in; to be called once by the constructor of the tile.
    void setFrame(BasicTileWidget *frame, const std::optional<QString> &iconFile, QString name, QString term);
    const TileWidgetArgs &args() const { return _args; }
    // Tells the tile's box (and so a screen reader) and the data point sink the value now shown.
    void announceValue();

private:
    void findPicture(const QString &iconFile);

    TileWidgetArgs _args;
    QString _assetsDir;
    QString _iconFolder;
    QString _name;
    QString _term;
    BasicTileWidget *_frame = nullptr;
    std::optional<QString> _reported; // the value text last written into the sink
};
