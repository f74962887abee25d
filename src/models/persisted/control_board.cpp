/*
 * Maps control boards to and from database rows. All three columns are required, and both
 * directions must use the same column names.
 */
#include "control_board.h"

#include "row_reader.h"

ControlBoard ControlBoard::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "ControlBoard");
    ControlBoard board;
    board.id = r.requiredInt("id");
    board.name = r.requiredText("name");
    board.hardwareType = r.requiredInt("hardware_type");
    return board;
}

QVariantMap ControlBoard::toMap() const
{
    return {{"id", id}, {"name", name}, {"hardware_type", hardwareType}};
}
