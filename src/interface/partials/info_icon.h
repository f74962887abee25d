#pragma once

#include <QColor>
#include <QIcon>

// A round information icon drawn in the given colour (fonts may lack the symbol).
QIcon infoIcon(const QColor &colour);
