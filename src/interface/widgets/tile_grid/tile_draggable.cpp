/*
 * Wraps a tile's content in a focusable frame that hands presses, moves, releases and keys to the
 * grid, which decides what they do. The frame itself keeps the look (normal, origin or target),
 * the corner mark and the focus ring. Its accessible name joins the content's name and value with
 * the tile's row and column, and is rebuilt when the value, the look, the place or the size
 * changes.
 */
#include "tile_draggable.h"

#include "interface/partials/corner_overlay.h"
#include "interface/theme/app_themes.h"
#include "tile_grid_layout.h"
#include "tile_grid_widget.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Drawn over the tile when it has the keyboard focus, which the tile's own card would hide.
class FocusRing : public QWidget
{
public:
    // The ring covers the whole tile, so without this it would take the clicks meant for the tile.
    explicit FocusRing(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ColorConstants::tertiary, 3));
        // Half of the 3 wide pen falls outside the path; the inset of 1.5 keeps the full stroke
        // within the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    }
};

} // namespace

TileDraggable::TileDraggable(std::shared_ptr<Tile> tile, QWidget *content, TileGridWidget &grid)
    : QWidget(&grid), _tile(std::move(tile)), _content(content), _grid(grid), _opacity(new QGraphicsOpacityEffect(this))
{
    setProperty(TileGridLayout::keyProperty, _tile->key);
    setObjectName(QStringLiteral("tile:") + _tile->key);
    setFocusPolicy(Qt::StrongFocus);
    _opacity->setOpacity(1);
    // An enabled effect makes the tile render through an offscreen pixmap, so it stays off at full
    // opacity.
    _opacity->setEnabled(false);
    setGraphicsEffect(_opacity);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (_content) {
        layout->addWidget(_content);
        // A tile that shows a value keeps it in a property; its name follows it.
        _content->installEventFilter(this);
    }
    if (_tile->letter) {
        _corner = new CornerOverlay(*_tile->letter, _tile->letterColor.value_or(ColorConstants::primary), 0, this);
        _corner->raise();
    }
    _ring = new FocusRing(this);
    _ring->setObjectName(QStringLiteral("focusRing"));
    _ring->hide();
}

QString TileDraggable::title() const
{
    if (!_content)
        return QString();
    const QString value = _content->property(Tile::valueProperty).toString().trimmed();
    const QString name = _content->accessibleName();
    // A blank value or a lone dash counts as no reading and leaves the name alone. The name
    // "Voltage" with the value "3.7 V" gives "Voltage: 3.7 V".
    return value.isEmpty() || value == QLatin1String("-") ? name : QStringLiteral("%1: %2").arg(name, value);
}

bool TileDraggable::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event after a dynamic property was set, so title() already reads the new
    // value. The event still goes on to the content.
    if (watched == _content && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == Tile::valueProperty)
        describePlace();
    return QWidget::eventFilter(watched, event);
}

void TileDraggable::setLook(Look look)
{
    _look = look;
    const qreal opacity = look == Look::origin ? originOpacity : look == Look::target ? targetOpacity : 1.0;
    _opacity->setOpacity(opacity);
    _opacity->setEnabled(look != Look::normal);
    // The origin look alone does not mean picked up: the grid's picked key must name this tile
    // too.
    describe(_tile->position.row, _tile->position.column, look == Look::origin && _grid.pickedKey() == key());
}

void TileDraggable::describePlace()
{
    describe(_tile->position.row, _tile->position.column, _grid.pickedKey() == key());
}

void TileDraggable::describe(int row, int column, bool picked)
{
    // Positions count from 0 and are spoken from 1: row 0, column 2 reads "row 1, column 3".
    setAccessibleName(tr("%1, row %2, column %3").arg(title()).arg(row + 1).arg(column + 1));
    if (picked)
        setAccessibleDescription(tr("Picked up: the arrow keys move it, Enter puts it down."));
    else if (_grid.isMovable(key()))
        setAccessibleDescription(tr("Space picks it up to move it."));
    else
        setAccessibleDescription(QString());
}

void TileDraggable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The press is given in the tile's coordinates, the moves and the release in screen
    // coordinates.
    _grid.pressStarted(this, event->position().toPoint());
    event->accept();
}

void TileDraggable::mouseMoveEvent(QMouseEvent *event)
{
    _grid.pressMoved(this, event->globalPosition().toPoint());
}

void TileDraggable::mouseReleaseEvent(QMouseEvent *event)
{
    _grid.pressEnded(this, event->globalPosition().toPoint());
}

void TileDraggable::keyPressEvent(QKeyEvent *event)
{
    // Keys the grid does not use go to the base class, which lets them travel on to the parent.
    if (!_grid.keyPressed(this, event->key()))
        QWidget::keyPressEvent(event);
}

void TileDraggable::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    _ring->setGeometry(rect());
    // Raised each time, because a resize puts the corner mark on top.
    _ring->raise();
    _ring->show();
}

void TileDraggable::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    _ring->hide();
}

void TileDraggable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A tile 200 wide that spans 2 cells gives a cell size of 100. The lower bound of 1 prevents a
    // division by zero.
    if (_corner) {
        // One cell of the tile: the mark is as big on a wide tile as on a small one.
        _corner->setCellSize(width() / qreal(std::max(1, _tile->size.width)));
        // Reads the mark's height to set it in the bottom left corner, so it follows the new cell
        // size.
        _corner->move(0, height() - _corner->height());
        _corner->raise();
    }
    _ring->setGeometry(rect());
    describePlace();
}

void TileDraggable::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A move can mean another row or column, which the accessible name has to follow.
    describePlace();
}
