/*
 * Builds the shared body of a unit tile and keeps its switch, house and button panel in step with
 * the unit. A press goes through writer() to the settings, and what is shown comes back through
 * settingValue(), which prefers a write on its way to the reported value. For the panel, _awaited
 * carries the last written choice on from the end of its write until a data report settles it.
 * build() has to run before redraw() or a press, because it creates the widgets they use.
 */
#include "unit_control_tile.h"

#include "base_ventilation_switch.h"
#include "interface/partials/fitted_label.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/tile.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

constexpr qreal switchLabelSize = 16;
constexpr qreal smallestLabelSize = 6;
// The switch row takes this share of the left half's height.
constexpr qreal switchRowShare = 0.2;

// Both halves of the content: switch row and house at the left, panel at the right.
class UnitTileContent : public QWidget
{
public:
    UnitTileContent(QWidget *switchControl, QWidget *switchLabel, QWidget *house, QWidget *panel)
        : _switch(switchControl), _label(switchLabel), _house(house), _panel(panel)
    {
        // The parts become children of this widget and are deleted with it.
        for (QWidget *part : {switchControl, switchLabel, house, panel})
            part->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // At 400 x 200 the switch gets 40 x 40, the label runs from x 44 to 196, the house fills
        // 196 x 160 below them and the panel starts at x 202.
        const qreal half = width() / 2.0;
        const qreal row = height() * switchRowShare;
        const qreal switchWidth = half / 5;
        _switch->setGeometry(QRectF(0, 0, switchWidth, row).toRect());
        _label->setGeometry(QRectF(switchWidth + 4, 0, half - switchWidth - 8, row).toRect());
        _house->setGeometry(QRectF(0, row, half - 4, height() - row).toRect());
        _panel->setGeometry(QRectF(half + 2, 0, half - 2, height()).toRect());
    }

private:
    QWidget *_switch;
    QWidget *_label;
    QWidget *_house;
    QWidget *_panel;
};

} // namespace

QString ventilationTitle()
{
    return QCoreApplication::translate("UnitControlTile", "Ventilation");
}

UnitControlTile::UnitControlTile(TileWidgetArgs args, SettingWrites &writes, QWidget *parent)
    : QWidget(parent), _args(std::move(args)), _writes(writes)
{
}

void UnitControlTile::build(int switchSetting, HouseWidget::Options house, ControlsWidget::Options controls,
                            const QSet<int> &watchedSettings, ChoiceOf choiceOf)
{
    _switchSetting = switchSetting;
    _switch = new BaseVentilationSwitch;
    _switch->setObjectName(QStringLiteral("baseVentilationSwitch"));
    const QString label = QCoreApplication::translate("UnitControlTile", "Base ventilation");
    _switch->setAccessibleName(label);
    _switch->setToolTip(label);
    _switchLabel = new FittedLabel(switchLabelSize, smallestLabelSize);
    _switchLabel->setText(label);
    _switchLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _switchLabel->setSizeGroup(&_labelSizes);
    // The label belongs to the switch: assistive technology relates the two.
    _switchLabel->setBuddy(_switch);
    connect(_switch, &QAbstractButton::clicked, this, [this, label](bool on) {
        const auto text = [](double value) {
            return value == 1.0 ? QCoreApplication::translate("UnitControlTile", "On")
                                : QCoreApplication::translate("UnitControlTile", "Off");
        };
        // The result is not looked at: refreshSwitch() sets the checked state again from
        // settingValue(), so the click's own toggle does not outlast a write that left nothing
        // pending.
        writer().write(_switchSetting, on ? 1.0 : 0.0, {label, text});
        refreshSwitch();
    });

    // HouseWidget reads its values in its constructor, so the context has to be set before it is
    // created.
    house.context = &_args.widgetContext;
    house.valueSizes = &_valueSizes;
    _house = new HouseWidget(std::move(house));
    _choiceOf = std::move(choiceOf);
    // Copied before the options are moved into the panel; isPendingChoice() and followAwaited()
    // ask it later.
    _isActive = controls.isActive;
    if (_choiceOf) {
        controls.isPending = [this](int id) { return isPendingChoice(id); };
        controls.refusal = [this](int id) {
            const std::optional<Choice> choice = _choiceOf(id);
            return choice ? refusalOf(*choice) : QString();
        };
    }
    controls.titleSizes = &_labelSizes;
    controls.buttonSizes = &_buttonSizes;
    const auto action = controls.action;
    controls.action = [this, action](int id) {
        if (action)
            action(id);
        // After the tile's own action, so that the choice it has just written is already in
        // _awaited.
        redraw();
    };
    _controls = new ControlsWidget(std::move(controls));

    BasicTileWidget::Options options;
    options.title = ventilationTitle();
    options.unitState = QString();
    options.delegate = _args.delegate;
    options.contextable = this;
    options.content = new UnitTileContent(_switch, _switchLabel, _house, _controls);
    _frame = new BasicTileWidget(std::move(options), this);
    setAccessibleName(_frame->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);

    const std::shared_ptr<ProductInfo> &product = _args.widgetContext.product();
    connect(&product->dataLog(), &DataLog::changed, this, [this] {
        // Settled first, so that isPendingChoice() answers for this report when the panel is
        // redrawn.
        followAwaited();
        redraw();
    });
    // One listener per context: it tells the switch's setting from those the panel reads.
    product->settings().addListener(
        this,
        [this, watchedSettings](int index) {
            if (index == _switchSetting)
                refreshSwitch();
            if (watchedSettings.contains(index))
                redraw();
        },
        watchedSettings + QSet<int>{_switchSetting});
    refreshSwitch();
    redraw();
}

std::optional<double> UnitControlTile::settingValue(int index) const
{
    // Without an entry the result is empty even if a write is pending; an entry that is not
    // available still shows a pending write.
    const std::shared_ptr<SettingValue> entry = _args.widgetContext.getSettingValueWithIndex(index);
    if (!entry)
        return std::nullopt;
    // A write on its way shows as chosen until the unit reports the setting (or its old value).
    if (const std::optional<double> pending = _args.widgetContext.product()->settings().pendingWrite(index))
        return pending;
    return entry->available ? std::optional(entry->value) : std::nullopt;
}

bool UnitControlTile::writeChoice(int id, Choice choice)
{
    const QString label = _controls->labelOf(id);
    const auto text = [label, choice](double value) { return value == choice.value ? label : QString(); };
    if (!writer().write(choice.setting, choice.value, {_controls->titleOf(id), text}))
        return false;
    // Only the newest written choice is followed: it replaces an earlier one, while a write that
    // returned false leaves the earlier one in place.
    _awaited = Awaited{id, choice};
    return true;
}

bool UnitControlTile::isPendingChoice(int id) const
{
    const std::optional<Choice> choice = _choiceOf ? _choiceOf(id) : std::nullopt;
    if (!choice)
        return false;
    // Asked before _isActive, because a tile that reads settingValue() there finds the pending
    // value active already.
    if (isWaiting(*choice))
        return true;
    // The write is over, but the unit may still run something else: the button stays pending until
    // its choice is refused, becomes active or is dropped by followAwaited().
    return _awaited && _awaited->id == id && refusalOf(*choice).isEmpty() && !(_isActive && _isActive(id));
}

void UnitControlTile::followAwaited()
{
    if (!_awaited || isWaiting(_awaited->choice))
        return;
    // The countdown stands last, so a report counts only when the choice is neither refused nor
    // active: the first takes reportsLeft from 2 to 1 and keeps the choice, the second takes it to
    // 0 and drops it. Reports that arrive while the write is still waiting do not count.
    if (!refusalOf(_awaited->choice).isEmpty() || (_isActive && _isActive(_awaited->id)) || --_awaited->reportsLeft <= 0)
        _awaited.reset();
}

bool UnitControlTile::isWaiting(const Choice &choice) const
{
    // With no write pending the optional is empty and equals no value, not even 0.
    return _args.widgetContext.product()->settings().pendingWrite(choice.setting) == choice.value;
}

QString UnitControlTile::refusalOf(const Choice &choice) const
{
    const std::optional<RefusedWrite> refusal = _args.widgetContext.product()->settings().refusedWrite(choice.setting);
    // A refusal marks only the value that was asked for: a refused 1 leaves the button that writes
    // 0 to the same setting unmarked.
    if (!refusal || refusal->asked != choice.value)
        return QString();
    return QCoreApplication::translate("UnitControlTile", "Not changed: %1").arg(refusal->reason);
}

void UnitControlTile::refreshSwitch()
{
    const Choice on{_switchSetting, 1.0};
    const Choice off{_switchSetting, 0.0};
    // An unknown value is an empty optional, which differs from 1.0 and so shows as off.
    _switch->setChecked(settingValue(_switchSetting) == 1.0);
    const QString refusal = refusalOf(on).isEmpty() ? refusalOf(off) : refusalOf(on);
    const bool waiting = isWaiting(on) || isWaiting(off);
    _switch->setAccessibleDescription(
        !refusal.isEmpty() ? refusal
                           : waiting ? QCoreApplication::translate("UnitControlTile", "Waiting for the unit") : QString());
    _switch->update();
}

void UnitControlTile::redraw()
{
    _house->refresh();
    _controls->refresh();
    // What a screen reader says for the tile: the active functions, then the values, each
    // with what it is.
    setProperty(Tile::valueProperty, (_controls->activeTexts() + _house->spokenTexts()).join(QStringLiteral(", ")));
}
