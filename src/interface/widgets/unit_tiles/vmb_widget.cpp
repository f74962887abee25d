/*
 * Sets up a tile whose buttons write two different settings but share one range of ids. Ids below
 * comfortIds are fan tags and the rest are comfort tags; marks, presses and choiceOf() all split
 * them at that number. A press becomes an id, choiceOf() turns it into a setting and a code, and
 * writeChoice() sends it.
 */
#include "vmb_widget.h"

#include "house_assets.h"

#include <QCoreApplication>

namespace {

QString label(const char *text)
{
    // The text arrives as a variable, so QT_TRANSLATE_NOOP has to mark it at the call, under this
    // same context.
    return QCoreApplication::translate("VmbWidget", text);
}

HouseWidget::Options houseOptions()
{
    using namespace HouseAssets;
    HouseWidget::Options house;
    house.picture = path(dwtwHouse);
    // The first flow shows no value; its nullopt only fills the place before the box flag. With no
    // outside temperature set, the house has no row at the top left.
    house.flows = {{path(flowIn), std::nullopt, true}, {path(inletFan), 3}, {path(roomTemperature), 7}};
    house.climate = {{path(co2), 10}, {path(roomTemperature), 8}, {path(humidity), 9}};
    return house;
}

} // namespace

VmbWidget::VmbWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent) : UnitControlTile(std::move(args), writes, parent)
{
    using B = ControlsWidget::Button;
    using S82 = FunctionTypeS82;
    using S83 = FunctionTypeS83;
    const auto fan = [](const char *text, S82 tag) { return B{label(text), int(tag)}; };
    const auto comfort = [](const char *text, S83 tag) { return B{label(text), comfortIds + int(tag)}; };
    ControlsWidget::Options controls;
    controls.titles = {QCoreApplication::translate("VmbWidget", "Function")};
    controls.columns = {
        {fan(QT_TRANSLATE_NOOP("VmbWidget", "Automatic"), S82::automatic),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Speed 1"), S82::speed1),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Speed 2"), S82::speed2),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Speed 3"), S82::speed3),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Speed 4"), S82::speed4),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Speed 5"), S82::speed5)},
        {comfort(QT_TRANSLATE_NOOP("VmbWidget", "Pause"), S83::pause),
         comfort(QT_TRANSLATE_NOOP("VmbWidget", "Comfort"), S83::comfort),
         comfort(QT_TRANSLATE_NOOP("VmbWidget", "Heat"), S83::heat),
         comfort(QT_TRANSLATE_NOOP("VmbWidget", "Max speed"), S83::maxSpeed),
         comfort(QT_TRANSLATE_NOOP("VmbWidget", "None"), S83::none),
         fan(QT_TRANSLATE_NOOP("VmbWidget", "Off"), S82::off)},
    };
    // A comfort tag numbered 2 has the id 102 and is 2 again here. Off stands among the comfort
    // buttons but has a fan id, so it is compared with the fan function.
    controls.isActive = [this](int id) {
        if (id >= comfortIds)
            return activeComfortFunction() == S83(id - comfortIds);
        return activeFanFunction() == S82(id);
    };
    controls.action = [this](int id) {
        if (id >= comfortIds)
            press(S83(id - comfortIds));
        else
            press(S82(id));
    };
    // Comes last, since it takes the options over and draws the tile at once.
    build(switchSetting, houseOptions(), std::move(controls), {fanSetting, comfortSetting},
          [this](int id) { return choiceOf(id); });
}

std::optional<UnitControlTile::Choice> VmbWidget::choiceOf(int id) const
{
    if (id >= comfortIds)
        return Choice{comfortSetting, double(UnitModes::code(FunctionTypeS83(id - comfortIds)))};
    // A fan tag may have no code; its button then writes nothing and is marked neither pending nor
    // refused.
    const std::optional<int> code = UnitModes::code(FunctionTypeS82(id));
    return code ? std::optional(Choice{fanSetting, double(*code)}) : std::nullopt;
}

FunctionTypeS82 VmbWidget::activeFanFunction() const
{
    return UnitModes::s82FromDouble(settingValue(fanSetting));
}

FunctionTypeS83 VmbWidget::activeComfortFunction() const
{
    return UnitModes::s83FromDouble(settingValue(comfortSetting));
}

bool VmbWidget::press(FunctionTypeS82 tag)
{
    const std::optional<Choice> choice = choiceOf(int(tag));
    return choice && writeChoice(int(tag), *choice);
}

bool VmbWidget::press(FunctionTypeS83 tag)
{
    const std::optional<Choice> choice = choiceOf(comfortIds + int(tag));
    return choice && writeChoice(comfortIds + int(tag), *choice);
}
