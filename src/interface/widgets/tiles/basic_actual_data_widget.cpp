/*
 * Shows the first actual-data item of its context as text in a fitted label inside the common tile
 * frame. Each change of the product's data log leads to refresh, which formats the value anew and
 * passes it on through announceValue.
 */
#include "basic_actual_data_widget.h"

#include "basic_tile_widget.h"
#include "interface/partials/fitted_label.h"
#include "l10n/app_localizations.h"
#include "models/product_info.h"
#include "service/api_service.h"

BasicActualDataWidget::BasicActualDataWidget(TileWidgetArgs args, QString assetsDir, QWidget *parent)
    : BasicItemTile(std::move(args), std::move(assetsDir), ApiService::actualDataIconFolder, parent)
{
    // The context must hold at least one item, as constFirst may not be called on an empty list.
    const ActualData &item = widgetContext().actualData().constFirst();
    const QString language = AppLocalizations::currentLanguage();
    const QString description = item.description.get(language);

    _value = new FittedLabel(25, 12);
    _value->setObjectName(QStringLiteral("tileValue"));
    BasicTileWidget::Options options;
    options.title = item.term.get(language);
    if (!description.isEmpty())
        options.info = description;
    options.icon = QStringLiteral("eye");
    options.delegate = this->args().delegate;
    options.contextable = this;
    options.content = _value;
    setFrame(new BasicTileWidget(std::move(options), this), item.icon, item.name, item.term.get(language));

    connect(&widgetContext().product()->dataLog(), &DataLog::changed, this, &BasicActualDataWidget::refresh);
    // Comes after setFrame, which stores the name and term that announceValue sends along with the
    // value.
    refresh();
}

QString BasicActualDataWidget::valueText() const
{
    const ActualData &item = widgetContext().actualData().constFirst();
    // An item without an index is looked up as -1.
    return formatValue(item, widgetContext().getDataValueWithIndex(int(item.index.value_or(-1))));
}

void BasicActualDataWidget::refresh()
{
    _value->setText(valueText());
    _value->update();
    announceValue();
}
