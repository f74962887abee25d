#include "support_request_status_widget.h"

#include "interface/message_area.h"
#include "interface/theme/app_icons.h"
#include "message_box.h"
#include "utils/detached_task.h"
#include "utils/logging.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

namespace {

// The size hints and paintEvent() add up these same pixel sizes, so the room asked for matches
// what is drawn.
constexpr int iconSide = 20;
constexpr int paddingX = 12;
constexpr int gap = 8;
constexpr int buttonHeight = 36;
constexpr qreal radius = 6;

// The icon name and the colour that paintEvent() passes to AppIcons::picture().
struct Look
{
    QString icon;
    QColor color;
};

// A request that sends values: the flow of values matters only then.
bool isRunning(SupportRequestStatus status)
{
    return status == SupportRequestStatus::pending || status == SupportRequestStatus::open;
}

// How each state is drawn; no look means the widget is hidden. While the request runs, values
// that do not reach the engineer, or are not sent, show before whether an engineer watches.
std::optional<Look> lookOf(SupportRequestStatus status, SupportValueFlow flow)
{
    const bool running = isRunning(status);
    if (running && flow == SupportValueFlow::notReaching)
        return Look{QStringLiteral("block"), QColor::fromRgba(0xFFFF9500)};
    if (running && flow == SupportValueFlow::paused)
        return Look{QStringLiteral("info_outline"), QColor::fromRgba(0xFFCFD8DC)};
    switch (status) {
    case SupportRequestStatus::pending:
        return Look{QStringLiteral("refresh"), QColor::fromRgba(0xFFFFD600)};
    case SupportRequestStatus::open:
        return Look{QStringLiteral("check_circle"), QColor::fromRgba(0xFF4CD964)};
    case SupportRequestStatus::closing:
        return Look{QStringLiteral("circle"), QColor::fromRgba(0xFFFF3B30)};
    case SupportRequestStatus::initial:
    case SupportRequestStatus::closed:
        break;
    }
    return std::nullopt;
}

} // namespace

SupportRequestStatusWidget::SupportRequestStatusWidget(SupportRequestService &service, QWidget *parent)
    : QAbstractButton(parent), _service(&service)
{
    setObjectName(QStringLiteral("supportRequestStatus"));
    setText(tr("Stop support request"));
    setToolTip(text());
    setAccessibleName(text());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    connect(&service, &SupportRequestService::statusChanged, this, &SupportRequestStatusWidget::follow);
    // The window says it once when it begins; the button shows it until the values flow again.
    connect(&service, &SupportRequestService::valueFlowChanged, this, [this] { follow(_service->status()); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!_service || _asking)
            return;
        const SupportRequestStatus status = _service->status();
        if (status == SupportRequestStatus::pending || status == SupportRequestStatus::open)
            runDetached(askAndStop());
    });
    follow(service.status());
}

void SupportRequestStatusWidget::follow(SupportRequestStatus status)
{
    // A request that ends (the engineer closed it, or the user did) is said, not only hidden.
    if (status == SupportRequestStatus::closed && isVisible()) {
        if (auto *messages = window()->findChild<MessageArea *>())
            messages->showMessage(tr("The support request has ended."));
    }
    const SupportValueFlow flow = _service ? _service->valueFlow() : SupportValueFlow::live;
    setVisible(lookOf(status, flow).has_value());
    // Screen readers hear the state besides what the button does.
    QString state;
    switch (status) {
    case SupportRequestStatus::pending:
        state = tr("Waiting for a support engineer");
        break;
    case SupportRequestStatus::open:
        state = tr("A support engineer is watching");
        break;
    case SupportRequestStatus::closing:
        state = tr("Closing the support request");
        break;
    case SupportRequestStatus::initial:
    case SupportRequestStatus::closed:
        break;
    }
    const QString said = isRunning(status) ? flowText(flow) : QString();
    setAccessibleDescription(said.isEmpty() ? state : state + QStringLiteral(". ") + said);
    setToolTip(said.isEmpty() ? text() : text() + QLatin1Char('\n') + said);
    update();
}

QString SupportRequestStatusWidget::flowText(SupportValueFlow flow)
{
    switch (flow) {
    case SupportValueFlow::notReaching:
        return tr("The values are not reaching the support engineer");
    case SupportValueFlow::paused:
        return tr("Paused: the values are sent again when you return to the unit's dashboard");
    case SupportValueFlow::live:
        break;
    }
    return QString();
}

QCoro::Task<> SupportRequestStatusWidget::askAndStop()
{
    QPointer<SupportRequestStatusWidget> self(this);
    _asking = true;
    // The guard resets _asking on every way out of the coroutine, an exception included. It goes
    // through the guarded pointer because the widget may be deleted by then.
    const auto done = qScopeGuard([self] {
        if (self)
            self->_asking = false;
    });
    const bool confirmed = co_await MessageBox::confirm(
        this, tr("Confirm"), tr("Are you sure you want to stop the support request?"));
    if (!self || !confirmed || !_service)
        co_return;
    QPointer<SupportRequestService> service = _service;
    try {
        co_await service->stopSupportRequest();
    } catch (const std::exception &error) {
        // The backend could not be reached; the request goes on and the button stays.
        Logger(QStringLiteral("SupportRequestStatusWidget")).warning(QString::fromUtf8(error.what()));
    }
}

QColor SupportRequestStatusWidget::iconColor() const
{
    const std::optional<Look> look = _service ? lookOf(_service->status(), _service->valueFlow()) : std::nullopt;
    return look ? look->color : QColor();
}

QString SupportRequestStatusWidget::iconName() const
{
    const std::optional<Look> look = _service ? lookOf(_service->status(), _service->valueFlow()) : std::nullopt;
    return look ? look->icon : QString();
}

QSize SupportRequestStatusWidget::sizeHint() const
{
    // Rounded up with a pixel to spare, or the full label would just be elided.
    const int label = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1;
    // A text 150.2 wide gives a label of 151 + 1, so the hint is 12 + 20 + 8 + 152 + 12 = 204
    // wide.
    return QSize(paddingX + iconSide + gap + label + paddingX, buttonHeight);
}

QSize SupportRequestStatusWidget::minimumSizeHint() const
{
    // The label gives way (with an ellipsis) before the icon does.
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return QSize(paddingX + iconSide + gap + ellipsis + paddingX, buttonHeight);
}

void SupportRequestStatusWidget::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The style sheet sets the font once the widget is polished; the label's width follows.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void SupportRequestStatusWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isDown() || underMouse()) {
        QPainterPath shape;
        shape.addRoundedRect(frame, radius, radius);
        painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 60 : 30));
    }
    // A keyboard user sees where the focus is by a doubled border.
    painter.setPen(QPen(Qt::white, hasFocus() ? 2.5 : 1));
    // The two insets add up to 0.5 + 0.75 = 1.25, half of the 2.5 wide focus pen, so the thick
    // border just fits inside the widget and is not cut off.
    painter.drawRoundedRect(frame.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);

    const int iconTop = (height() - iconSide) / 2;
    if (const QColor colour = iconColor(); colour.isValid())
        painter.drawPixmap(paddingX, iconTop, AppIcons::picture(iconName(), colour, iconSide));
    const int labelLeft = paddingX + iconSide + gap;
    // A button 100 wide leaves 100 - 40 - 12 = 48 for the label; one narrower than the fixed parts
    // gives 0 instead of a negative width.
    const QRect label(labelLeft, 0, std::max(0, width() - labelLeft - paddingX), height());
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
}
