/*
 * Opens a panel of actions from a round button, choosing the container by the window's width at
 * each opening: a frame inside the window or a dialog at its bottom edge. toggle makes the
 * container and buildPanel fills either one with the same MessageBox of entries. The entries, the
 * close control, Escape in the menu and a second click on the button all end in closePanel, which
 * resets the pointers and the button's look.
 */
#include "device_actions_button.h"

#include "interface/theme/app_themes.h"
#include "interface/navigator.h"
#include "interface/theme/breakpoints.h"
#include "message_box.h"
#include "utils/detached_task.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QIcon verticalDots()
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    for (const int y : {10, 20, 30})
        painter.drawEllipse(QPointF(20, y), 3, 3);
    return QIcon(pixmap);
}

} // namespace

DeviceActionsButton::DeviceActionsButton(QList<MenuItem> items, bool enabled, QWidget *parent)
    : QToolButton(parent), _items(std::move(items))
{
    setFixedSize(40, 40);
    setIcon(verticalDots());
    setIconSize(QSize(28, 28));
    setToolTip(tr("Show actions"));
    setAccessibleName(tr("Show actions"));
    setAutoRaise(true);
    setEnabled(enabled);
    setStyleSheet(QStringLiteral("QToolButton { background: transparent; border-radius: 20px; }"
                                 "QToolButton[open=\"true\"] { background: white; }"));
    connect(this, &QToolButton::clicked, this, &DeviceActionsButton::toggle);
}

DeviceActionsButton::~DeviceActionsButton()
{
    // The menu is a child of the window and would otherwise stay there after the button has gone.
    delete _menu;
}

bool DeviceActionsButton::isPanelOpen() const
{
    // Visibility counts and not just the pointer, because a dialog can be dismissed with its own
    // Escape key without passing through closePanel.
    return (_menu && _menu->isVisible()) || (_sheet && _sheet->isVisible());
}

QWidget *DeviceActionsButton::panel() const
{
    if (_menu)
        return _menu;
    return _sheet;
}

void DeviceActionsButton::closePanel()
{
    if (_menu) {
        // The keyboard goes back where it opened the menu from.
        if (_menu->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::PopupFocusReason);
        // The call often comes from a click on an entry inside this menu or from the menu's own
        // event filter, so deleting it at once would destroy an object still handling its event.
        _menu->deleteLater();
    }
    _menu = nullptr;
    if (_sheet)
        _sheet->reject();
    _sheet = nullptr;
    setProperty("open", false);
    // Changing a property does not make Qt evaluate style sheet selectors again; polishing applies
    // or removes the white background of the open state.
    style()->polish(this);
}

// The result has no parent; the layout it is added to in toggle takes it over. Labels, icons and
// actions are copied from the items here, so setItems does not alter a panel that is already open.
QWidget *DeviceActionsButton::buildPanel(int width)
{
    QList<QWidget *> entries;
    for (const MenuItem &item : _items) {
        auto *entry = new QPushButton(item.icon, item.label);
        entry->setStyleSheet(Themes::css(QStringLiteral("QPushButton { background: @neutral; color: black; font-size: 16px;"
                                            " border: none; border-radius: 5px; text-align: left; padding: 8px; }")));
        entry->setAccessibleName(item.label);
        // With a panel of 400 the entries are at least 340 wide, however short their labels.
        entry->setMinimumWidth(width - 60);
        const std::function<void()> action = item.onPressed;
        QPointer<DeviceActionsButton> self(this);
        connect(entry, &QPushButton::clicked, this, [self, action] {
            // The panel goes first; the action runs once it is closed.
            if (self)
                self->closePanel();
            // The timer lets the click handler return before the action starts. It captures the
            // action alone, so the action still runs if the button is destroyed in between.
            QTimer::singleShot(0, [action] {
                if (action)
                    action();
            });
        });
        entries.append(entry);
    }
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 25, 0, 0);
    layout->setSpacing(10);
    for (QWidget *entry : entries)
        layout->addWidget(entry);

    MessageBox::Options options;
    options.title = tr("Actions");
    options.content = {column};
    options.closeControl = true;
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = Qt::AlignLeft;
    // Allows 60 for each entry and 100 for the rest: three entries make 280.
    options.height = 60 * _items.size() + 100;
    options.width = width;
    // The bottom sheet belongs to the window and can outlive this button, so the callback checks
    // before closing.
    QPointer<DeviceActionsButton> self(this);
    options.closeMenu = [self] {
        if (self)
            self->closePanel();
    };
    return new MessageBox(options);
}

void DeviceActionsButton::toggle()
{
    if (isPanelOpen()) {
        closePanel();
        return;
    }
    QWidget *host = window();
    // A window 375 wide gives a panel of 355; from 420 on it stays at 400.
    const int width = std::min(host->width() - 20, 400);
    if (Breakpoints::isMobile(host->width())) {
        // A bottom sheet over the whole window.
        _isMenu = false;
        auto *sheet = new QDialog(host, Qt::FramelessWindowHint | Qt::Dialog);
        sheet->setAccessibleName(tr("Actions"));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(buildPanel(width));
        sheet->setStyleSheet(QStringLiteral("QDialog { background: white; }"));
        sheet->adjustSize();
        // The dialog is a window of its own and is placed in global coordinates. In a window of
        // 375 by 800 a sheet of 355 by 280 lands 10 from the left and 520 from the top.
        sheet->move(host->mapToGlobal(QPoint((host->width() - sheet->width()) / 2, host->height() - sheet->height())));
        _sheet = sheet;
        // The coroutine lambda captures nothing and gets its pointers as arguments: arguments are
        // copied into the coroutine's frame, while captures would vanish with the temporary lambda
        // at its first suspension. Without a navigator the dialog opens directly, also without
        // blocking.
        if (Navigator *navigator = Navigator::of(host))
            runDetached([](Navigator *nav, QDialog *dialog) -> QCoro::Task<> { co_await nav->showDialog(dialog); }(
                navigator, sheet));
        else
            sheet->open();
        return;
    }
    _isMenu = true;
    _menu = new QFrame(host);
    _menu->setObjectName(QStringLiteral("actionsMenu"));
    // A screen reader names the menu it enters, not an anonymous frame.
    _menu->setAccessibleName(tr("Actions"));
    // The filter is needed because the menu is a plain frame, which does not close on Escape as a
    // dialog does.
    _menu->installEventFilter(this);
    _menu->setStyleSheet(QStringLiteral("QFrame#actionsMenu { background: white; }"));
    auto *layout = new QVBoxLayout(_menu);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildPanel(width));
    _menu->adjustSize();
    QPoint at = mapTo(host, QPoint(0, height()));
    // The menu starts at the button's left edge and is shifted to stay inside: with a window of
    // 1200 and a menu of 400, a button at 950 gives 790.
    at.setX(std::clamp(at.x(), 10, std::max(10, host->width() - _menu->width() - 10)));
    _menu->move(at);
    _menu->show();
    _menu->raise();
    setProperty("open", true);
    style()->polish(this);
    // Into the menu, at its first entry, as a menu opened from the keyboard does.
    if (auto *first = _menu->findChild<QPushButton *>())
        first->setFocus(Qt::PopupFocusReason);
}

bool DeviceActionsButton::eventFilter(QObject *watched, QEvent *event)
{
    // Qt hands a key that the focused widget ignores to its parents, which is how Escape pressed
    // on an entry can arrive at the menu. Returning true stops it from travelling on to the
    // window.
    if (watched == _menu && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        closePanel();
        return true;
    }
    return QToolButton::eventFilter(watched, event);
}
