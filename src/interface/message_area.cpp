/*
 * Shows one message at a time as an overlay along the window's bottom edge. Both public calls go
 * through present(), which colours the label, sizes it to its text, raises it above its siblings
 * and starts the timer that hides it. An event filter on the parent window keeps the label at the
 * bottom while the window is resized.
 */
#include "message_area.h"

#include "interface/accessible_factory.h"
#include "interface/theme/app_themes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace {

// An alert for assistive technology: a screen reader says its text as it appears, wherever the
// user is.
class MessageAreaAccessible : public QAccessibleWidget
{
public:
    explicit MessageAreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

MessageArea::MessageArea(QWidget *window) : QLabel(window)
{
    installAccessibleFactory<MessageArea, MessageAreaAccessible>();
    setObjectName(QStringLiteral("messageArea"));
    setWordWrap(true);
    // An explicit hide keeps the label out of sight when the parent window is shown; otherwise it
    // would appear along with it.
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
                      .arg((error ? ColorConstants::errorBackground : ColorConstants::messageBackground).name()));
    setText(text);
    place();
    // Read before show(), since afterwards the label would count as visible in both cases.
    const bool wasShown = isVisible();
    QLabel::show();
    raise();
    // Shown anew, the alert is announced by its appearing; already shown, by its new name.
    if (wasShown) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // Starting a running timer restarts it, so a message that replaces another gets its own full
    // time.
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
}
