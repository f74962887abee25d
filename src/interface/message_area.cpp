#include "message_area.h"

#include <QEvent>

MessageArea::MessageArea(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("messageArea"));
    setStyleSheet(QStringLiteral("background: #323232; color: white; padding: 14px 16px; font-size: 14px;"));
    setWordWrap(true);
    hide();
    _hideTimer.setSingleShot(true);
    connect(&_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void MessageArea::showMessage(const QString &text, int milliseconds)
{
    setText(text);
    place();
    show();
    raise();
    _hideTimer.start(milliseconds);
}

bool MessageArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void MessageArea::place()
{
    const int width = parentWidget()->width();
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(0, parentWidget()->height() - height, width, height);
}
