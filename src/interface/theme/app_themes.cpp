/*
 * Gives the interface its colours: a palette for the whole application, style sheets for buttons,
 * menus and labels, and the swatches and cards that are computed or painted. Button and menu
 * sheets name their colours with @ words, which css() turns into hex values before Qt parses them.
 * No function here remembers anything between calls apart from the fixed name table in css().
 */
#include "app_themes.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace Themes {

// Maps the keys 50 and 100 to 900 to shades, with the given colour itself at 500. A channel of 100
// becomes 100 + round(155 * 0.45) = 170 at key 50 and 100 - 40 = 60 at key 900. The alpha of the
// colour is not carried over.
QMap<int, QColor> createMaterialColor(const QColor &color)
{
    QMap<int, QColor> swatch;
    const QList<double> strengths = {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    const auto shade = [](int channel, double d) {
        // Lighter towards white for d >= 0, darker towards black below; rounded half away from zero.
        const double change = d >= 0 ? (255 - channel) * d : channel * d;
        return std::clamp(channel + static_cast<int>(std::round(change)), 0, 255);
    };
    for (const double strength : strengths) {
        const double d = 0.5 - strength;
        // Rounded before the cast, which would otherwise cut a product just below a whole number
        // down to the wrong key.
        swatch.insert(static_cast<int>(std::round(strength * 1000)),
                      QColor(shade(color.red(), d), shade(color.green(), d), shade(color.blue(), d)));
    }
    return swatch;
}

// Sets the colour alone; radius and shadow keep the defaults of the struct, so all cards made here
// share them.
CardDecoration cardDecoration(const QColor &color)
{
    CardDecoration decoration;
    decoration.color = color;
    return decoration;
}

// Returns the outline of the body without the shadow, in the painter's coordinates. The shadow is
// shifted and widened against the shape, so it can fall outside it and needs room there.
QPainterPath paintCard(QPainter &painter, const QRectF &shape, const QColor &color)
{
    const CardDecoration card = cardDecoration(color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shadow;
    shadow.addRoundedRect(shape.translated(card.shadowOffsetX, card.shadowOffsetY)
                              .adjusted(-card.shadowSpread, -card.shadowSpread, card.shadowSpread, card.shadowSpread),
                          card.radius, card.radius);
    painter.fillPath(shadow, QColor(0, 0, 0, 60));
    QPainterPath body;
    body.addRoundedRect(shape, card.radius, card.radius);
    painter.fillPath(body, card.color);
    painter.restore();
    return body;
}

QColor tileColorForDeviceState(DeviceState state)
{
    if (state == DeviceState::active)
        return QColor::fromRgba(0xFF32CC00);
    // A copy, so the shared constant keeps its own alpha. Every state other than active gets this
    // see-through grey.
    QColor faded = ColorConstants::grey;
    faded.setAlpha(90);
    return faded;
}

QString css(QString sheet)
{
    // Longest names first: none is the start of another as listed, but keep it that way.
    static const std::pair<const char *, QColor> names[] = {
        {"@secondaryText", ColorConstants::secondaryText}, {"@quietText", ColorConstants::quietText},
        {"@tertiary", ColorConstants::tertiary},           {"@primary", ColorConstants::primary},
        {"@neutral", ColorConstants::neutral},             {"@error", ColorConstants::error},
        {"@grey", ColorConstants::grey},
    };
    // The inserted "#RRGGBB" holds no @, so a later pass cannot change it. A name that is not in
    // the table stays in the sheet as written.
    for (const auto &[name, color] : names)
        sheet.replace(QLatin1String(name), color.name(QColor::HexRgb).toUpper());
    return sheet;
}

QColor activeIconColor()
{
    return QColor(0, 0, 0, 120);
}

void applyDefaultTheme(QApplication &app)
{
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, ColorConstants::neutral);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, ColorConstants::primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, ColorConstants::primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Must follow the calls above: setting a role without a group sets it for all groups, the
    // disabled one included.
    palette.setColor(QPalette::Disabled, QPalette::Button, ColorConstants::grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ColorConstants::neutral);
    app.setPalette(palette);
}

// The least height is 20 + 2 * 6 padding + 2 * 2 border = 36 px, so the radius of 18 gives fully
// round ends.
void fillButton(QPushButton *button)
{
    // A border of the button's own colour that focus turns turquoise: a border only on focus
    // would take its width from the label's room and cut the label.
    button->setStyleSheet(css(QStringLiteral(
        "QPushButton { background: @primary; color: white; border: 2px solid @primary; border-radius: 18px;"
        "  padding: 6px 20px; font-weight: 600; min-height: 20px; }"
        "QPushButton:disabled { background: @grey; color: @neutral; border-color: @grey; }"
        "QPushButton:focus { border-color: @tertiary; }")));
}

void styleMenu(QMenu *menu, int itemHeight)
{
    menu->setStyleSheet(css(QStringLiteral(
        "QMenu { background: white; color: black; border: 1px solid @grey; padding: 4px 0; }"
        "QMenu::item { min-height: %1px; padding: 0 24px 0 32px; color: black; background: transparent; }"
        "QMenu::item:selected { background: @primary; color: white; }"
        "QMenu::item:disabled { color: @grey; }")
        .arg(itemHeight)));
}

// Replaces any style sheet the label already had. Over white, black at alpha 150 comes out as grey
// 105, about 5.5:1, and at alpha 165 as grey 90, about 6.9:1; a darker background lowers both.
void setTextStyle(QLabel *label, TextStyle style)
{
    // Grey, yet at least 4.5:1 on white, as every text.
    switch (style) {
    case TextStyle::headlineMedium:
        label->setStyleSheet(QStringLiteral("color: rgba(0,0,0,150); font-size: 19px; font-weight: 700;"));
        break;
    case TextStyle::bodyMedium:
        label->setStyleSheet(QStringLiteral("color: rgba(0,0,0,165); font-size: 17px; font-weight: 500;"));
        break;
    }
}

} // namespace Themes
