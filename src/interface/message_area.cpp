#include "message_area.h"

#include <QEvent>

MessageArea::MessageArea(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("messageArea"));
    setWordWrap(true);
    hide();
    _hideTimer.setSingleShot(true);
    connect(&_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void MessageArea::showMessage(const QString &text, int milliseconds)
{
    present(text, milliseconds, false);
}

void MessageArea::showError(const QString &text, int milliseconds)
{
    present(text, milliseconds, true);
}

void MessageArea::present(const QString &text, int milliseconds, bool error)
{
    _error = error;
    setStyleSheet(QStringLiteral("background: %1; color: white; padding: 14px 16px; font-size: 14px;")
                      .arg(error ? QStringLiteral("#D32F2F") : QStringLiteral("#323232")));
    setText(text);
    place();
    QLabel::show();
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
