/*
 * Covers a window with a dimming child widget and keeps input from what lies beneath. On show it
 * raises itself, disables its siblings, notes them in _disabled and focuses its first control;
 * hiding or destroying it enables those same siblings again. Tab goes round within the barrier,
 * and an event filter makes it follow the window's size.
 */
#include "window_barrier.h"

#include <QEvent>
#include <QPainter>

WindowBarrier::WindowBarrier(QWidget *window) : QDialog(window), _window(window)
{
    // Plain widget flags make the dialog a child inside the window; as a window of its own it
    // would take the geometry below as a place on the screen.
    setWindowFlags(Qt::Widget);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

WindowBarrier::~WindowBarrier()
{
    // If the barrier is still shown, the base destructor hides it, but by then this class's
    // hideEvent() is no longer called.
    releaseBeneath();
}

void WindowBarrier::releaseBeneath()
{
    for (const QPointer<QWidget> &widget : std::as_const(_disabled)) {
        if (widget)
            widget->setEnabled(true);
    }
    _disabled.clear();
}

void WindowBarrier::hideEvent(QHideEvent *event)
{
    releaseBeneath();
    QDialog::hideEvent(event);
}

void WindowBarrier::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
}

void WindowBarrier::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    // Everything else in the window, a barrier beneath included; only what was enabled, so
    // that what the screens disabled themselves stays so.
    for (QWidget *sibling : _window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // An explicit setEnabled(false) sets this attribute, so siblings disabled by a barrier
        // beneath are left out and stay disabled when this one goes.
        if (sibling == this || sibling->isWindow() || sibling->testAttribute(Qt::WA_ForceDisabled))
            continue;
        sibling->setEnabled(false);
        _disabled.append(sibling);
    }
    const QList<QWidget *> controls = focusableControls();
    if (controls.isEmpty())
        setFocus(Qt::OtherFocusReason);
    else
        controls.constFirst()->setFocus(Qt::TabFocusReason);
}

bool WindowBarrier::focusNextPrevChild(bool next)
{
    const QList<QWidget *> controls = focusableControls();
    if (controls.isEmpty())
        return true; // the keys stay here
    const qsizetype count = controls.size();
    const qsizetype at = controls.indexOf(focusWidget());
    // With three controls, going back from the first gives (0 + 2) % 3 = 2, the last. Focus
    // outside the list goes to the first.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool WindowBarrier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize)
        setGeometry(_window->rect());
    return QDialog::eventFilter(watched, event);
}

QDialog *enclosingDialog(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(at))
            return dialog;
    }
    return nullptr;
}

QList<QWidget *> WindowBarrier::focusableControls() const
{
    QList<QWidget *> controls;
    // The focus chain is a ring through the window, so the walk ends on coming back to this
    // dialog, and widgets outside it are dropped.
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus))
            controls.append(widget);
    }
    return controls;
}
