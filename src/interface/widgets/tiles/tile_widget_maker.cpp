/*
 * Turns the content of a tile, a variant, into a new widget: item tiles by their kind, device
 * tiles as a device widget inside a rounded white card. The maker holds only a pointer to the
 * settings writer, which has to outlive the maker and the setting tiles, as those keep a reference
 * to it.
 */
#include "tile_widget_maker.h"

#include "basic_actual_data_widget.h"
#include "basic_setting_widget.h"
#include "interface/delegates/device_action_delegate.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/device_widget.h"
#include "models/display_product_info.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "interface/widgets/unit_tiles/vmb_widget.h"
#include "interface/widgets/unit_tiles/vmd_widget.h"
#include "service/tile.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The device tile: the unit's picture card, clipped to a white card's rounded shape.
class DeviceTileCard : public QWidget
{
public:
    // The layout makes the content a child of the card and keeps it 2 pixels off the bottom, where
    // the card ends.
    DeviceTileCard(DeviceWidget *content)
    {
        setAccessibleName(content->device()->name());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 2);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Themes::paintCard(painter, QRectF(rect()).adjusted(0, 0, 0, -2), Qt::white);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const CardDecoration card = Themes::cardDecoration(Qt::white);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), card.radius, card.radius);
        // The layout has this single item, added in the constructor. Without the mask the
        // content's square corners would cover the card's round ones.
        layout()->itemAt(0)->widget()->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
};

} // namespace

// The widget is made without a parent, so the caller has to give it one or delete it, and must be
// ready for null.
QWidget *TileWidgetMaker::make(const Tile &tile) const
{
    if (const auto *item = std::get_if<ItemTileContent>(&tile.content)) {
        // This is a copy because the tile is const: the moves below empty only the copy, so the
        // same tile can be drawn again.
        TileWidgetArgs args = item->args;
        switch (item->kind) {
        case TileKind::setting: return new BasicSettingWidget(std::move(args), *_writes, _assetsDir);
        case TileKind::data: return new BasicActualDataWidget(std::move(args), _assetsDir);
        case TileKind::dwtw: return new DWTWWidget(std::move(args), *_writes);
        case TileKind::vmc: return new VMCWidget(std::move(args), _vmcSizes);
        case TileKind::vmb: return new VmbWidget(std::move(args), *_writes);
        case TileKind::vmd: return new VmdWidget(std::move(args), *_writes);
        }
        return nullptr;
    }
    if (const auto *device = std::get_if<DeviceTileContent>(&tile.content)) {
        DeviceWidget::Options options;
        options.device = device->product;
        options.delegate = dynamic_cast<DeviceActionDelegate *>(device->delegate);
        options.background = Themes::tileColorForDeviceState(device->product->state());
        options.showIdentifierAndName = device->isCombined;
        options.showCloseButton = false;
        options.picturesDir = _assetsDir;
        return new DeviceTileCard(new DeviceWidget(std::move(options)));
    }
    return nullptr;
}
