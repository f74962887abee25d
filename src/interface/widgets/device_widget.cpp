#include "device_widget.h"

#include "device_dialogs.h"
#include "device_widget_accessible.h"
#include "interface/theme/app_icons.h"
#include "models/display_product_info.h"
#include "service/api_service.h"
#include "utils/detached_task.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

DeviceWidget::DeviceWidget(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    DeviceWidgetAccessible::install();
    button(Action::hardware) = {QStringLiteral("menu"), {}, {}, true, true};
    button(Action::close) = {QStringLiteral("close"), {}, {}, _options.showCloseButton, true};
    button(Action::identify) = {QStringLiteral("search"), {}, {}, true, true};
    button(Action::info) = {QStringLiteral("info_outline"), {}, {}, false, true};
    // One stop in the focus chain, with a stop per button inside it; a click on the picture
    // is the tile's and gives no focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    _noteTimer.setSingleShot(true);
    _noteTimer.setInterval(noteMs);
    connect(&_noteTimer, &QTimer::timeout, this, [this] {
        if (_note)
            _note->hide();
    });
    setMinimumSize(80, 80);
    followProduct();
    updateButtons();
    loadPicture();
}

DeviceWidget::~DeviceWidget() = default;

void DeviceWidget::setDevice(std::shared_ptr<DisplayDevice> device, const QColor &background)
{
    _options.device = std::move(device);
    _options.background = background;
    followProduct();
    updateButtons();
    loadPicture();
    update();
}

void DeviceWidget::followProduct()
{
    disconnect(_productConnection);
    const auto *inRange = dynamic_cast<const DisplayProductInfo *>(_options.device.get());
    if (!inRange)
        return;
    // The product tells when its device was determined: picture, name and info may change.
    _productConnection = connect(inRange->productInfo().get(), &ProductInfo::changed, this, [this] {
        updateButtons();
        loadPicture();
        update();
        emit productChanged();
    });
}

QString DeviceWidget::signalPictureFor(SignalStrength strength)
{
    switch (strength) {
    case SignalStrength::strong:
        return QStringLiteral("assets/signal_2.svg");
    case SignalStrength::good:
        return QStringLiteral("assets/signal_1.svg");
    case SignalStrength::weak:
        return QStringLiteral("assets/signal_0.svg");
    case SignalStrength::none:
        break;
    }
    return QStringLiteral("assets/signal_none.svg");
}

QColor DeviceWidget::iconColorOn(const QColor &background)
{
    // The background as seen: its colour laid over the white of the tile.
    const qreal alpha = background.alphaF();
    const QColor seen = QColor::fromRgbF(background.redF() * alpha + (1 - alpha), background.greenF() * alpha + (1 - alpha),
                                         background.blueF() * alpha + (1 - alpha));
    const auto linear = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const qreal luminance =
        0.2126 * linear(seen.redF()) + 0.7152 * linear(seen.greenF()) + 0.0722 * linear(seen.blueF());
    // Dark grey reaches 3:1 on anything lighter than about 0.19; below that white does.
    return luminance > 0.19 ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white);
}

QRectF DeviceWidget::pictureArea(const QSize &cardSize)
{
    return QRectF(QPointF(0, 0), QSizeF(cardSize))
        .adjusted(pictureInset, signalBandHeight, -(buttonColumnWidth + pictureInset), -pictureInset);
}

int DeviceWidget::buttonGap(int availableHeight, int actionButtonCount)
{
    const int free = availableHeight - (actionButtonCount + 1) * buttonHeight;
    return std::clamp(free / (actionButtonCount + 2), 0, 10);
}

QList<DeviceWidget::Action> DeviceWidget::shownActions() const
{
    QList<Action> shown;
    for (const Action action : {Action::hardware, Action::close, Action::identify, Action::info}) {
        if (button(action).shown)
            shown.append(action);
    }
    return shown;
}

QList<DeviceWidget::Action> DeviceWidget::bottomActions() const
{
    QList<Action> shown = shownActions();
    shown.removeOne(Action::hardware);
    return shown;
}

QRect DeviceWidget::actionRect(Action action) const
{
    return button(action).shown ? button(action).rect : QRect();
}

QString DeviceWidget::actionName(Action action) const
{
    return button(action).name;
}

bool DeviceWidget::isActionEnabled(Action action) const
{
    return button(action).shown && button(action).enabled;
}

std::optional<DeviceWidget::Action> DeviceWidget::focusedAction() const
{
    return hasFocus() ? _focused : std::nullopt;
}

void DeviceWidget::trigger(Action action)
{
    if (!isActionEnabled(action))
        return;
    switch (action) {
    case Action::hardware:
        showHardwareInformation(this, _options.device);
        break;
    case Action::close:
        if (_options.delegate)
            _options.delegate->deviceCloseAction(_options.device);
        break;
    case Action::identify:
        identify();
        break;
    case Action::info:
        if (const std::optional<Device> device = _options.device->associatedDevice())
            showDeviceDescription(this, *device);
        break;
    }
}

void DeviceWidget::focusAction(Action action)
{
    if (!isActionEnabled(action))
        return;
    setFocusedAction(action);
    setFocus(Qt::OtherFocusReason);
}

std::optional<DeviceWidget::Action> DeviceWidget::actionAt(QPoint point) const
{
    for (const Action action : shownActions()) {
        if (button(action).rect.contains(point))
            return action;
    }
    return std::nullopt;
}

void DeviceWidget::setActionEnabled(Action action, bool enabled)
{
    ActionButton &changed = button(action);
    if (changed.enabled == enabled)
        return;
    changed.enabled = enabled;
    update(changed.rect);
    QAccessible::State disabled;
    disabled.disabled = true;
    QAccessibleStateChangeEvent event(this, disabled);
    tellAssistiveTechnology(action, event);
}

void DeviceWidget::tellAssistiveTechnology(Action action, QAccessibleEvent &event)
{
    const int index = DeviceWidgetAccessible::indexOf(*this, action);
    if (index < 0 || !QAccessible::isActive())
        return;
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void DeviceWidget::tellFocus(Action action)
{
    QAccessibleEvent event(this, QAccessible::Focus);
    tellAssistiveTechnology(action, event);
}

bool DeviceWidget::moveMark(std::optional<Action> &mark, std::optional<Action> to)
{
    if (mark == to)
        return false;
    if (mark)
        update(button(*mark).rect);
    mark = to;
    if (mark)
        update(button(*mark).rect);
    return true;
}

void DeviceWidget::setFocusedAction(std::optional<Action> action)
{
    if (moveMark(_focused, action) && _focused && hasFocus())
        tellFocus(*_focused);
}

bool DeviceWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const std::optional<Action> action = actionAt(help->pos())) {
            QToolTip::showText(help->globalPos(), button(*action).name, this, button(*action).rect);
            return true;
        }
        break; // the tile's own tooltip
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        moveMark(_hovered, actionAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
        moveMark(_hovered, std::nullopt);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void DeviceWidget::mousePressEvent(QMouseEvent *event)
{
    const std::optional<Action> action
        = event->button() == Qt::LeftButton ? actionAt(event->position().toPoint()) : std::nullopt;
    if (!action) {
        event->ignore(); // the picture: the tile's tap
        return;
    }
    // Taken even while the button is busy: a press on it never opens the unit.
    _pressed = action;
    update(button(*action).rect);
    event->accept();
}

void DeviceWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_pressed) {
        event->ignore();
        return;
    }
    const Action pressed = *_pressed;
    _pressed.reset();
    update(button(pressed).rect);
    event->accept();
    // Like a button: done where it was pressed, nothing when the pointer left it.
    if (event->button() == Qt::LeftButton && actionAt(event->position().toPoint()) == pressed)
        trigger(pressed);
}

void DeviceWidget::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!press || !_focused || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept(); // not the tile's tap either
    if (!event->isAutoRepeat())
        trigger(*_focused);
}

void DeviceWidget::focusInEvent(QFocusEvent *event)
{
    const QList<Action> shown = shownActions();
    if (event->reason() == Qt::BacktabFocusReason)
        _focused = shown.last();
    else if (event->reason() == Qt::TabFocusReason || !_focused || !shown.contains(*_focused))
        _focused = shown.first();
    QWidget::focusInEvent(event);
    update();
    tellFocus(*_focused);
}

void DeviceWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool DeviceWidget::focusNextPrevChild(bool next)
{
    // Through the card's own buttons first, then on along the window's focus chain.
    if (hasFocus() && _focused) {
        const QList<Action> shown = shownActions();
        const qsizetype step = next ? 1 : -1;
        for (qsizetype at = shown.indexOf(*_focused) + step; at >= 0 && at < shown.size(); at += step) {
            if (button(shown[at]).enabled) {
                setFocusedAction(shown[at]);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void DeviceWidget::identify()
{
    if (_options.delegate && isActionEnabled(Action::identify))
        runDetached(identifyAndTell());
}

QCoro::Task<> DeviceWidget::identifyAndTell()
{
    QPointer<DeviceWidget> self(this);
    const QString unit = _options.device->name();
    // Busy while the request waits its turn in the radio's queue.
    setActionEnabled(Action::identify, false);
    QCoro::Task<bool> sending = _options.delegate->deviceIdentifyAction(_options.device);
    const bool sent = co_await std::move(sending);
    if (!self)
        co_return;
    setActionEnabled(Action::identify, true);
    showNote(sent ? tr("Identify sent to %1").arg(unit) : tr("Identify could not be sent to %1").arg(unit));
}

QString DeviceWidget::catalogNote() const
{
    return _options.device->isNotInCatalog() ? tr("Not in the catalog") : QString();
}

QString DeviceWidget::note() const
{
    return !_note || _note->isHidden() ? QString() : _note->text();
}

void DeviceWidget::showNote(const QString &text)
{
    if (!_note) {
        _note = new QLabel(this);
        _note->setObjectName(QStringLiteral("deviceCardNote"));
        // Black on white whatever the card's colour: legible on every state. A sheet of its
        // own is fine here: a card gets a note only once the engineer has asked it something.
        _note->setStyleSheet(
            QStringLiteral("background: white; color: black; border-radius: 4px; padding: 2px 6px; font-size: 13px;"));
        _note->setTextFormat(Qt::PlainText);
        _note->setWordWrap(true);
        _note->setAlignment(Qt::AlignCenter);
        // Its font and padding come from the style sheet: measured before that, the label
        // would be laid out too low for its second line.
        _note->ensurePolished();
    }
    _note->setText(text);
    _note->setAccessibleName(text);
    layOutButtons();
    _note->show();
    _note->raise();
    _noteTimer.start();
}

void DeviceWidget::updateButtons()
{
    // Named after the unit: a page shows many cards with the same four buttons.
    const QString unit = _options.device->name();
    setAccessibleName(unit);
    const auto name = [this](Action action, const QString &text) {
        ActionButton &named = button(action);
        if (named.name == text)
            return;
        named.name = text;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        tellAssistiveTechnology(action, event);
    };
    name(Action::hardware, tr("Hardware information of %1").arg(unit));
    name(Action::identify, tr("Identify %1").arg(unit));
    name(Action::info, tr("Description of %1").arg(unit));
    name(Action::close, tr("Remove %1").arg(unit));
    const std::optional<Device> device = _options.device->associatedDevice();
    const bool info = device && !_options.device->isNotInCatalog() && !descriptionHtml(*device).isEmpty();
    if (button(Action::info).shown != info) {
        button(Action::info).shown = info;
        if (!info && _focused == Action::info)
            setFocusedAction(Action::identify);
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
    }
    layOutButtons();
    update();
}

void DeviceWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}

void DeviceWidget::layOutButtons()
{
    const QList<Action> actions = bottomActions();
    const int gap = buttonGap(height(), static_cast<int>(actions.size()));
    const int x = width() - buttonColumnWidth;
    const QSize size(buttonColumnWidth, buttonHeight);
    button(Action::hardware).rect = QRect(QPoint(x, gap), size);
    // The action buttons stand at the bottom, each followed by a gap.
    int y = height() - static_cast<int>(actions.size()) * (buttonHeight + gap);
    for (const Action action : actions) {
        button(action).rect = QRect(QPoint(x, y), size);
        y += buttonHeight + gap;
    }
    // The note stands at the bottom, left of the buttons.
    if (!_note)
        return;
    const int noteWidth = std::max(40, x - 8);
    const int noteHeight = _note->heightForWidth(noteWidth);
    _note->setGeometry(4, height() - noteHeight - 4, noteWidth, noteHeight);
}

void DeviceWidget::drawActions(QPainter &painter) const
{
    const QColor colour = iconColorOn(_options.background);
    for (const Action action : shownActions()) {
        const ActionButton &shown = button(action);
        const QRectF area = QRectF(shown.rect).adjusted(1, 1, -1, -1);
        if (shown.enabled && (_pressed == action || _hovered == action)) {
            QColor wash = colour;
            wash.setAlphaF(_pressed == action ? 0.3 : 0.15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(area, 4, 4);
        }
        // A busy button is drawn faint, like a disabled one.
        painter.setOpacity(shown.enabled ? 1.0 : 0.4);
        const QPoint corner(shown.rect.center().x() - buttonHeight / 2 + 1, shown.rect.top());
        painter.drawPixmap(corner, AppIcons::picture(shown.icon, colour, buttonHeight));
        painter.setOpacity(1.0);
        if (hasFocus() && _focused == action) {
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(area, 4, 4);
        }
    }
}

void DeviceWidget::loadPicture()
{
    const std::optional<Device> device = _options.device->associatedDevice();
    if (!device) {
        _picturePath.clear();
        _pictureName.reset();
        _loadedFor.reset();
        return;
    }
    const QString imageName = device->image.value_or(QString());
    // The same picture as shown (the lists hand every card a new view of its unit as the radio
    // changes): nothing to read again. A missing one is looked for again: it may have arrived.
    if (_loadedFor == imageName && !_picturePath.isEmpty())
        return;
    _loadedFor = imageName;
    // Off the current event so that a list of cards comes up before its pictures are read.
    QTimer::singleShot(0, this, [this, imageName] { takePicture(imageName); });
}

void DeviceWidget::takePicture(const QString &imageName)
{
    _picturePath.clear();
    _pictureName.reset();
    // Names come from the catalog: only a bare file name inside the assets folder is read.
    const QString path = ApiService::existingPicture(_options.picturesDir, ApiService::deviceFolder, imageName);
    // Readable at all (the check is drawn once per file, like the card's own size).
    if (!path.isEmpty() && !AppIcons::fitted(path, QSize(64, 64)).isNull()) {
        _picturePath = path;
        _pictureName = imageName;
    }
    update();
}

void DeviceWidget::paintEvent(QPaintEvent *)
{
    const std::optional<Device> device = _options.device->associatedDevice();
    const std::optional<QString> currentImage =
        device ? std::optional<QString>(device->image.value_or(QString())) : std::nullopt;
    if (currentImage != _loadedFor)
        loadPicture();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), _options.background);
    drawPicture(painter, pictureArea(size()));
    if (_options.showIdentifierAndName)
        drawIdentifierAndName(painter);
    const QColor iconColour = iconColorOn(_options.background);
    painter.drawPixmap(QPointF(0, 5), AppIcons::tinted(QLatin1Char(':') + signalPicture(), iconColour, QSize(40, 35)));
    drawActions(painter);
}

void DeviceWidget::drawPicture(QPainter &painter, const QRectF &area) const
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Not a candidate's picture either: the unit is none of them.
    if (_options.device->isNotInCatalog()) {
        // Said where the picture would be: the card cannot show what the catalog lacks.
        QFont font = painter.font();
        font.setPixelSize(15);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(iconColorOn(_options.background));
        painter.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, catalogNote());
        return;
    }
    if (!hasPicture()) {
        const qreal side = std::min({area.width(), area.height(), 64.0});
        const QRectF icon(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.drawPixmap(icon.topLeft(), AppIcons::tinted(QStringLiteral(":/assets/icons/image.svg"),
                                                            iconColorOn(_options.background), icon.size().toSize()));
        return;
    }
    // On white, so that the picture's own colours and labels read on every card colour.
    QPainterPath backdrop;
    backdrop.addRoundedRect(area, 6, 6);
    painter.fillPath(backdrop, Qt::white);
    // Scaled to fit inside the area, centred: nothing of it is cut off or covered.
    const QRectF inner = area.adjusted(4, 4, -4, -4);
    const QPixmap picture = AppIcons::fitted(_picturePath, inner.size().toSize());
    if (picture.isNull())
        return;
    const QSizeF shown = picture.deviceIndependentSize();
    painter.save();
    painter.setClipRect(area);
    painter.drawPixmap(inner.center() - QPointF(shown.width() / 2, shown.height() / 2), picture);
    painter.restore();
}

void DeviceWidget::drawIdentifierAndName(QPainter &painter) const
{
    const QRectF box(width() * 0.25, height() * 0.76, width() * 0.7, height() * 0.2);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(0.22 * 0.25 * width())));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    const QRectF upper(box.x(), box.y(), box.width(), box.height() / 2);
    const QRectF lower(box.x(), box.y() + box.height() / 2, box.width(), box.height() / 2);
    painter.setPen(Qt::black);
    painter.drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, _options.device->identifier());
    painter.setPen(Qt::white);
    painter.drawText(lower, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(_options.device->name(), Qt::ElideRight, qRound(box.width())));
}
