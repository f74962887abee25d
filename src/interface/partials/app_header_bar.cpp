/*
 * Draws the bar at the top of a page, with the date of the last synchronization and buttons for
 * going back, the synchronization notice and the account. The date is read asynchronously after
 * construction, and that result decides the notice's wording and whether it may open by itself.
 * The notice is a child of the window rather than of the bar, so the bar positions and deletes it
 * itself. Starting a synchronization replaces the whole route stack, including the page this bar
 * is on. Sizes and margins follow the window's width and are recomputed when it is shown or
 * resized.
 */
#include "app_header_bar.h"

#include "fitted_label.h"

#include "interface/navigator.h"
#include "interface/routes.h"
#include "info_icon.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/theme/breakpoints.h"
#include "l10n/app_localizations.h"
#include "account_panel.h"
#include "message_box.h"
#include "service/account_service.h"
#include "sign_in_form.h"
#include "service/app_services.h"
#include "service/synchronization_service.h"
#include "utils/date_text.h"
#include "utils/detached_task.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Puts the bar in first and returns the page's layout, so that the caller adds its content below
// it. The page must not have a layout yet.
QVBoxLayout *AppHeaderBar::framePage(QWidget *page, const AppContext &context)
{
    page->setAutoFillBackground(true);
    page->setMinimumSize(320, 320);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppHeaderBar(context, true, false, page));
    return column;
}

int AppHeaderBar::preferredHeightForWidth(int windowWidth)
{
    if (Breakpoints::isMobile(windowWidth))
        return 55;
    if (Breakpoints::isAtMostTablet(windowWidth))
        return 65;
    return 105;
}

int AppHeaderBar::preferredHeightInContext(const QWidget *context)
{
    return preferredHeightForWidth(Breakpoints::windowWidth(context));
}

// The epoch stands in as the date until readSynchronization() has its answer, which arrives after
// the constructor has returned.
AppHeaderBar::AppHeaderBar(const AppContext &context, bool showBackButton, bool openSync, QWidget *parent)
    : QWidget(parent), _context(context), _showBackButton(showBackButton), _openSync(openSync),
      _lastSync(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
    setObjectName(QStringLiteral("appHeaderBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const QString buttonStyle = QStringLiteral("QToolButton { color: white; border: none; font-size: 24px; }");
    if (_showBackButton) {
        _back = new QToolButton(this);
        _back->setText(QStringLiteral("←"));
        _back->setToolTip(tr("Back"));
        _back->setAccessibleName(tr("Back"));
        _back->setStyleSheet(buttonStyle);
        connect(_back, &QToolButton::clicked, this, [this] { _context.navigator.back(); });
        row->addWidget(_back);
    }
    _logo = new QSvgWidget(QStringLiteral(":/assets/tervane-logo.svg"), this);
    // Reducing the height from 60 to 40 gives a width of 196 × 40 / 60 = 130.7, rounded to 131.
    _logo->setFixedSize(131, 40); // the mark's 196 by 60, kept in proportion
    row->addWidget(_logo);
    // On a narrow window the date goes onto a second line, then gets smaller, rather than
    // being cut off or holding the window wide.
    _lastSyncLabel = new FittedLabel(19, 12, this);
    _lastSyncLabel->setColor(Qt::white);
    _lastSyncLabel->setMaxLines(2);
    // Ignored makes the layout disregard the width the text would like; the stretch of 1 then
    // gives the label whatever the other items leave over.
    _lastSyncLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _lastSyncLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(_lastSyncLabel, 1);
    // The date keeps its distance from the icon however narrow the window.
    row->addSpacing(8);
    _info = new QToolButton(this);
    _info->setIcon(infoIcon(Qt::white));
    _info->setIconSize(QSize(28, 28));
    _info->setToolTip(tr("Synchronization"));
    _info->setAccessibleName(tr("Synchronization"));
    _info->setStyleSheet(buttonStyle);
    connect(_info, &QToolButton::clicked, this, &AppHeaderBar::toggleNotice);
    row->addWidget(_info);
    _account = new QToolButton(this);
    _account->setObjectName(QStringLiteral("accountButton"));
    _account->setIcon(AppIcons::icon(QStringLiteral("person"), Qt::white));
    _account->setIconSize(QSize(28, 28));
    _account->setToolTip(tr("Account"));
    _account->setAccessibleName(tr("Account"));
    _account->setStyleSheet(buttonStyle);
    connect(_account, &QToolButton::clicked, this, &AppHeaderBar::openAccount);
    row->addSpacing(8);
    row->addWidget(_account);
    _lastSyncLabel->setText(lastSyncText());

    // Right after the first frame: read when the catalog was last synchronized.
    QTimer::singleShot(0, this, [this] { runDetached(readSynchronization()); });
    // Two seconds later the notice opens by itself where the page asks for it.
    QTimer::singleShot(selfOpeningNoticeMs, this, [this] {
        // The notice may already have been opened by hand, and toggling would then close it. An
        // installation that has never synchronized is not due, so there it stays closed until the
        // button is pressed. The signal below is emitted in either case.
        if (isVisible() && _openSync && _syncDue && !isNoticeOpen())
            toggleNotice();
        emit selfOpeningNoticeChecked();
    });
}

AppHeaderBar::~AppHeaderBar()
{
    // Its parent is the window, so without this the notice would stay on screen after the page
    // with this bar is gone.
    delete _notice;
}

QCoro::Task<> AppHeaderBar::readSynchronization()
{
    // The page can be closed during either wait; members are touched only after this pointer has
    // been checked.
    QPointer<AppHeaderBar> self(this);
    SynchronizationService &synchronization = _context.services.synchronization();
    const QDateTime last = co_await synchronization.getSynchronizationDate();
    const bool recorded = co_await synchronization.isSynchronized();
    if (!self)
        co_return;
    _lastSync = last;
    // A recorded date at or before the epoch counts as never synchronized too.
    _neverSynchronized = !recorded || last.toMSecsSinceEpoch() <= 0;
    // Compared in UTC, so a change of time zone does not shift the moment. It is due only once
    // more than syncDueDays days have passed; exactly that many is not yet due.
    _syncDue = recorded && QDateTime::currentDateTimeUtc() > last.toUTC().addDays(syncDueDays);
    _lastSyncLabel->setText(lastSyncText());
}

QString AppHeaderBar::lastSyncText() const
{
    // A fresh install has no date to show: the start of the clock would read as a fault.
    if (_neverSynchronized)
        return tr("Last sync: never");
    return tr("Last sync: ") + shortDate(_lastSync, AppLocalizations::currentLanguage());
}

bool AppHeaderBar::isLogoShown() const
{
    return _logo->isVisible();
}

bool AppHeaderBar::isNoticeOpen() const
{
    return _notice && _notice->isVisible();
}

QString AppHeaderBar::noticeTitle() const
{
    return _syncDue ? tr("Synchronisation required") : tr("Synchronize");
}

void AppHeaderBar::closeNotice()
{
    if (_notice)
        _notice->deleteLater();
    // Cleared at once, so that isNoticeOpen() is false even before the deletion takes place.
    _notice = nullptr;
}

void AppHeaderBar::toggleNotice()
{
    if (isNoticeOpen()) {
        closeNotice();
        return;
    }
    // Parented to the window, the notice can lie over the page and is not clipped to the height of
    // the bar.
    QWidget *host = window();
    // At most 500 wide, with 20 pixels kept free in a narrow window: 400 gives 380, 800 gives 500.
    const int width = std::min(host->width() - 20, 500);
    const QString text =
        _neverSynchronized
            ? tr("You have never synchronised: the catalog of units is still empty. To keep the data up to date, you "
                 "have to synchronize every 3 months.")
            : tr("Your last synchronisation was on %1, to keep the data up to date, you have to synchronize every 3 "
                 "months.")
                  .arg(shortDate(_lastSync, AppLocalizations::currentLanguage()));
    // The button's action holds a guarded pointer, as it may run when the bar no longer exists.
    QPointer<AppHeaderBar> self(this);
    MessageBox *box = MessageBox::create(
        noticeTitle(),
        text,
        tr("START SYNCHRONISATION"),
        [self]() -> QCoro::Task<> {
            if (self)
                self->startSynchronization();
            co_return;
        },
        false, {}, width);

    _notice = new QFrame(host);
    _notice->setObjectName(QStringLiteral("syncNotice"));
    _notice->setStyleSheet(QStringLiteral("QFrame#syncNotice { background: white; border-radius: 5px; }"));
    auto *layout = new QVBoxLayout(_notice);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The size must be settled here, because both the clamping and the search for covered controls
    // below use it.
    _notice->adjustSize();
    // Below the information button, aligned to its bottom left, kept inside the window.
    QPoint at = _info->mapTo(host, QPoint(0, _info->height()));
    // In a window 1000 wide, a notice of 500 under an icon at 850 moves left to 490. The inner max
    // keeps the upper bound from falling below 10, which std::clamp does not allow.
    at.setX(std::clamp(at.x(), 10, std::max(10, host->width() - _notice->width() - 10)));
    at.setY(belowPageControls(at, _notice->size()));
    _notice->move(at);
    _notice->show();
    _notice->raise();
}

int AppHeaderBar::belowPageControls(QPoint at, QSize size) const
{
    // The page's own controls stand in the rows just under the header (title row, control
    // row); the notice moves down past those it would cover. Cards further down are content.
    QWidget *host = window();
    // Everything is measured in window coordinates, as the bar, the notice and the page's controls
    // have different parents.
    const int rowsEnd = mapTo(host, QPoint(0, height())).y() + pageControlRowsHeight;
    int top = at.y();
    for (const QAbstractButton *control : host->findChildren<QAbstractButton *>()) {
        // Leaves out hidden controls, such as those of pages lower in the stack, as well as the
        // buttons of the bar and of the notice itself.
        if (!control->isVisible() || isAncestorOf(control) || (_notice && _notice->isAncestorOf(control)))
            continue;
        const QRect area(control->mapTo(host, QPoint(0, 0)), control->size());
        // The top edge only ever moves down. With it at 60, a button covering 70 to 109 in the
        // notice's way pushes it to 117, 8 pixels past the button's bottom.
        if (area.top() < rowsEnd && area.intersects(QRect(QPoint(at.x(), top), size)))
            top = std::max(top, area.bottom() + 8);
    }
    return top;
}

void AppHeaderBar::startSynchronization()
{
    // A click can still arrive when this page is no longer the one shown; it must not replace the
    // routes then.
    if (!isVisible())
        return;
    closeNotice();
    // This removes the page the bar belongs to and schedules its deletion, so it has to remain the
    // last step.
    _context.navigator.replaceAll(Routes::synchronizationProgress(_context));
}

void AppHeaderBar::openAccount()
{
    // The state is looked up at each click, so the same button offers the sign-in form or the
    // account panel as it applies at that moment.
    AccountService &account = _context.services.account();
    if (!account.isSignedIn()) {
        runDetached(SignInForm::showDialog(this, account));
        return;
    }
    runDetached(AccountPanel::showDialog(this, account));
}

void AppHeaderBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on showing rather than in the constructor, since the bar may only then be inside its
    // final window. Qt keeps a single registration per filter object, so repeated showing does not
    // make the filter run twice.
    window()->installEventFilter(this);
    relayout();
}

bool AppHeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    // The window is watched rather than the bar itself, whose height relayout() changes; that
    // change therefore does not lead back here.
    if (watched == window() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void AppHeaderBar::relayout()
{
    const int width = Breakpoints::windowWidth(this);
    setFixedHeight(preferredHeightForWidth(width));
    _logo->setVisible(width >= 400);
    const bool tablet = Breakpoints::isAtMostTablet(width);
    // With a back button this is the gap between the row's items, 0 up to tablet width and 25
    // above. Without one it is the left margin, 8 or 95, and the spacing stays at the 0 set in the
    // constructor.
    const int logoIndent = _showBackButton ? (tablet ? 0 : 25) : (tablet ? 8 : 95);
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setContentsMargins(_showBackButton ? 8 : logoIndent, 0, tablet ? 16 : 90, 0);
    if (_showBackButton)
        row->setSpacing(logoIndent);
}

void AppHeaderBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorConstants::primary);
}
