/*
 * Sets up a tile whose panel buttons all write one setting, so a button's id is simply the number
 * of its mode. A press goes through choiceOf() to writeChoice(), and the marks come from
 * activeMode(), which reads the same setting back.
 */
#include "vmd_widget.h"

#include "house_assets.h"

#include <QCoreApplication>

namespace {

QString label(const char *text)
{
    return QCoreApplication::translate("VmdWidget", text);
}

HouseWidget::Options houseOptions()
{
    using namespace HouseAssets;
    HouseWidget::Options house;
    house.picture = path(dwtwHouse);
    house.outsideTemperature = HouseValue{path(roomTemperature), 11};
    // The fan stands between the two flows as an icon alone, without a value; the flows are boxed
    // because they cross the house's wall.
    house.flows = {{path(flowOut), 2, true}, {path(inletFan), std::nullopt}, {path(flowIn), 3, true}};
    house.climate = {{path(co2), 17}, {path(roomTemperature), 12}, {path(humidity), 15}};
    return house;
}

} // namespace

VmdWidget::VmdWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent) : UnitControlTile(std::move(args), writes, parent)
{
    using B = ControlsWidget::Button;
    using Mode = RemoteModeMainRoomMode;
    const auto mode = [](const char *text, Mode tag) { return B{label(text), int(tag)}; };
    ControlsWidget::Options controls;
    controls.titles = {QCoreApplication::translate("VmdWidget", "Function")};
    // The columns pair up entry by entry: Speed 1 with Speed 2, then Speed 3 with Speed 4.
    controls.columns = {
        {mode(QT_TRANSLATE_NOOP("VmdWidget", "Automatic"), Mode::automatic),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Speed 1"), Mode::speed1),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Speed 3"), Mode::speed3),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Speed 5"), Mode::speed5),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Repeat"), Mode::repeat)},
        {mode(QT_TRANSLATE_NOOP("VmdWidget", "Pause"), Mode::pause),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Speed 2"), Mode::speed2),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Speed 4"), Mode::speed4),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Service"), Mode::service),
         mode(QT_TRANSLATE_NOOP("VmdWidget", "Off"), Mode::off)},
    };
    controls.isActive = [this](int id) { return activeMode() == Mode(id); };
    controls.action = [this](int id) { press(Mode(id)); };
    build(switchSetting, houseOptions(), std::move(controls), {modeSetting}, [this](int id) { return choiceOf(id); });
}

std::optional<UnitControlTile::Choice> VmdWidget::choiceOf(int id) const
{
    // A mode without a code gives no choice, so its button is marked neither pending nor refused.
    const std::optional<int> code = UnitModes::code(RemoteModeMainRoomMode(id));
    return code ? std::optional(Choice{modeSetting, double(*code)}) : std::nullopt;
}

RemoteModeMainRoomMode VmdWidget::activeMode() const
{
    // A mode just written counts as active while its write is pending, because settingValue()
    // returns that value first.
    return UnitModes::mainRoomModeFromDouble(settingValue(modeSetting));
}

bool VmdWidget::press(RemoteModeMainRoomMode mode)
{
    const std::optional<Choice> choice = choiceOf(int(mode));
    // False for a mode without a code as well as for a write that was not accepted.
    return choice && writeChoice(int(mode), *choice);
}
