// Lays out a dashboard of N tiles (default 1,000) in 4, 6 and 8 columns, again and again, and
// prints the time of one layout; with --tiles it shows how the time follows the number of tiles.
#include "models/tile_grid.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

struct BenchTile
{
    TileSize size;
    TileSize layoutSize;
    TilePosition position;
};

// A mix like a real dashboard: mostly single cells, some combined 2x1 tiles, now and then 2x2.
QList<BenchTile> dashboard(int count)
{
    QList<BenchTile> tiles;
    for (int i = 0; i < count; ++i) {
        TileSize size{1, 1};
        if (i % 7 == 0)
            size = {2, 1};
        else if (i % 23 == 0)
            size = {2, 2};
        tiles.append({size, {}, {}});
    }
    return tiles;
}

double microsecondsPerLayout(int count, int columns)
{
    QList<BenchTile> storage = dashboard(count);
    QList<BenchTile *> tiles;
    for (BenchTile &tile : storage)
        tiles.append(&tile);
    const int rounds = std::max(1, 200000 / std::max(count, 1));
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        calculateTileLayout(tiles, columns);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption tilesOption(QStringLiteral("tiles"), QStringLiteral("Tiles per dashboard."),
                                         QStringLiteral("N"), QStringLiteral("1000"));
    parser.addOption(tilesOption);
    parser.process(app);
    const int count = std::max(1, parser.value(tilesOption).toInt());

    for (const int columns : {4, 6, 8}) {
        const double full = microsecondsPerLayout(count, columns);
        const double tenth = microsecondsPerLayout(std::max(1, count / 10), columns);
        std::printf("%d columns: %d tiles %.1f us per layout, %d tiles %.1f us (ratio %.1f)\n", columns, count, full,
                    std::max(1, count / 10), tenth, full / tenth);
    }
    return 0;
}
