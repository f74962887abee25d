/*
 * Puts a centred note into a unit tile's frame, which fills the whole widget.
 */
#include "unit_tile_placeholder.h"

#include "basic_tile_widget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

UnitTilePlaceholder::UnitTilePlaceholder(TileWidgetArgs args, QString unitType, QWidget *parent)
    : QWidget(parent), _args(std::move(args))
{
    auto *note = new QLabel(
        QCoreApplication::translate("UnitTilePlaceholder", "The controls of the %1 unit will appear here.").arg(unitType));
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: #818181;"));

    BasicTileWidget::Options options;
    options.title = QCoreApplication::translate("UnitTilePlaceholder", "Ventilation");
    // Having a value here at all, even an empty one, is what makes the frame a unit tile.
    options.unitState = QString();
    options.delegate = _args.delegate;
    // The close button hands this widget, not the frame, to the delegate.
    options.contextable = this;
    options.content = note;
    auto *frame = new BasicTileWidget(std::move(options), this);
    setAccessibleName(frame->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}
