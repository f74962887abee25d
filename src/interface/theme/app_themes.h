#pragma once

#include "models/display_device.h"

#include <QColor>
#include <QMap>
#include <QString>

class QApplication;
class QLabel;
class QMenu;
class QPushButton;
class QPainter;
class QPainterPath;
class QRectF;

// The palette of the tool.
namespace ColorConstants {
inline const QColor primary = QColor::fromRgba(0xFF1B2F7F);   // dark blue
inline const QColor secondary = QColor::fromRgba(0xFF990066);
inline const QColor tertiary = QColor::fromRgba(0xFF2EC4C5);  // floating add and confirm buttons
inline const QColor neutral = QColor::fromRgba(0xFFE4E4E4);   // light grey
inline const QColor grey = QColor::fromRgba(0xFF818181);
inline const QColor secondaryText = QColor::fromRgba(0xFF5F5F5F); // identifiers, addresses, close marks
inline const QColor quietText = QColor::fromRgba(0xFF505050);     // what an empty page says
inline const QColor error = QColor::fromRgba(0xFFB00020);         // a problem, in text
inline const QColor errorBackground = QColor::fromRgba(0xFFD32F2F);
inline const QColor messageBackground = QColor::fromRgba(0xFF323232);
} // namespace ColorConstants

// How device tiles and cards are drawn.
struct CardDecoration
{
    QColor color;
    qreal radius = 5;
    QColor shadowColor = QColor(0, 0, 0, 128);
    qreal shadowOffsetX = 0;
    qreal shadowOffsetY = 1.5;
    qreal shadowBlur = 1.5;
    qreal shadowSpread = 0.2;
};

namespace Themes {

// A style sheet with the palette's names in place of colours: "color: @error;". Names:
// @primary, @tertiary, @neutral, @grey, @secondaryText, @quietText, @error.
QString css(QString sheet);

// Installs the application theme: its palette. There is no application-wide style sheet on
// purpose: under one, every widget made (shown or not) is polished by the style-sheet
// machinery and keeps its caches, which a list of many units and the start-up pay for. The
// few styled controls carry their own sheet instead.
void applyDefaultTheme(QApplication &app);

// A button filled in the primary colour, grey while disabled.
void fillButton(QPushButton *button);
// A menu of tall items in dark text on white, the pointed or chosen item in the primary colour.
// The palette's button text is white for the filled buttons; a menu with a style sheet of its
// own would take it for its items and draw them white on white.
void styleMenu(QMenu *menu, int itemHeight);

// The shared text styles: titles of message boxes and dialogs, and body texts.
enum class TextStyle { headlineMedium, bodyMedium };
void setTextStyle(QLabel *label, TextStyle style);

// The swatch of a colour: keys 50, 100, 200, ..., 900, lighter below 500 and darker above.
QMap<int, QColor> createMaterialColor(const QColor &color);

CardDecoration cardDecoration(const QColor &color);
// Paints a card of the colour with its rounded corners and soft shadow; gives its outline.
QPainterPath paintCard(QPainter &painter, const QRectF &shape, const QColor &color);
QColor tileColorForDeviceState(DeviceState state);
QColor activeIconColor();

} // namespace Themes
