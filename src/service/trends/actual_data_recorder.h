#pragma once

#include "utils/csv_writer.h"

#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ProductInfo;

// Writes every refresh of a unit's actual data to a CSV file: the time, then one column per
// item, until stopped. Each row reaches the file as it is written, so a recording cut short (the
// tool closed, the unit gone) keeps every refresh up to then; one the disk cannot take stops the
// recording with its reason and leaves the file ending on a whole row.
class ActualDataRecorder : public QObject
{
    Q_OBJECT

public:
    struct Column
    {
        int index = 0;
        QString title; // name and unit, the header of the column
    };

    ActualDataRecorder(std::shared_ptr<ProductInfo> product, QList<Column> columns, QObject *parent = nullptr);
    ~ActualDataRecorder() override;

    // Starts a new file (an existing one is replaced) with the header row; false with the
    // reason in `error` when it cannot be written.
    bool start(const QString &path, QString *error = nullptr);
    void stop();
    bool isRecording() const { return _csv.has_value(); }
    int rowCount() const { return _rows; }
    QString path() const { return _file.fileName(); }

signals:
    // Writing stopped because the file would not take a row.
    void failed(const QString &error);

private:
    void writeRow();
    // Writes one row; false, with the reason in _failure and the file ending on its last whole
    // row, when it cannot.
    bool append(const QStringList &row);

    std::shared_ptr<ProductInfo> _product;
    QList<Column> _columns;
    QFile _file;
    std::optional<CsvWriter> _csv;
    QMetaObject::Connection _refreshes;
    int _rows = 0;
    qint64 _wholeRowsEnd = 0;
    QString _failure;
};
