/*
 * Keeps one line series per key and a time axis that ends at the newest sample. setLines decides
 * which series exist, addSample appends to them and drops the points that have left the span, and
 * both refit the value axis to what remains. A value for a key without a line is ignored, so
 * setLines has to come first.
 */
#include "trend_chart.h"

#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <limits>

TrendChart::TrendChart(std::chrono::seconds span, QWidget *parent)
    : QChartView(parent)
    , _span(span)
    , _time(new QDateTimeAxis)
    , _values(new QValueAxis)
{
    auto *chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(5);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0); // the card lines up with the list below
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    _time->setFormat(QStringLiteral("HH:mm:ss"));
    _time->setTickCount(4);
    const QDateTime now = QDateTime::currentDateTime();
    _time->setRange(now.addSecs(-qint64(_span.count())), now);
    _values->setLabelFormat(QStringLiteral("%.4g"));
    _values->setRange(0, 1);
    chart->addAxis(_time, Qt::AlignBottom);
    chart->addAxis(_values, Qt::AlignLeft);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    // Nothing to operate: the list's ticks choose the lines.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
}

void TrendChart::setLines(const QList<TrendLine> &lines)
{
    QHash<int, QLineSeries *> kept;
    _keys.clear();
    for (const TrendLine &line : lines) {
        _keys.append(line.key);
        // A series taken out here is reused with its points, so what is left in _series after the
        // loop are the lines no longer wanted.
        QLineSeries *series = _series.take(line.key);
        if (!series) {
            series = new QLineSeries;
            chart()->addSeries(series);
            // A series can be attached to an axis only when both are in the chart, hence after
            // addSeries.
            series->attachAxis(_time);
            series->attachAxis(_values);
        }
        series->setName(line.title);
        kept.insert(line.key, series);
    }
    for (QLineSeries *gone : std::as_const(_series)) {
        // removeSeries gives the series back to the caller, so it has to be deleted here.
        chart()->removeSeries(gone);
        delete gone;
    }
    _series = kept;
    fitValues();
}

void TrendChart::addSample(const QDateTime &at, const QHash<int, double> &values)
{
    const qreal oldest = qreal(at.addSecs(-qint64(_span.count())).toMSecsSinceEpoch());
    QStringList spoken;
    for (const int key : std::as_const(_keys)) {
        QLineSeries *series = _series.value(key);
        const auto value = values.constFind(key);
        if (value != values.cend()) {
            series->append(qreal(at.toMSecsSinceEpoch()), *value);
            spoken.append(series->name() + QStringLiteral(": ") + QString::number(*value, 'g', 10));
        }
        int old = 0;
        // The search stops at the first point young enough, which relies on samples coming in time
        // order. With a span of 60 s and a sample at 12:01:00, a point at 11:59:59 goes and one at
        // 12:00:00 stays.
        while (old < series->count() && series->at(old).x() < oldest)
            ++old;
        if (old > 0)
            series->removePoints(0, old);
    }
    _time->setRange(at.addSecs(-qint64(_span.count())), at);
    fitValues();
    // What a screen reader says of the chart: the newest value of every line.
    setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

void TrendChart::fitValues()
{
    qreal low = std::numeric_limits<qreal>::max();
    qreal high = std::numeric_limits<qreal>::lowest();
    for (const QLineSeries *series : std::as_const(_series)) {
        for (const QPointF &point : series->points()) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
    }
    // The bounds start the wrong way round, so low is still above high when no line has a point.
    if (low > high) {
        _values->setRange(0, 1);
        return;
    }
    // A flat line sits in the middle; otherwise a little room above and below.
    const qreal margin = high > low ? (high - low) * 0.08 : std::max<qreal>(1, std::abs(high) * 0.1);
    // Values from 10 to 20 give a margin of 0.8 and an axis from 9.2 to 20.8; a flat line at 50
    // gets 45 to 55, and one at 0 gets -1 to 1.
    _values->setRange(low - margin, high + margin);
}

QString TrendChart::title(int key) const
{
    const QLineSeries *series = _series.value(key);
    return series ? series->name() : QString();
}

QList<QPointF> TrendChart::points(int key) const
{
    const QLineSeries *series = _series.value(key);
    return series ? series->points() : QList<QPointF>();
}

QDateTime TrendChart::timeEnd() const
{
    return _time->max();
}

// C linkage keeps the name plain for the lookup. The signature has to match TrendViewFactory, as
// the cast in TrendView::create is not checked.
extern "C" Q_DECL_EXPORT TrendView *tervaneCreateTrendView(int spanSeconds, QWidget *parent)
{
    return new TrendChart(std::chrono::seconds(spanSeconds), parent);
}
