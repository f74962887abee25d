#include "actual_data_recorder.h"

#include "models/product_info.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStorageInfo>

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
    // Unbuffered: each row reaches the file in one write, so a failed one can be cut off again.
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (error)
            *error = _file.errorString();
        return false;
    }
    _csv.emplace(_file);
    _rows = 0;
    _wholeRowsEnd = 0;
    QStringList header {tr("Time")};
    for (const Column &column : std::as_const(_columns))
        header.append(column.title);
    if (!append(header)) {
        if (error)
            *error = _failure;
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
    const DataLog &log = _product->dataLog();
    // A value the unit reported as "not available" is an empty cell.
    for (const Column &column : std::as_const(_columns))
        row.append(log.isAvailable(column.index) ? log.formattedValues().value(column.index) : QString());
    if (!append(row)) {
        stop();
        emit failed(_failure);
        return;
    }
    ++_rows;
}

bool ActualDataRecorder::append(const QStringList &row)
{
    // Writing on into a file that was deleted or renamed succeeds and loses every later row.
    if (!QFileInfo::exists(_file.fileName())) {
        _failure = tr("the file was removed or moved");
        return false;
    }
    if (_csv->writeRow(row)) {
        _wholeRowsEnd = _file.pos();
        return true;
    }
    const QString reason = _file.errorString();
    const QStorageInfo storage(QFileInfo(_file.fileName()).absolutePath());
    _failure = storage.isValid() && storage.bytesAvailable() < 4096 ? tr("the disk is full") : reason;
    // A row cut short would read as a damaged or wrong last line: the file ends on the last whole row.
    _file.resize(_wholeRowsEnd);
    return false;
}
