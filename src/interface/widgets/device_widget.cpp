#include "device_widget.h"

#include "device_dialogs.h"
#include "interface/theme/app_icons.h"
#include "models/display_product_info.h"
#include "service/api_service.h"
#include "utils/detached_task.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

QToolButton *makeButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(DeviceWidget::buttonHeight, DeviceWidget::buttonHeight));
    button->setFixedSize(DeviceWidget::buttonColumnWidth, DeviceWidget::buttonHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setObjectName(QStringLiteral("deviceCardButton"));
    return button;
}

// An icon-only button says what it does to a screen reader and in its tooltip alike.
void name(QToolButton *button, const QString &text)
{
    button->setToolTip(text);
    button->setAccessibleName(text);
}

} // namespace

DeviceWidget::DeviceWidget(Options options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _hardwareButton(makeButton(this))
    , _identifyButton(makeButton(this))
    , _infoButton(makeButton(this))
{
    _noteTimer.setSingleShot(true);
    _noteTimer.setInterval(noteMs);
    connect(&_noteTimer, &QTimer::timeout, this, [this] {
        if (_note)
            _note->hide();
    });
    connect(_hardwareButton, &QToolButton::clicked, this, [this] { showHardwareInformation(this, _options.device); });
    if (_options.showCloseButton) {
        _closeButton = makeButton(this);
        connect(_closeButton, &QToolButton::clicked, this, [this] {
            if (_options.delegate)
                _options.delegate->deviceCloseAction(_options.device);
        });
        // Tabbed to in the order they stand: it is the column's top action.
        setTabOrder(_hardwareButton, _closeButton);
        setTabOrder(_closeButton, _identifyButton);
    }
    connect(_identifyButton, &QToolButton::clicked, this, &DeviceWidget::identify);
    connect(_infoButton, &QToolButton::clicked, this, [this] {
        if (const std::optional<Device> device = _options.device->associatedDevice())
            showDeviceDescription(this, *device);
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

QList<QToolButton *> DeviceWidget::actionButtons() const
{
    QList<QToolButton *> buttons;
    for (QToolButton *button : {_closeButton, _identifyButton, _infoButton}) {
        if (button && !button->isHidden())
            buttons.append(button);
    }
    return buttons;
}

void DeviceWidget::identify()
{
    if (_options.delegate && _identifyButton->isEnabled())
        runDetached(identifyAndTell());
}

QCoro::Task<> DeviceWidget::identifyAndTell()
{
    QPointer<DeviceWidget> self(this);
    const QString unit = _options.device->name();
    // Busy while the request waits its turn in the radio's queue.
    _identifyButton->setEnabled(false);
    QCoro::Task<bool> sending = _options.delegate->deviceIdentifyAction(_options.device);
    const bool sent = co_await std::move(sending);
    if (!self)
        co_return;
    _identifyButton->setEnabled(true);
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
        _note->setTextFormat(Qt::PlainText);
        _note->setWordWrap(true);
        _note->setAlignment(Qt::AlignCenter);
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
    const QColor iconColour = iconColorOn(_options.background);
    _hardwareButton->setIcon(AppIcons::icon(QStringLiteral("menu"), iconColour));
    _identifyButton->setIcon(AppIcons::icon(QStringLiteral("search"), iconColour));
    _infoButton->setIcon(AppIcons::icon(QStringLiteral("info_outline"), iconColour));
    // Named after the unit: a page shows many cards with the same four buttons.
    const QString unit = _options.device->name();
    name(_hardwareButton, tr("Hardware information of %1").arg(unit));
    name(_identifyButton, tr("Identify %1").arg(unit));
    name(_infoButton, tr("Description of %1").arg(unit));
    if (_closeButton) {
        _closeButton->setIcon(AppIcons::icon(QStringLiteral("close"), iconColour));
        name(_closeButton, tr("Remove %1").arg(unit));
    }
    const std::optional<Device> device = _options.device->associatedDevice();
    _infoButton->setVisible(device && !_options.device->isNotInCatalog() && !descriptionHtml(*device).isEmpty());
    layOutButtons();
}

void DeviceWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}

void DeviceWidget::layOutButtons()
{
    const QList<QToolButton *> actions = actionButtons();
    const int gap = buttonGap(height(), static_cast<int>(actions.size()));
    const int x = width() - buttonColumnWidth;
    _hardwareButton->move(x, gap);
    // The action buttons stand at the bottom, each followed by a gap.
    int y = height() - static_cast<int>(actions.size()) * (buttonHeight + gap);
    for (QToolButton *button : actions) {
        button->move(x, y);
        y += buttonHeight + gap;
    }
    // The note stands at the bottom, left of the buttons.
    if (!_note)
        return;
    const int noteWidth = std::max(40, x - 8);
    const int noteHeight = _note->heightForWidth(noteWidth);
    _note->setGeometry(4, height() - noteHeight - 4, noteWidth, noteHeight);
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
