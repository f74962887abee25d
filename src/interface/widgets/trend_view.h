#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <chrono>

class QWidget;

// One value a trend chart follows: its key and the title of its line (name and unit).
struct TrendLine
{
    int key = 0;
    QString title;
};

// Lines of live values over the last minutes on a moving time axis. The drawing lives in a
// library of its own, loaded the first time a chart is made: the chart toolkit and the OpenGL
// libraries under it would otherwise be loaded, and paid for, at every start of the tool.
class TrendView
{
public:
    virtual ~TrendView() = default;

    // The chart itself; it belongs to the parent it was made with.
    virtual QWidget *widget() = 0;
    // Shows these lines; lines it had keep their points, others start empty.
    virtual void setLines(const QList<TrendLine> &lines) = 0;
    // One point per line, from the values by key (a line without a value is left as it is).
    virtual void addSample(const QDateTime &at, const QHash<int, double> &values) = 0;

    virtual bool hasLine(int key) const = 0;
    virtual QString title(int key) const = 0;
    // The points of a line: x in milliseconds since the epoch, oldest first.
    virtual QList<QPointF> points(int key) const = 0;
    // The newest time the time axis shows.
    virtual QDateTime timeEnd() const = 0;

    // None, with the reason in `error`, when the chart library cannot be loaded.
    static TrendView *create(std::chrono::seconds span, QWidget *parent, QString *error = nullptr);
};

// The chart library's one entry point, looked up by name once it is loaded.
using TrendViewFactory = TrendView *(*)(int spanSeconds, QWidget *parent);
