#pragma once

#include "trend_view.h"

#include <QChartView>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The trend view drawn with Qt Charts. Points older than the span are dropped as new ones come,
// so a chart left open stays small.
class TrendChart : public QChartView, public TrendView
{
    Q_OBJECT

public:
    explicit TrendChart(std::chrono::seconds span, QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setLines(const QList<TrendLine> &lines) override;
    void addSample(const QDateTime &at, const QHash<int, double> &values) override;
    bool hasLine(int key) const override { return _series.contains(key); }
    QString title(int key) const override;
    QList<QPointF> points(int key) const override;
    QDateTime timeEnd() const override;

private:
    void fitValues();

    std::chrono::seconds _span;
    QDateTimeAxis *_time;
    QValueAxis *_values;
    QHash<int, QLineSeries *> _series;
    QList<int> _keys; // the lines in the order given
};
