#pragma once

#include <QLayout>
#include <QList>

#include <functional>

// Lays device tiles out in rows: as many columns as keep each tile at most 200 wide, 10 apart
// in both directions, each tile 0.75 as wide as it is high. Its height follows its width, so
// a scroll area around it scrolls the rows.
class DeviceGridLayout : public QLayout
{
    Q_OBJECT

public:
    static constexpr int maxTileWidth = 200;
    static constexpr int spacing = 10;
    static constexpr qreal widthToHeight = 0.75;

    struct Geometry
    {
        int columns = 1;
        qreal tileWidth = 0;
        qreal tileHeight = 0;
    };
    static Geometry geometryFor(int width);

    explicit DeviceGridLayout(QWidget *parent = nullptr);
    ~DeviceGridLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

    // Inside a scroll area: the width the grid has while no scroll bar shows. A bar's width
    // then comes out of the right margin, not out of the tiles, so cards keep their size (and
    // their pictures need drawing at one size only) whether or not the list scrolls. Asked
    // as the grid is placed, so it holds at every step of the bar's coming and going.
    void setWidthWithoutScrollBar(std::function<int()> width) { _widthWithoutScrollBar = std::move(width); }

private:
    QMargins marginsAt(int width) const;

    QList<QLayoutItem *> _items;
    std::function<int()> _widthWithoutScrollBar;
};
