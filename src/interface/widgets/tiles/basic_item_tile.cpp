#include "basic_item_tile.h"

#include "basic_tile_widget.h"
#include "service/api_service.h"

#include <QTimer>
#include <QPointer>
#include <QVBoxLayout>

BasicItemTile::BasicItemTile(TileWidgetArgs args, QString assetsDir, QString iconFolder, QWidget *parent)
    : QWidget(parent), _args(std::move(args)), _assetsDir(std::move(assetsDir)), _iconFolder(std::move(iconFolder))
{
}

void BasicItemTile::setFrame(BasicTileWidget *frame, const std::optional<QString> &iconFile, QString name,
                             QString term)
{
    _frame = frame;
    _name = std::move(name);
    _term = std::move(term);
    setAccessibleName(_frame->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);

    if (iconFile && !iconFile->isEmpty()) {
        // Looked for on the next turn, so that building a dashboard does not wait for the disk.
        QTimer::singleShot(0, this, [this, file = *iconFile] { findPicture(file); });
    }
}

void BasicItemTile::announceValue()
{
    setProperty(Tile::valueProperty, spokenText());
    // The sink keeps the last point of every tile, and the support request sends what it holds
    // every second; writing only changes keeps it current without a timer per tile.
    const QString reported = reportedText();
    if (_args.streamController && _reported != reported) {
        _reported = reported;
        _args.streamController({_name, _term, reported});
    }
}

void BasicItemTile::findPicture(const QString &iconFile)
{
    // The name comes from the catalog: only a plain file name inside the icons folder counts.
    const QString path = ApiService::existingPicture(_assetsDir, _iconFolder, iconFile);
    if (!path.isEmpty())
        _frame->setPictureFile(path);
}
