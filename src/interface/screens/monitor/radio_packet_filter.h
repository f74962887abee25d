#pragma once

#include <QSortFilterProxyModel>

// The rows of the radio monitor whose addresses hold the address text (TT:NNNNNN or the six
// hex digits, in part) and whose class starts with the class text (hex), both ignoring case.
class RadioPacketFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setAddressText(const QString &text);
    void setClassText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString _address;
    QString _class;
};
