/*
 * Lays out a tile without controls, a house picture with three values beside six demand entries,
 * and keeps its nine labels filled from the unit's actual data. The panels append the widgets they
 * create to lists passed in by the tile's constructor, which collects the labels from them in the
 * order of shownData. From then on each DataLog::changed runs redraw, which matches labels and
 * data purely by position. The helper widgets use no Qt layouts; each places its children in
 * resizeEvent as shares of its own size. Labels of one panel join one TextSizeGroup, which several
 * tiles can share.
 */
#include "vmc_widget.h"

#include "house_assets.h"
#include "interface/partials/fitted_label.h"
#include "interface/partials/text_size_group.h"
#include "interface/partials/tinted_picture.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "models/product_info.h"
#include "service/tile.h"
#include "unit_control_tile.h"

#include <QVBoxLayout>

#include <array>

namespace {

constexpr qreal valueSize = 18;
// The actual data shown: fan control output, relative humidity, presence over the house; then
// the demands of the background, humidity, presence, night cooling, CO2 and the remote control.
constexpr std::array<int, 9> shownData{1, 3, 6, 8, 9, 10, 11, 12, 13};
constexpr qreal smallestValueSize = 6;

// The label gets only a plain pointer to the group; the tile holds the shared pointer that keeps
// the group alive.
FittedLabel *valueLabel(TextSizeGroup &sizes, QWidget *parent)
{
    auto *label = new FittedLabel(valueSize, smallestValueSize, parent);
    label->setSizeGroup(&sizes);
    label->setMaxLines(2);
    return label;
}

TintedPicture *icon(const char *name, QWidget *parent)
{
    return new TintedPicture(HouseAssets::path(name), Themes::activeIconColor(), parent);
}

// One column over the house: the value above its icon (4 and 6 parts of the height).
class HouseColumnWidget : public QWidget
{
public:
    HouseColumnWidget(const char *iconName, TextSizeGroup &sizes, QWidget *parent)
        : QWidget(parent), _value(valueLabel(sizes, this)), _icon(icon(iconName, this))
    {
    }
    FittedLabel *value() const { return _value; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const qreal valueHeight = height() * 0.4;
        _value->setGeometry(QRectF(0, 0, width(), valueHeight).toRect());
        _icon->setGeometry(QRectF(0, valueHeight, width(), height() - valueHeight).toRect());
    }

private:
    FittedLabel *_value;
    TintedPicture *_icon;
};

// The house of the VMC tile with its three columns spread over the middle of the house.
class VmcHouseWidget : public QWidget
{
public:
    // The columns parameter is an output: the caller reads the new widgets from it. The whole list
    // is then copied for the layout, so it must come in empty, or foreign widgets would be placed
    // here too.
    VmcHouseWidget(QList<HouseColumnWidget *> &columns, TextSizeGroup &sizes, QWidget *parent = nullptr)
        : QWidget(parent), _picture(new TintedPicture(HouseAssets::path(HouseAssets::vmcHouse), HouseAssets::houseColour(), this))
    {
        _picture->setFillsBox(true);
        // This order must match the first three entries of shownData (1, 3, 6), since values are
        // assigned by position.
        for (const char *name : {HouseAssets::inletFan, HouseAssets::humidity, HouseAssets::presence})
            columns.append(new HouseColumnWidget(name, sizes, this));
        _columns = columns;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        _picture->setGeometry(rect());
        // In a house of 200 by 100 the area starts at (36, 44) and measures 128 by 30, so each of
        // the three columns is about 42.7 wide and the second starts at x = 78.7, rounded to 79.
        const QRectF area(width() * 0.18, height() * 0.44, width() * 0.64, height() * 0.30);
        const qreal columnWidth = area.width() / _columns.size();
        for (int i = 0; i < _columns.size(); ++i)
            _columns[i]->setGeometry(QRectF(area.left() + i * columnWidth, area.top(), columnWidth, area.height()).toRect());
    }

private:
    TintedPicture *_picture;
    QList<HouseColumnWidget *> _columns;
};

// One demand: its icon (6 parts of the width) and, in the other 4, the fan above the value.
class DemandEntryWidget : public QWidget
{
public:
    DemandEntryWidget(const char *iconName, TextSizeGroup &sizes, QWidget *parent)
        : QWidget(parent)
        , _icon(icon(iconName, this))
        , _fan(icon(HouseAssets::inletFan, this))
        , _value(valueLabel(sizes, this))
    {
        // Right alignment keeps the icon next to its fan and value, however wide the entry
        // becomes.
        _icon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    FittedLabel *value() const { return _value; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const qreal iconWidth = width() * 0.6;
        _icon->setGeometry(QRectF(0, 0, iconWidth - 3, height()).toRect());
        _fan->setGeometry(QRectF(iconWidth, 0, width() - iconWidth, height() / 2.0).toRect());
        _value->setGeometry(QRectF(iconWidth, height() / 2.0, width() - iconWidth, height() / 2.0).toRect());
    }

private:
    TintedPicture *_icon;
    TintedPicture *_fan;
    FittedLabel *_value;
};

// Two columns of three demands.
class DemandWidget : public QWidget
{
public:
    DemandWidget(QList<DemandEntryWidget *> &entries, TextSizeGroup &sizes, QWidget *parent = nullptr) : QWidget(parent)
    {
        using namespace HouseAssets;
        // This order must match the last six entries of shownData (8 to 13). The list must come in
        // empty, as with the house columns.
        for (const char *name : {background, humidity, presence, night, co2, remoteSwitch})
            entries.append(new DemandEntryWidget(name, sizes, this));
        _entries = entries;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const qreal h = height();
        // Each gap is 15% of a third of the height, and three rows need two gaps. With h = 300 the
        // gap is 15 and an entry 90 high, so the rows start at 0, 105 and 210 and the last one
        // ends at 300.
        const qreal gap = 0.15 * h / 3;
        const qreal entryHeight = (h - 2 * gap) / 3;
        const qreal half = width() / 2.0;
        for (int i = 0; i < _entries.size(); ++i) {
            // Entries fill the first column from top to bottom, then the second: i = 4 (co2) lands
            // in column 1, row 1.
            const int column = i / 3;
            const int row = i % 3;
            _entries[i]->setGeometry(
                QRectF(column * half, row * (entryHeight + gap), half * 0.96, entryHeight).toRect());
        }
    }

private:
    QList<DemandEntryWidget *> _entries;
};

// The house at the left, the demands at the right, each half of the width.
class VmcContent : public QWidget
{
public:
    // Both widgets arrive without a parent; setting it here hands their ownership to this widget.
    VmcContent(QWidget *house, QWidget *demand) : _house(house), _demand(demand)
    {
        house->setParent(this);
        demand->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Leaves 4 pixels between the halves. An odd pixel goes to the demands: at width 201 the
        // house is 98 wide and the demands start at 102 with a width of 99.
        const int half = width() / 2;
        _house->setGeometry(0, 0, half - 2, height());
        _demand->setGeometry(half + 2, 0, width() - half - 2, height());
    }

private:
    QWidget *_house;
    QWidget *_demand;
};

} // namespace

// Defined here because the header only forward-declares TextSizeGroup, while make_shared needs the
// complete type.
std::shared_ptr<TextSizeGroup> VmcTextSizes::makeGroup()
{
    return std::make_shared<TextSizeGroup>();
}

// Both groups in sizes must be non-null, as they are dereferenced below. The parameters are moved
// from in the initialiser list, so the body reads only the members _args and _sizes.
VMCWidget::VMCWidget(TileWidgetArgs args, VmcTextSizes sizes, QWidget *parent)
    : QWidget(parent), _args(std::move(args)), _sizes(std::move(sizes))
{
    QList<HouseColumnWidget *> columns;
    QList<DemandEntryWidget *> entries;
    auto *house = new VmcHouseWidget(columns, *_sizes.house);
    auto *demand = new DemandWidget(entries, *_sizes.demand);
    // House labels go in before demand labels, so that _values[i] shows the data index
    // shownData[i].
    for (HouseColumnWidget *column : columns)
        _values.append(column->value());
    for (DemandEntryWidget *entry : entries)
        _values.append(entry->value());

    BasicTileWidget::Options options;
    options.title = ventilationTitle();
    options.unitState = QString();
    options.delegate = _args.delegate;
    options.contextable = this;
    options.content = new VmcContent(house, demand);
    _frame = new BasicTileWidget(std::move(options), this);
    setAccessibleName(_frame->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);

    // The signal only reports later changes, so the direct redraw below gives the labels their
    // first texts. With the tile as receiver, the connection ends when the tile is destroyed.
    connect(&_args.widgetContext.product()->dataLog(), &DataLog::changed, this, &VMCWidget::redraw);
    redraw();
}

// The loop runs over the labels, so there may never be more of them than entries in shownData; now
// both are nine (3 + 6). Adding a column or a demand means extending both at the same position.
void VMCWidget::redraw()
{
    QStringList texts;
    for (int i = 0; i < _values.size(); ++i) {
        const QString text = _args.widgetContext.getFormattedDataValueWithIndex(shownData[i]);
        _values[i]->setText(text);
        _values[i]->setToolTip(text); // the whole text, where a small tile shortens it
        _values[i]->update();
        texts << text;
    }
    // Puts all the texts on the tile itself as one string, in label order.
    setProperty(Tile::valueProperty, texts.join(QStringLiteral(", ")));
}
