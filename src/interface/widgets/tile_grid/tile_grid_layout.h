#pragma once

#include "service/tile.h"

#include <QLayout>
#include <QList>

#include <memory>

// Lays the tiles of a dashboard out in square cells, in list order (first fit, never moving
// back), 10 apart and 10 from the edges, and grows down as far as they need. Its items are the
// tiles' boxes, found by the "tileKey" property that holds their tile's key.
class TileGridLayout : public QLayout
{
    Q_OBJECT

public:
    using Tiles = QList<std::shared_ptr<Tile>>;
    static constexpr const char *keyProperty = "tileKey";

    explicit TileGridLayout(QWidget *parent = nullptr);
    ~TileGridLayout() override;

    // A new layout is made unless the column count and the very same tiles are given again.
    void setTiles(Tiles tiles, int columnCount);
    const Tiles &tiles() const { return _tiles; }
    int columnCount() const { return _columns; }
    bool shouldRelayout(const Tiles &tiles, int columnCount) const;

    // Places the tiles for this width: their cells, positions and pixel sizes; the grid's size.
    QSize getSize(int width) const;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    QLayoutItem *itemFor(const QString &key) const;

    QList<QLayoutItem *> _items;
    Tiles _tiles;
    int _columns = 4;
};
