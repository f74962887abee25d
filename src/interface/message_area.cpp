#include "message_area.h"

#include "interface/accessible_factory.h"
#include "interface/theme/app_themes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QToolButton>

#include <utility>

namespace {

// An alert for assistive technology: a screen reader says its text as it appears, wherever the
// user is.
class MessageAreaAccessible : public QAccessibleWidget
{
public:
    explicit MessageAreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const auto *area = static_cast<const MessageArea *>(widget());
            // The offer is said with the message: the button follows it in the window.
            return area->undoButton()->isVisibleTo(area)
                ? QStringLiteral("%1 (%2)").arg(area->text(), area->undoButton()->text())
                : area->text();
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

MessageArea::MessageArea(QWidget *window) : QLabel(window)
{
    installAccessibleFactory<MessageArea, MessageAreaAccessible>();
    setObjectName(QStringLiteral("messageArea"));
    setWordWrap(true);
    hide();
    _hideTimer.setSingleShot(true);
    connect(&_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);

    _undo = new QToolButton(this);
    _undo->setObjectName(QStringLiteral("undoButton"));
    _undo->setCursor(Qt::PointingHandCursor);
    _undo->setStyleSheet(Themes::css(QStringLiteral(
        "QToolButton { color: @tertiary; background: transparent; border: 2px solid transparent; font-size: 14px;"
        "  font-weight: 600; padding: 4px 10px; }"
        "QToolButton:focus { border-color: @tertiary; }")));
    _undo->hide();
    connect(_undo, &QToolButton::clicked, this, [this] {
        const std::function<void()> undo = std::exchange(_undoAction, {});
        _undo->hide();
        hide();
        if (undo)
            undo();
    });
}

void MessageArea::showUndo(const QString &text, std::function<void()> undo, int milliseconds)
{
    present(text, milliseconds, false, std::move(undo));
}

void MessageArea::showMessage(const QString &text, int milliseconds)
{
    present(text, milliseconds, false, {});
}

void MessageArea::showError(const QString &text, int milliseconds)
{
    present(text, milliseconds, true, {});
}

void MessageArea::present(const QString &text, int milliseconds, bool error, std::function<void()> undo)
{
    // A new message ends the offer of the one before.
    _undoAction = std::move(undo);
    // Named when offered: in the language of then.
    _undo->setText(tr("Undo"));
    _undo->setAccessibleName(tr("Undo"));
    _undo->setVisible(bool(_undoAction));
    _error = error;
    // The text keeps clear of the button at its end.
    const int right = _undoAction ? 16 + _undo->sizeHint().width() : 16;
    setStyleSheet(QStringLiteral("background: %1; color: white; padding: 14px %2px 14px 16px; font-size: 14px;")
                      .arg((error ? ColorConstants::errorBackground : ColorConstants::messageBackground).name())
                      .arg(right));
    setText(text);
    place();
    const bool wasShown = isVisible();
    QLabel::show();
    raise();
    // Shown anew, the alert is announced by its appearing; already shown, by its new name.
    if (wasShown) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    _hideTimer.start(milliseconds);
}

bool MessageArea::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden label can be skipped because present() places it again before showing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void MessageArea::place()
{
    const int width = parentWidget()->width();
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(0, parentWidget()->height() - height, width, height);
    if (_undo->isVisibleTo(this)) {
        _undo->resize(_undo->sizeHint());
        _undo->move(width - 8 - _undo->width(), (height - _undo->height()) / 2);
    }
}
