#include "actual_data_recorder.h"

#include "models/product_info.h"

#include <QCoreApplication>
#include <QDateTime>

ActualDataRecorder::ActualDataRecorder(std::shared_ptr<ProductInfo> product, QList<Column> columns, QObject *parent)
    : QObject(parent)
    , _product(std::move(product))
    , _columns(std::move(columns))
{
}

ActualDataRecorder::~ActualDataRecorder()
{
    stop();
}

bool ActualDataRecorder::start(const QString &path, QString *error)
{
    stop();
    _file.setFileName(path);
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = _file.errorString();
        return false;
    }
    _csv.emplace(_file);
    _rows = 0;
    QStringList header {QCoreApplication::translate("ActualDataRecorder", "Time")};
    for (const Column &column : std::as_const(_columns))
        header.append(column.title);
    if (!_csv->writeRow(header) || !_file.flush()) {
        if (error)
            *error = _file.errorString();
        stop();
        return false;
    }
    _refreshes = connect(&_product->dataLog(), &DataLog::changed, this, &ActualDataRecorder::writeRow);
    return true;
}

void ActualDataRecorder::stop()
{
    disconnect(_refreshes);
    _csv.reset();
    if (_file.isOpen())
        _file.close();
}

void ActualDataRecorder::writeRow()
{
    // Local time as spreadsheets read it; milliseconds because refreshes come twice a second.
    QStringList row {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
    const QHash<int, QString> &values = _product->dataLog().formattedValues();
    for (const Column &column : std::as_const(_columns))
        row.append(values.value(column.index));
    if (!_csv->writeRow(row) || !_file.flush()) {
        const QString error = _file.errorString();
        stop();
        emit failed(error);
        return;
    }
    ++_rows;
}
