/*
 * Builds a panel of titles and buttons from a set of options and keeps it in step with its owner
 * through callbacks. A click only reports the button's id; what is active, pending or refused is
 * asked for again at each refresh, which the owner has to call after a change. Buttons and their
 * places are two lists with the same index, and layout, lookups and spoken texts depend on that.
 * Titles and buttons are placed by shares of the panel's size.
 */
#include "controls_widget.h"

#include "interface/partials/fitted_label.h"

namespace {

constexpr qreal titleSize = 15;
constexpr qreal smallestTitleSize = 6;
// The share of the panel's height the titles take.
constexpr qreal titleShare = 0.17;
constexpr qreal buttonWidthShare = 0.96;

} // namespace

ControlsWidget::ControlsWidget(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    for (const QString &title : _options.titles) {
        auto *label = new FittedLabel(titleSize, smallestTitleSize, this);
        label->setText(title);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setSizeGroup(_options.titleSizes);
        _titles.append(label);
    }
    for (int column = 0; column < _options.columns.size(); ++column) {
        // Entries after the sixth get no button, as the layout has room for six rows.
        for (const Button &entry : _options.columns[column].mid(0, maxButtonsPerColumn)) {
            auto *button = new ControlButton(entry.label, entry.alignment, _options.buttonSizes, this);
            // The id is copied into the handler because the entry is gone once the loop ends.
            connect(button, &QAbstractButton::clicked, this, [this, id = entry.id] {
                if (_options.action)
                    _options.action(id);
            });
            _buttons.append(button);
            _placed.append({entry.id, column});
        }
    }
    // The state callbacks already run here, during construction, so they must be usable by then.
    // One left empty counts as not active, not pending or not refused.
    refresh();
}

void ControlsWidget::refresh()
{
    for (int i = 0; i < _buttons.size(); ++i) {
        const int id = _placed[i].id;
        _buttons[i]->setActive(_options.isActive && _options.isActive(id));
        _buttons[i]->setPending(_options.isPending && _options.isPending(id));
        _buttons[i]->setRefusal(_options.refusal ? _options.refusal(id) : QString());
    }
}

QString ControlsWidget::titleOf(int id) const
{
    // With a single title each column answers with that one. An unknown id, or a column without a
    // title, gives an empty string; if an id occurs twice, the first place counts.
    for (const Place &place : _placed) {
        if (place.id == id)
            return _options.titles.value(_options.titles.size() > 1 ? place.column : 0);
    }
    return QString();
}

QString ControlsWidget::labelOf(int id) const
{
    for (qsizetype i = 0; i < _placed.size(); ++i) {
        if (_placed[i].id == id)
            return _buttons[i]->text();
    }
    return QString();
}

void ControlsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal titleHeight = _titles.isEmpty() ? 0 : height() * titleShare;
    const qreal half = width() / 2.0;
    if (_titles.size() == 1) {
        _titles[0]->setGeometry(QRectF(0, 0, width(), titleHeight).toRect());
    } else {
        for (int i = 0; i < _titles.size(); ++i)
            _titles[i]->setGeometry(QRectF(half * i, 0, half * buttonWidthShare, titleHeight).toRect());
    }
    // Six button places per column whatever their number, so that the columns line up.
    const qreal area = height() - titleHeight;
    const qreal gap = gapShare * area / maxButtonsPerColumn;
    // For a height of 200 with titles: they take 34 and leave 166, the gap is 4.15 and a button
    // 24.2 high. Six buttons and five gaps then end exactly at 200.
    const qreal buttonHeight = (area - (maxButtonsPerColumn - 1) * gap) / maxButtonsPerColumn;
    const qreal buttonWidth = half * buttonWidthShare;
    // Counts the rows used per column, so buttons stack in the order they were added. Each column
    // takes half the width: a third one would start at the right edge.
    QList<int> rowOf(_options.columns.size(), 0);
    for (int i = 0; i < _buttons.size(); ++i) {
        const int column = _placed[i].column;
        const int row = rowOf[column]++;
        const QRectF place(half * column, titleHeight + row * (buttonHeight + gap), buttonWidth, buttonHeight);
        _buttons[i]->setGeometry(place.toRect());
    }
}

QStringList ControlsWidget::activeTexts() const
{
    const bool titledColumns = _options.titles.size() > 1;
    QStringList texts;
    const auto said = [&](qsizetype i) {
        const int column = _placed[i].column;
        return titledColumns && column < _options.titles.size()
                   ? tr("%1: %2").arg(_options.titles[column], _buttons[i]->text())
                   : _buttons[i]->text();
    };
    // Each button is named at most once, and waiting comes before refused, refused before active.
    // An active button that is also pending is therefore read as "Function: Boost, waiting for the
    // unit".
    for (qsizetype i = 0; i < _buttons.size(); ++i) {
        if (_buttons[i]->isPending())
            texts << tr("%1, waiting for the unit").arg(said(i));
        else if (!_buttons[i]->refusal().isEmpty())
            texts << tr("%1, %2").arg(said(i), _buttons[i]->refusal());
        else if (_buttons[i]->isActive())
            texts << said(i);
    }
    return texts;
}
