/*
 * Sets up the house picture and a two-column button panel for one unit type, and turns button
 * presses into setting writes. One id space covers both columns: function tags use their own
 * number, air-quality tags are shifted by an offset. A press is translated to a setting and a
 * value and handed to the base tile's writing, while the active button is read from the unit's
 * reported data. The mark therefore follows the unit's report and not the press.
 */
#include "dwtw_widget.h"

#include "house_assets.h"

#include <QCoreApplication>

namespace {

// A label of the function column, marked for translation with QT_TRANSLATE_NOOP.
QString functionLabel(const char *text)
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup happens here,
    // under the same context name.
    return QCoreApplication::translate("DWTWWidget", text);
}

HouseWidget::Options houseOptions()
{
    using namespace HouseAssets;
    HouseWidget::Options house;
    house.picture = path(dwtwHouse);
    house.outsideTemperature = HouseValue{path(roomTemperature), 3};
    house.flows = {{path(flowOut), 7, true}, {path(inletFan), std::nullopt}, {path(flowIn), 6, true}};
    house.climate = {{path(co2), 0}, {path(roomTemperature), 4}, {path(humidity), 2}};
    return house;
}

} // namespace

DWTWWidget::DWTWWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent)
    : UnitControlTile(std::move(args), writes, parent)
{
    using B = ControlsWidget::Button;
    const auto function = [](const char *label, FTag tag) { return B{functionLabel(label), int(tag), LabelAlignment::left}; };
    // Adding the offset keeps the two kinds of tag apart: air-quality tag 3 becomes id 103. This
    // holds while function tag numbers stay below 100.
    const auto quality = [](const char *label, AQTag tag) {
        return B{QString::fromLatin1(label), airQualityIds + int(tag), LabelAlignment::right};
    };
    ControlsWidget::Options controls;
    controls.titles = {QCoreApplication::translate("DWTWWidget", "Function"),
                       QCoreApplication::translate("DWTWWidget", "Air quality")};
    controls.columns = {
        {function(QT_TRANSLATE_NOOP("DWTWWidget", "Automatic"), FTag::automatic),
         function(QT_TRANSLATE_NOOP("DWTWWidget", "Pause"), FTag::pause),
         function(QT_TRANSLATE_NOOP("DWTWWidget", "Boost"), FTag::boost),
         function(QT_TRANSLATE_NOOP("DWTWWidget", "Max Boost"), FTag::max_boost),
         function(QT_TRANSLATE_NOOP("DWTWWidget", "Night"), FTag::night),
         function(QT_TRANSLATE_NOOP("DWTWWidget", "Manual"), FTag::manual)},
        {quality("400 ppm", AQTag::ppm400), quality("600 ppm", AQTag::ppm600), quality("800 ppm", AQTag::ppm800),
         quality("1000 ppm", AQTag::ppm1000), quality("1200 ppm", AQTag::ppm1200)},
    };
    // Exactly one of the two reports is consulted per id, so each column has its own active
    // button. These handlers must split ids at the same offset as choiceOf does.
    controls.isActive = [this](int id) {
        if (id >= airQualityIds)
            return activeAirQuality() == AQTag(id - airQualityIds);
        return activeFunction() == FTag(id);
    };
    controls.action = [this](int id) {
        if (id >= airQualityIds)
            pressAirQuality(AQTag(id - airQualityIds));
        else
            pressFunction(FTag(id));
    };
    build(switchSetting, houseOptions(), std::move(controls), {functionSetting, airQualitySetting},
          [this](int id) { return choiceOf(id); });
}

std::optional<UnitControlTile::Choice> DWTWWidget::choiceOf(int id) const
{
    // A negative code means that the tag has no value to write, so such an id yields no choice and
    // a press on it writes nothing. Id 103, for example, gives setting 29 with the code of
    // air-quality tag 3.
    const int code = id >= airQualityIds ? AQTags::code(AQTag(id - airQualityIds)) : FTags::code(FTag(id));
    if (code < 0)
        return std::nullopt;
    return Choice{id >= airQualityIds ? airQualitySetting : functionSetting, double(code)};
}

FTag DWTWWidget::activeFunction() const
{
    return FTags::fromString(widgetContext().getDataValueWithIndex(activeFunctionData));
}

AQTag DWTWWidget::activeAirQuality() const
{
    return AQTags::fromString(widgetContext().getDataValueWithIndex(activeAirQualityData));
}

bool DWTWWidget::pressFunction(FTag tag)
{
    const std::optional<Choice> choice = choiceOf(int(tag));
    // Both settings are checked before the first write, so a unit that lacks one of them does not
    // get the source changed without the function.
    if (!choice || !settingValue(functionSourceSetting) || !settingValue(functionSetting))
        return false;
    // The source first: the function written next counts as the user's own choice. Either not
    // taken means the function was not, and is named so.
    const QString label = controls()->labelOf(int(tag));
    // The label is captured by value because the writer may call the function after this method
    // has returned. It ignores the number passed in, so the text names the chosen function and not
    // the 0 written to the source.
    writer().write(functionSourceSetting, 0, {controls()->titleOf(int(tag)), [label](double) { return label; }});
    return writeChoice(int(tag), *choice);
}

bool DWTWWidget::pressAirQuality(AQTag tag)
{
    const std::optional<Choice> choice = choiceOf(airQualityIds + int(tag));
    // One setting is enough here, with no source to write first. Without a choice the result is
    // false and nothing is sent.
    return choice && writeChoice(airQualityIds + int(tag), *choice);
}
