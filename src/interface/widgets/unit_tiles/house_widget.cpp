#include "house_widget.h"

#include "house_assets.h"
#include "interface/partials/fitted_label.h"
#include "interface/partials/tinted_picture.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/widget_context.h"

#include <QPainter>

namespace {

constexpr qreal valueSize = 18;
constexpr qreal smallestValueSize = 6;

} // namespace

// An icon and, when it has an index, the value beside it; on a white box when asked.
class HouseWidget::Row : public QWidget
{
public:
    Row(const HouseValue &value, TextSizeGroup *sizes, QWidget *parent)
        : QWidget(parent), _value(value), _icon(new TintedPicture(value.icon, Themes::activeIconColor(), this))
    {
        _icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (value.index) {
            _text = new FittedLabel(valueSize, smallestValueSize, this);
            _text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            _text->setSizeGroup(sizes);
        }
    }

    void refresh(const WidgetContext &context)
    {
        if (!_text)
            return;
        // The whole text stays at hand when a small tile has to shorten it.
        _text->setText(context.getFormattedDataValueWithIndex(*_value.index));
        _text->setToolTip(_text->text());
    }
    QString text() const { return _text ? _text->text() : QString(); }
    std::optional<int> index() const { return _value.index; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int pad = _value.boxed ? 2 : 0;
        const int iconSide = std::max(0, qRound((height() - 2 * pad) * 0.85));
        _icon->setGeometry(pad, (height() - iconSide) / 2, iconSide, iconSide);
        if (_text)
            _text->setGeometry(pad + iconSide + 3, 0, std::max(0, width() - iconSide - 3 - 2 * pad), height());
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!_value.boxed)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // A box only as wide as what it holds.
        const int used = _text ? std::min(width(), _text->x() + textWidth() + 3) : height();
        painter.drawRoundedRect(QRectF(0, 0, used, height()), 3, 3);
    }

private:
    int textWidth() const
    {
        QFont font = _text->font();
        font.setPixelSize(std::max(1, qRound(_text->drawnPixelSize() > 0 ? _text->drawnPixelSize() : valueSize)));
        return qCeil(QFontMetricsF(font).horizontalAdvance(_text->text()));
    }

    HouseValue _value;
    TintedPicture *_icon;
    FittedLabel *_text = nullptr;
};

HouseWidget::HouseWidget(Options options, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _picture(new TintedPicture(_options.picture, HouseAssets::houseColour(), this))
{
    _picture->setFillsBox(true);
    if (_options.outsideTemperature)
        _outside = new Row(*_options.outsideTemperature, _options.valueSizes, this);
    for (const HouseValue &flow : _options.flows)
        _flows.append(new Row(flow, _options.valueSizes, this));
    for (const HouseValue &row : _options.climate)
        _climate.append(new Row(row, _options.valueSizes, this));
    refresh();
}

void HouseWidget::refresh()
{
    if (!_options.context)
        return;
    if (_outside)
        _outside->refresh(*_options.context);
    for (Row *row : _flows + _climate)
        row->refresh(*_options.context);
    for (Row *row : _flows)
        row->update();
}

QStringList HouseWidget::spokenTexts() const
{
    const QString language = AppLocalizations::currentLanguage();
    QList<const Row *> rows;
    if (_outside)
        rows << _outside;
    for (const Row *row : _flows + _climate)
        rows << row;
    QStringList texts;
    for (const Row *row : std::as_const(rows)) {
        if (row->text().isEmpty())
            continue;
        const ActualData *entry = _options.context && row->index() ? _options.context->getDataWithIndex(*row->index())
                                                                    : nullptr;
        const QString term = entry ? entry->term.get(language) : QString();
        texts << (term.isEmpty() ? row->text() : tr("%1: %2").arg(term, row->text()));
    }
    return texts;
}

void HouseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal w = width();
    const qreal h = height();
    // The picture covers the right 90 % of the width and the full height.
    _picture->setGeometry(QRectF(w * 0.1, 0, w * 0.9, h).toRect());
    const QRectF house = _picture->pictureRect().translated(_picture->pos());
    const qreal rowHeight = std::max<qreal>(8, h * 0.17);
    if (_outside)
        _outside->setGeometry(QRectF(0, 0, w * 0.5, rowHeight).toRect());
    // Inside the walls (which stand at 12 % and 88 % of the picture's width, on a floor at 95 %
    // of its height): the climate rows at the right and the flows left of them, bottom-aligned,
    // the climate rows 4 % of the height apart.
    const qreal floor = house.top() + house.height() * 0.93;
    const qreal climateRight = house.left() + house.width() * 0.87;
    // The flows' boxes stand across the left wall (that is what the boxes are for); their texts
    // are the longer ones, so the climate gets at most 45 % of the room and 42 % of the width.
    const qreal flowsLeft = house.left();
    const qreal climateWidth = std::min(w * 0.42, (climateRight - flowsLeft) * 0.45);
    const qreal flowsWidth = std::max<qreal>(0, climateRight - climateWidth - flowsLeft - 2);
    const auto stack = [&](const QList<Row *> &rows, qreal left, qreal width, qreal gap) {
        for (int i = 0; i < rows.size(); ++i) {
            const qreal top = floor - (rows.size() - i) * rowHeight - (rows.size() - 1 - i) * gap;
            rows[i]->setGeometry(QRectF(left, top, width, rowHeight).toRect());
        }
    };
    stack(_flows, flowsLeft, flowsWidth, h * 0.02);
    stack(_climate, climateRight - climateWidth, climateWidth, h * 0.04);
}
