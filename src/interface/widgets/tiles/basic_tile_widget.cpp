/*
 * Builds the parts of a tile's frame once and places them by hand, without a Qt layout. The
 * constructor makes only the parts the options ask for, so the picture, icon, edit and info
 * pointers may stay null; a unit tile has none of them. Every resize and every change of picture
 * goes through layOut, which turns the height into a band, the band into measures, and those into
 * geometry and freshly tinted icons.
 */
#include "basic_tile_widget.h"

#include "interface/partials/fitted_label.h"
#include "interface/partials/html_dialog.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "service/tile_widget_args.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int closePictureHeight = 14;
// The bottom bar keeps the info button's place when there is no info.
constexpr int emptyInfoWidth = 16;

} // namespace

// Each limit belongs to the band above it: 99.5 is small, 100 is medium and 140 is large.
BasicTileWidget::Band BasicTileWidget::bandFor(qreal height)
{
    if (height < 100)
        return Band::small;
    return height < 140 ? Band::medium : Band::large;
}

BasicTileWidget::Measures BasicTileWidget::measuresOf(Band band)
{
    // The numbers follow the field order of Measures, so reordering the fields there changes what
    // each row means.
    switch (band) {
    case Band::small: return {14, 14, 14, 14, 14, 14, 12, 12};
    case Band::medium: return {20, 22, 20, 20, 20, 22, 18, 18};
    case Band::large: break;
    }
    return {42, 32, 26, 26, 42, 32, 18, 24};
}

BasicTileWidget::BasicTileWidget(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setAccessibleName(_options.title);
    _title = new FittedLabel(22, 8, this);
    _title->setObjectName(QStringLiteral("tileTitle"));
    _title->setText(_options.title);
    _title->setColor(ColorConstants::grey);
    _title->setBold(true);
    // The frame becomes the parent of the content, so Qt deletes the content together with the
    // frame.
    if (_options.content)
        _options.content->setParent(this);

    _close = makeButton(QStringLiteral(":/assets/close_button.svg"), tr("Close"));
    _close->setObjectName(QStringLiteral("closeTileButton"));
    // With either pointer null the button is shown but a click does nothing. The frame owns
    // neither, so both must stay valid for as long as a click can come.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (_options.delegate && _options.contextable)
            _options.delegate->closeTileAction(*_options.contextable);
    });

    if (!isUnitTile()) {
        _picture = new QLabel(this);
        _picture->setObjectName(QStringLiteral("tilePicture"));
        _picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (_options.icon) {
            _icon = new QLabel(this);
            _icon->setObjectName(QStringLiteral("tileIcon"));
        }
        if (_options.editAction) {
            _edit = makeButton(QStringLiteral(":/assets/icons/edit.svg"), tr("Edit"));
            _edit->setObjectName(QStringLiteral("editTileButton"));
            connect(_edit, &QToolButton::clicked, this, [this] { _options.editAction(); });
        }
        if (_options.info) {
            _info = makeButton(QStringLiteral(":/assets/icons/info_outline.svg"), tr("Info"));
            _info->setObjectName(QStringLiteral("infoTileButton"));
            connect(_info, &QToolButton::clicked, this, &BasicTileWidget::showInfo);
        }
    }
    layOut();
}

// The icon is not set here: its path is kept as a property, which layOut reads back each time it
// tints the picture for the current size.
QToolButton *BasicTileWidget::makeButton(const QString &icon, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    // A screen reader hears which tile the button belongs to.
    button->setAccessibleName(QStringLiteral("%1: %2").arg(tip, _options.title));
    button->setProperty("iconResource", icon);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(Themes::css(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"
                                         "QToolButton:focus { border: 1px solid @tertiary; border-radius: 3px; }")));
    return button;
}

// The picture is drawn by layOut, so a new path needs another pass. On a unit tile the path is
// stored but not drawn.
void BasicTileWidget::setPictureFile(const QString &path)
{
    _pictureFile = path;
    layOut();
}

void BasicTileWidget::showInfo()
{
    showHtmlDialog(this, _options.title, _options.info.value_or(QString()), QSize(550, 450));
}

void BasicTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Stacks the parts downwards from the inset. In an item tile 150 high (large band) the title
// starts at 6 + 42 = 48 and the content at 48 + 32 = 80, with a height of 150 - 12 - 32 - 42 - 26
// = 38, so it ends at 118, just where the bottom bar begins.
void BasicTileWidget::layOut()
{
    const Measures m = measuresOf(band());
    const int w = width();
    const int h = height();
    const QColor iconColor = Themes::activeIconColor();
    const auto sizeButton = [&iconColor](QToolButton *button, int side, int iconHeight) {
        button->setFixedSize(side, side);
        button->setIcon(QIcon(AppIcons::tinted(button->property("iconResource").toString(), iconColor,
                                               QSize(iconHeight, iconHeight) * 2)));
        button->setIconSize(QSize(iconHeight, iconHeight));
    };

    // The title of a unit tile shares its row with the close button and gives up that width. The
    // return has to come before the lines below, which use the picture label without a null check.
    if (isUnitTile()) {
        _title->setGeometry(inset, inset, w - 2 * inset - m.closeWidth, m.title);
        if (_options.content)
            _options.content->setGeometry(inset, inset + m.title, w - 2 * inset, h - 2 * inset - m.title);
        sizeButton(_close, m.closeWidth, std::min(closePictureHeight, m.closeWidth));
        _close->move(w - inset - m.closeWidth, inset);
        return;
    }

    _title->setGeometry(inset, inset + m.picture, w - 2 * inset, m.title);
    if (_options.content)
        _options.content->setGeometry(inset, inset + m.title + m.picture, w - 2 * inset,
                                      h - 2 * inset - m.title - m.picture - m.bottomBar);
    _picture->setGeometry(inset, inset, m.picture, m.picture);
    _picture->setPixmap(_pictureFile.isEmpty()
                            ? QPixmap()
                            : AppIcons::tinted(_pictureFile, iconColor, QSize(m.picture, m.picture)));
    sizeButton(_close, m.closeWidth, std::min(closePictureHeight, m.closeWidth));
    _close->move(w - inset - m.closeWidth, inset);

    // The bottom bar: icon, gap, edit button, gap, info button (or its empty place).
    const int barBottom = h - inset;
    int left = inset;
    if (_icon) {
        _icon->setPixmap(AppIcons::picture(*_options.icon, iconColor, m.icon));
        _icon->setGeometry(left, barBottom - m.icon, m.icon, m.icon);
        left += m.icon;
    }
    const int infoWidth = _info ? m.button : emptyInfoWidth;
    const int right = w - inset - infoWidth;
    if (_info) {
        sizeButton(_info, m.button, m.button);
        _info->move(right, barBottom - m.button);
    }
    // The button is centred between the icon and the info place: in a large tile 200 wide with
    // both, left is 24 and right is 170, which puts it at 24 + (170 - 24 - 24) / 2 = 85.
    if (_edit) {
        // Too low a tile has no room to edit in.
        _edit->setVisible(h > 100);
        sizeButton(_edit, m.button, m.button);
        _edit->move(left + (right - left - m.button) / 2, barBottom - m.button);
    }
}

void BasicTileWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Themes::paintCard(painter, QRectF(rect()).adjusted(0, 0, 0, -2), Qt::white);
}
