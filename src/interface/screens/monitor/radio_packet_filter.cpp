/*
 * Narrows the radio monitor's rows by an address text and a class text; each setter trims its text
 * and has the rows filtered again, and an empty text lets every row through.
 */
#include "radio_packet_filter.h"

#include "service/monitor/radio_monitor_model.h"

void RadioPacketFilter::setAddressText(const QString &text)
{
    _address = text.trimmed();
    invalidateRowsFilter();
}

void RadioPacketFilter::setClassText(const QString &text)
{
    _class = text.trimmed();
    invalidateRowsFilter();
}

bool RadioPacketFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!_address.isEmpty()
        && !index.data(RadioMonitorModel::addressTextRole).toString().contains(_address, Qt::CaseInsensitive))
        return false;
    if (!_class.isEmpty()) {
        const int messageClass = index.data(RadioMonitorModel::classRole).toInt();
        // Four padded digits make the typed prefix count from the left: class 0x51 becomes "0051",
        // so "00" finds it and "51" does not.
        const QString hex = QStringLiteral("%1").arg(messageClass, 4, 16, QLatin1Char('0'));
        if (messageClass < 0 || !hex.startsWith(_class, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
