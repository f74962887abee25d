/*
 * Maps catalog devices to and from database rows. Reading goes through RowReader, so a missing
 * required column or a value of the wrong kind throws instead of giving a half-filled device.
 * Writing lists every column and turns absent optionals into NULL.
 */
#include "device.h"

#include "row_reader.h"

Device Device::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "Device");
    Device device;
    device.id = r.requiredInt("id");
    device.name = r.requiredText("name");
    device.image = r.optionalText("image");
    device.description = r.optionalLocalized("description");
    device.articleNumberSettingIndex = r.optionalInt("article_number_setting_index");
    device.articleNumber = r.optionalInt("article_number");
    // The two index and value pairs are read column by column, with no check that a pair is
    // complete. Code using a pair has to test both halves.
    device.typeSettingIndex1 = r.optionalInt("type_setting_index1");
    device.typeSettingValue1 = r.optionalInt("type_setting_value1");
    device.typeSettingIndex2 = r.optionalInt("type_setting_index2");
    device.typeSettingValue2 = r.optionalInt("type_setting_value2");
    device.controlBoardId = r.requiredInt("control_board_id");
    device.defaultTiles = r.optionalText("default_tiles");
    return device;
}

QVariantMap Device::toMap() const
{
    // The description is the one nullable column not written back as NULL: a device without one
    // stores "{}", which reads back as an empty text.
    return {
        {"id", id},
        {"name", name},
        {"image", nullable(image)},
        {"description", description.toJson()},
        {"article_number_setting_index", nullable(articleNumberSettingIndex)},
        {"article_number", nullable(articleNumber)},
        {"type_setting_index1", nullable(typeSettingIndex1)},
        {"type_setting_value1", nullable(typeSettingValue1)},
        {"type_setting_index2", nullable(typeSettingIndex2)},
        {"type_setting_value2", nullable(typeSettingValue2)},
        {"control_board_id", controlBoardId},
        {"default_tiles", nullable(defaultTiles)},
    };
}
