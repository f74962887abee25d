/*
 * Decodes a unit's packed value bytes by a table of positions. updateTypes builds that table from
 * the type codes and must come before updateValueData, which decodes and formats each index and
 * then signals once.
 */
#include "data_log.h"

#include "utils/conversion.h"
#include "utils/number_text.h"

DataLog::DataLog(QObject *parent) : QObject(parent) {}

void DataLog::updateTypes(const QByteArray &types)
{
    _types = types;
    _positions.clear();
    _positions.reserve(types.size() + 1);
    // Holds one entry more than there are types: widths 1, 2, 1 give 0, 1, 3, 4. The width of
    // value i is thus the difference to the next entry, for the last value too.
    _positions.append(0);
    for (const char type : types)
        _positions.append(_positions.constLast() + ConversionTool::packedWidth(static_cast<quint8>(type)));
}

double DataLog::get(int index, QByteArrayView values) const
{
    if (index < 0 || index >= _types.size() || values.isEmpty())
        return 0;
    return ConversionTool::decode2(static_cast<quint8>(_types[index]), values, _positions[index],
                                   _positions[index + 1] - _positions[index]);
}

void DataLog::updateValueData(QByteArrayView values)
{
    for (int i = 0; i < _types.size(); ++i) {
        const int type = static_cast<quint8>(_types[i]);
        // Empty bytes skip this test; get then returns 0, and the index counts as available.
        if (!values.isEmpty()
            && ConversionTool::isNotAvailable(type, values, _positions[i], _positions[i + 1] - _positions[i])) {
            // An index is kept in either _values or _notAvailable, never in both.
            _values.remove(i);
            _notAvailable.insert(i);
            _formattedValues.insert(i, NumberText::notAvailable());
            continue;
        }
        const double value = get(i, values);
        _notAvailable.remove(i);
        _values.insert(i, value);
        _formattedValues.insert(i, NumberText::measured(value, ConversionTool::decimals(type)));
    }
    emit changed();
}
