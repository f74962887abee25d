/*
 * Builds the bottom bar's row of buttons and carries the version notice from the check to the
 * download page. The constructor hides the version button and starts the check as a detached
 * coroutine, whose answer decides whether the button appears. A click on it toggles a panel that
 * is a child of the window, not of the bar, so the bar follows it through a QPointer and deletes
 * it itself. create supplies the services of an AppContext and adds the monitor button.
 */
#include "app_navigation_bar.h"

#include "interface/routes.h"

#include "info_icon.h"
#include "interface/app_context.h"
#include "service/app_services.h"
#include "service/version_check_service.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/web_link.h"
#include "progress_button.h"
#include "support_request_status_widget.h"
#include "utils/detached_task.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

AppNavigationBar::AppNavigationBar(bool checkVersion, VersionCheck versionCheck, QUrl downloadUrl,
                                   SupportRequestService *support, QWidget *parent)
    : QWidget(parent), _downloadUrl(std::move(downloadUrl)), _versionButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("appNavigationBar"));
    setFixedHeight(60);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    // The stretch pushes what is added after it to the right end.
    row->addStretch(1);
    _versionButton->setIcon(infoIcon(Qt::white));
    _versionButton->setIconSize(QSize(28, 28));
    _versionButton->setToolTip(tr("New app version available"));
    _versionButton->setAccessibleName(tr("New app version available"));
    _versionButton->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; font-size: 24px; }"));
    _versionButton->hide();
    connect(_versionButton, &QToolButton::clicked, this, &AppNavigationBar::toggleVersionPanel);
    row->addWidget(_versionButton);
    if (support) {
        _supportStatus = new SupportRequestStatusWidget(*support, this);
        row->addWidget(_supportStatus);
    }

    // The parameter checkVersion hides the method of the same name, hence the explicit this. An
    // empty function is skipped, since calling it would throw.
    if (checkVersion && versionCheck)
        runDetached(this->checkVersion(std::move(versionCheck)));
}

AppNavigationBar *AppNavigationBar::create(const AppContext &context, bool checkVersion, QWidget *parent)
{
    VersionCheckService *versionCheck = &context.services.versionCheck();
    auto *bar = new AppNavigationBar(
        checkVersion, [versionCheck] { return versionCheck->newVersionAvailable(); },
        context.services.options().downloadUrl, &context.services.support(), parent);
    // The closure keeps its own copy of the context, as a click comes long after the reference
    // passed in may have gone.
    bar->addMonitorButton([context] { Routes::openRadioMonitor(context); });
    return bar;
}

// Only the first call has an effect; a later one drops its callback and leaves the button as it
// is.
void AppNavigationBar::addMonitorButton(std::function<void()> open)
{
    if (_monitorButton)
        return;
    _monitorButton = new QToolButton(this);
    _monitorButton->setIcon(AppIcons::icon(QStringLiteral("radio"), Qt::white));
    _monitorButton->setIconSize(QSize(28, 28));
    const QString name = tr("Radio monitor (Ctrl+M)");
    _monitorButton->setToolTip(name);
    _monitorButton->setAccessibleName(tr("Radio monitor"));
    _monitorButton->setStyleSheet(Themes::css(QStringLiteral("QToolButton { border: none; }"
                                                 "QToolButton:focus { border: 2px solid @tertiary; border-radius: 4px; }")));
    connect(_monitorButton, &QToolButton::clicked, this, [open = std::move(open)] { open(); });
    // Index 0 is in front of the stretch, which puts this button at the left end although it is
    // added last.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, _monitorButton);
}

// As a child of the window the panel would outlive the bar, and its button calls back into the
// bar. If the window has already deleted the panel, the QPointer is null and the delete does
// nothing.
AppNavigationBar::~AppNavigationBar()
{
    delete _panel;
}

// The function is taken by value so that it stays in the coroutine's frame, captures included,
// until its task has finished.
QCoro::Task<> AppNavigationBar::checkVersion(VersionCheck versionCheck)
{
    // The bar may be destroyed while the answer is awaited, so no member is touched afterwards
    // before this pointer has been checked.
    QPointer<AppNavigationBar> self(this);
    QCoro::Task<bool> asking = versionCheck();
    const bool available = co_await std::move(asking);
    if (self)
        _versionButton->setVisible(available);
}

bool AppNavigationBar::isVersionNoticeShown() const
{
    // Asks about visibility relative to the bar, so the answer is right even while the bar itself
    // is not on screen.
    return _versionButton->isVisibleTo(this);
}

bool AppNavigationBar::isVersionPanelOpen() const
{
    return _panel && _panel->isVisible();
}

void AppNavigationBar::toggleVersionPanel()
{
    if (isVersionPanelOpen()) {
        // Deletion waits for the event loop; clearing the pointer makes isVersionPanelOpen answer
        // false at once.
        _panel->deleteLater();
        _panel = nullptr;
        return;
    }
    QWidget *host = window();
    _panel = new QFrame(host);
    _panel->setObjectName(QStringLiteral("versionPanel"));
    _panel->setStyleSheet(QStringLiteral("QFrame#versionPanel { background: white; border-radius: 5px; }"));
    auto *column = new QVBoxLayout(_panel);
    column->setContentsMargins(20, 20, 20, 20);
    auto *text = new QLabel(tr("A new version is available for download, use the button below to download the new "
                               "version"),
                            _panel);
    Themes::setTextStyle(text, Themes::TextStyle::bodyMedium);
    text->setWordWrap(true);
    text->setMaximumWidth(400);
    column->addWidget(text);
    column->addWidget(new ProgressButton(tr("Open webpage"), [this]() -> QCoro::Task<> {
        openDownloadPage();
        co_return;
    }), 0, Qt::AlignHCenter);
    // The size has to be settled first, since the position below depends on the panel's height and
    // width.
    _panel->adjustSize();
    // Above the bar, 700 to the left of the icon, kept inside the window.
    QPoint at = _versionButton->mapTo(host, QPoint(-700, -_panel->height()));
    // In a window 1000 wide with a panel of 440 the left edge stays between 10 and 550, so an icon
    // at 600 gives -100 and then 10. The inner max keeps the upper bound from dropping below 10,
    // which std::clamp does not allow.
    at.setX(std::clamp(at.x(), 10, std::max(10, host->width() - _panel->width() - 10)));
    _panel->move(at);
    _panel->show();
    _panel->raise();
}

bool AppNavigationBar::openDownloadPage() const
{
    return openWebLink(_downloadUrl);
}

void AppNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorConstants::primary);
}
