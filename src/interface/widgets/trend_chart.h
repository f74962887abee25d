#pragma once

#include <QChartView>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <chrono>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// One value a trend chart follows: its key and the title of its line (name and unit).
struct TrendLine
{
    int key = 0;
    QString title;
};

// Lines of live values over the last minutes, on a time axis that moves with the newest sample.
// Points older than the span are dropped as new ones come, so a chart left open stays small.
class TrendChart : public QChartView
{
    Q_OBJECT

public:
    explicit TrendChart(std::chrono::seconds span, QWidget *parent = nullptr);

    // Shows these lines; lines it had keep their points, others start empty.
    void setLines(const QList<TrendLine> &lines);
    // One point per line, from the values by key (a line without a value is left as it is).
    void addSample(const QDateTime &at, const QHash<int, double> &values);

    QLineSeries *series(int key) const { return _series.value(key); }
    QDateTimeAxis *timeAxis() const { return _time; }
    QValueAxis *valueAxis() const { return _values; }

private:
    void fitValues();

    std::chrono::seconds _span;
    QDateTimeAxis *_time;
    QValueAxis *_values;
    QHash<int, QLineSeries *> _series;
    QList<int> _keys; // the lines in the order given
};
