#pragma once

#include <QLayout>
#include <QList>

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

private:
    QList<QLayoutItem *> _items;
};
