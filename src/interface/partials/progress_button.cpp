/*
 * A click starts the coroutine run(), which turns the busy state on, awaits the action and turns
 * the busy state off again. While busy, the button is disabled and a timer redraws a turning arc
 * as its icon. An exception derived from std::exception ends in the log, so a failed action still
 * gives the button back.
 */
#include "progress_button.h"

#include "infinite_animation.h"
#include "interface/theme/app_themes.h"

#include "utils/detached_task.h"
#include "utils/logging.h"

#include <QPainter>
#include <QPointer>

ProgressButton::ProgressButton(const QString &label, Action action, QWidget *parent)
    : QPushButton(label, parent), _action(std::move(action))
{
    Themes::fillButton(this);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    _spin.setInterval(EndlessTurn::stepMs);
    connect(&_spin, &QTimer::timeout, this, &ProgressButton::drawProgressMark);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!_busy)
            runDetached(run());
    });
}

void ProgressButton::setBusy(bool busy)
{
    _busy = busy;
    setEnabled(!busy);
    if (busy) {
        setIconSize(QSize(24, 24));
        _spin.start();
        drawProgressMark();
    } else {
        _spin.stop();
        setIcon(QIcon());
    }
}

void ProgressButton::drawProgressMark()
{
    QPixmap mark(48, 48);
    mark.setDevicePixelRatio(2);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes
    // the three-quarter arc turn clockwise: at _angle 36 it starts at -576, which is -36 degrees.
    painter.drawArc(QRectF(3, 3, 18, 18), -_angle * 16, 270 * 16);
    painter.end();
    setIcon(QIcon(mark));
    _angle = (_angle + 36) % 360;
}

QCoro::Task<> ProgressButton::run()
{
    // The button can be deleted while the action is awaited; the guarded pointer tells so before a
    // member is touched again.
    QPointer<ProgressButton> self(this);
    setBusy(true);
    try {
        if (_action) {
            QCoro::Task<> action = _action();
            co_await std::move(action);
        }
    } catch (const std::exception &error) {
        // The action reports its own failures; the button only becomes usable again.
        Logger(QStringLiteral("ProgressButton")).warning(QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    setBusy(false);
}
