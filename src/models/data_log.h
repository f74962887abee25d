#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The actual data of one unit: the type code of every index, where each value sits in the
// packed value bytes, and the last formatted text of every index.
class DataLog : public QObject
{
    Q_OBJECT

public:
    explicit DataLog(QObject *parent = nullptr);

    const QByteArray &types() const { return _types; }
    const QList<int> &positions() const { return _positions; }
    const QHash<int, QString> &formattedValues() const { return _formattedValues; }
    // The last decoded value of every index, for charts and recordings; none for an index the
    // unit reported as "not available" (its text is NumberText::notAvailable()).
    const QHash<int, double> &values() const { return _values; }
    bool isAvailable(int index) const { return !_notAvailable.contains(index); }

    // New type codes; re-lays the positions. Keeps the formatted values, does not notify.
    void updateTypes(const QByteArray &types);

    // The value of index i in the packed value bytes; 0 for an index without a type or for
    // empty bytes (and, with a SEVERE log, for bytes too short for index i).
    double get(int index, QByteArrayView values) const;

    // Decodes and formats every index, then notifies once.
    void updateValueData(QByteArrayView values);

signals:
    void changed();

private:
    QByteArray _types;
    QList<int> _positions;
    QHash<int, QString> _formattedValues;
    QHash<int, double> _values;
    QSet<int> _notAvailable;
};
