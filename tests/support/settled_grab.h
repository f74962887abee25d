#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

// Runs what a change left for the next turns: posted layout requests, a resize's relayout.
inline void settleWidgets()
{
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Saves the widget's picture once what a change leaves for the next turns has run (posted
// layout requests, a resize's relayout, the pictures cards read on the next turn): it grabs until
// two pictures in a row are the same, which takes a few milliseconds; something that keeps
// moving (a turning icon) is taken as it stands after a few hundred.
inline bool saveSettledGrab(QWidget *widget, const QString &path)
{
    const QDeadlineTimer deadline(400);
    QImage last;
    for (;;) {
        settleWidgets();
        QImage now = widget->grab().toImage();
        if (now == last || deadline.hasExpired())
            return now.save(path);
        last = std::move(now);
        QTest::qWait(10); // answers of worker threads arrive as posted events too
    }
}

// How many pixels of the widget's picture are dark, as text on a light background is: white
// text on white (or no text at all) has none.
inline int darkPixels(QWidget *widget)
{
    settleWidgets();
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return dark;
}
