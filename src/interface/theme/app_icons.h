#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Our own line icons (":/assets/icons/<name>.svg") and pictures, tinted in one colour.
namespace AppIcons {
// A picture of the resource path drawn at the size in the colour; keeps its own transparency.
QPixmap tinted(const QString &resource, const QColor &colour, QSize size);
// A picture file (SVG or an image) scaled to fit inside `size`, its proportions kept; null when
// the file cannot be read. Read and drawn once per file and size.
QPixmap fitted(const QString &path, QSize size);
// The icon "<name>" of the icon set in the colour, as a picture of `size` pixels square.
QPixmap picture(const QString &name, const QColor &colour, int size);
// The icon "<name>" of the icon set in the colour, sized for buttons.
QIcon icon(const QString &name, const QColor &colour, int size = 24);
} // namespace AppIcons
