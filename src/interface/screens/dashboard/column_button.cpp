/*
 * The toolbar button asks its offer callback for the column counts at the moment of the click,
 * fills its menu with them and reports a picked entry through chosen(). It stores no count itself,
 * so the tick follows what the owner says.
 */
#include "column_button.h"

#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"

#include <QMenu>

namespace {

constexpr int itemHeight = 48;

} // namespace

ColumnButton::ColumnButton(OfferSource offer, QWidget *parent)
    : QToolButton(parent), _offer(std::move(offer)), _menu(new QMenu(this))
{
    setObjectName(QStringLiteral("columnButton"));
    setIcon(AppIcons::icon(QStringLiteral("columns"), Themes::activeIconColor()));
    setIconSize(QSize(24, 24));
    setToolTip(tr("Change column count"));
    setAccessibleName(tr("Change column count"));
    setAutoRaise(true);
    _menu->setObjectName(QStringLiteral("columnMenu"));
    _menu->setAccessibleName(tr("Change column count"));
    Themes::styleMenu(_menu, itemHeight - 8);
    // popup(), not exec(): the menu never runs an event loop of its own.
    connect(this, &QToolButton::clicked, this, [this] {
        rebuild();
        _menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

void ColumnButton::rebuild()
{
    // clear() deletes the actions the menu owns, and their connections with them, so repeated
    // clicks do not pile up entries.
    _menu->clear();
    const Offer offer = _offer();
    for (const int count : offer.counts) {
        QAction *item = _menu->addAction(count == 1 ? tr("1 column") : tr("%1 columns").arg(count));
        item->setCheckable(true);
        // With nothing chosen, selected is empty and equals no count, so no entry is ticked.
        item->setChecked(offer.selected == count);
        connect(item, &QAction::triggered, this, [this, count] { emit chosen(count); });
    }
}
