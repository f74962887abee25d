/*
 * Gives the widget service two factories for dashboard tiles: one picks the widget class by kind,
 * the other wraps a device widget in a white card. Registering builds no widget; that happens when
 * a factory is called.
 */
#include "tile_widget_kinds.h"

#include "basic_actual_data_widget.h"
#include "basic_setting_widget.h"
#include "interface/delegates/device_action_delegate.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/device_widget.h"
#include "models/display_product_info.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "interface/widgets/unit_tiles/vmb_widget.h"
#include "interface/widgets/unit_tiles/vmc_widget.h"
#include "interface/widgets/unit_tiles/vmd_widget.h"
#include "service/widget_service.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The device tile: the unit's picture card, clipped to a white card's rounded shape.
class DeviceTileCard : public QWidget
{
public:
    // The 2 pixels at the bottom match the strip that paintEvent and resizeEvent leave below the
    // card. The content must not be null, as its device names the card.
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
    // The content is a child and paints over the card's corners, so it is masked to the same
    // rounded shape at every size. The mask is in the content's own coordinates, which agree with
    // the card's because the layout puts the content at 0, 0.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const CardDecoration card = Themes::cardDecoration(Qt::white);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), card.radius, card.radius);
        layout()->itemAt(0)->widget()->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
};

} // namespace

void installTileWidgetKinds(WidgetService &widgets, SettingWrites &writes, const QString &assetsDir)
{
    using Kind = WidgetService::WidgetKind;
    // The settings writer is captured by reference and must outlive this factory; the folder name
    // is copied.
    widgets.setWidgetFactory([&writes, assetsDir](Kind kind, TileWidgetArgs args) -> QWidget * {
        switch (kind) {
        case Kind::setting: return new BasicSettingWidget(std::move(args), writes, assetsDir);
        case Kind::data: return new BasicActualDataWidget(std::move(args), assetsDir);
        case Kind::dwtw: return new DWTWWidget(std::move(args), writes);
        case Kind::vmc: return new VMCWidget(std::move(args));
        case Kind::vmb: return new VmbWidget(std::move(args), writes);
        case Kind::vmd: return new VmdWidget(std::move(args), writes);
        }
        return nullptr;
    });
    widgets.setDeviceTileFactory(
        [assetsDir](std::shared_ptr<DisplayProductInfo> product, TileActionDelegate *delegate, bool isCombined) {
            DeviceWidget::Options options;
            options.device = product;
            // The cast gives null when the delegate is of another type.
            options.delegate = dynamic_cast<DeviceActionDelegate *>(delegate);
            options.background = Themes::tileColorForDeviceState(product->state());
            options.showIdentifierAndName = isCombined;
            options.showCloseButton = false;
            options.picturesDir = assetsDir;
            return new DeviceTileCard(new DeviceWidget(std::move(options)));
        });
}
