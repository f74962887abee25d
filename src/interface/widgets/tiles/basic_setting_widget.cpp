/*
 * Shows the first setting of the widget context as a tile and, with write access, lets the user
 * change it on a second page that holds a spin box. The tile's edit action calls toggleEditing,
 * which opens the editor or saves and closes it, and a chosen value waits in _pending until save
 * hands it to TileSettingWriter. The reported value, a write still on its way and a refused write
 * are read afresh from the product's settings each time. Every change ends in refresh, which picks
 * the page, fills the labels and announces the value, so it can be called at any time after
 * construction.
 */
#include "basic_setting_widget.h"

#include "basic_tile_widget.h"
#include "interface/partials/fitted_label.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/access.h"
#include "service/api_service.h"
#include "service/tile_setting_writer.h"
#include "service/unit_session.h"
#include "utils/number_text.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int spinBoxMaxWidth = 100;
constexpr int spinBoxMaxHeight = 60;

} // namespace

BasicSettingWidget::BasicSettingWidget(TileWidgetArgs args, SettingWrites &writes, QString assetsDir, QWidget *parent)
    : BasicItemTile(std::move(args), std::move(assetsDir), ApiService::settingIconFolder, parent), _writes(writes)
{
    // constFirst needs a non-empty list, so the context must carry at least one setting.
    const Setting &setting = widgetContext().settings().constFirst();
    // The parameter args was moved into the base class, so the constructor reads the stored copy
    // through this->args().
    _writeAccess = Access::hasAccess(this->args().access, setting.writeAccess);
    const QString language = AppLocalizations::currentLanguage();
    const QString title = setting.term.get(language);
    const QString description = setting.description.get(language);

    _pages = new QStackedWidget;
    auto *shown = new QWidget;
    auto *lines = new QVBoxLayout(shown);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    _value = new FittedLabel(25, 9);
    _value->setObjectName(QStringLiteral("tileValue"));
    lines->addWidget(_value, 3);
    // A write the unit did not take stays said under the value, in the colour of a problem.
    _refusal = new FittedLabel(13, 7);
    _refusal->setObjectName(QStringLiteral("tileRefusal"));
    _refusal->setColor(ColorConstants::error);
    _refusal->setMaxLines(2);
    // While hidden, the line takes no room in the layout and the value gets the full height.
    _refusal->hide();
    lines->addWidget(_refusal, 2);
    _pages->addWidget(shown);

    auto *editor = new QWidget;
    auto *row = new QHBoxLayout(editor);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    _spinBox = new QDoubleSpinBox;
    _spinBox->setObjectName(QStringLiteral("settingSpinBox"));
    _spinBox->setAccessibleName(title);
    _spinBox->setMaximumSize(spinBoxMaxWidth, spinBoxMaxHeight);
    // Typing 125 would otherwise report 1, 12 and 125 in turn; this way a typed number is reported
    // once, when it is finished.
    _spinBox->setKeyboardTracking(false);
    row->addWidget(_spinBox);
    _suffix = new QLabel;
    _suffix->setObjectName(QStringLiteral("settingSuffix"));
    _suffix->setStyleSheet(QStringLiteral("color: black; font-size: 20px;"));
    row->addWidget(_suffix);
    row->addStretch();
    _pages->addWidget(editor);

    // Both signals of the spin box end here. editingFinished also comes when the number was
    // confirmed unchanged, so _pending may equal the present value; save drops such a choice.
    const auto choose = [this](double value) {
        if (_editing && _writeAccess)
            _pending = value;
    };
    connect(_spinBox, &QDoubleSpinBox::valueChanged, this, choose);
    connect(_spinBox, &QDoubleSpinBox::editingFinished, this, [this, choose] { choose(_spinBox->value()); });

    BasicTileWidget::Options options;
    options.title = title;
    if (!description.isEmpty())
        options.info = description;
    options.icon = QStringLiteral("settings");
    options.delegate = this->args().delegate;
    options.contextable = this;
    options.content = _pages;
    // Without write access the frame gets no edit action, so toggleEditing is never reached from
    // it.
    if (_writeAccess)
        options.editAction = [this] { toggleEditing(); };
    setFrame(new BasicTileWidget(std::move(options), this), setting.icon, setting.name, setting.term.get(language));

    if (setting.index) {
        widgetContext().product()->settings().addListener(
            this, [this](int) { refresh(); }, {int(*setting.index)});
    }
    // Must follow setFrame: announceValue reports under the name and term stored there, and does
    // not repeat a report while the text stays the same.
    refresh();
}

std::shared_ptr<SettingValue> BasicSettingWidget::settingValue() const
{
    const Setting &setting = widgetContext().settings().constFirst();
    const auto &values = widgetContext().product()->settings().settingValues();
    // A setting without an index, or with one outside the list, has no value: with 10 values, 9 is
    // the last index accepted and 10 gives null.
    if (!setting.index || *setting.index < 0 || size_t(*setting.index) >= values.size())
        return nullptr;
    const std::shared_ptr<SettingValue> &value = values[size_t(*setting.index)];
    // An entry the unit has not answered for holds no value, only zeros.
    return value && value->initialized ? value : nullptr;
}

UnitSetting BasicSettingWidget::unitSetting() const
{
    return UnitSetting(widgetContext().settings().constFirst(), widgetContext().product(), args().access, _writes);
}

QString BasicSettingWidget::valueText() const
{
    const std::shared_ptr<SettingValue> value = settingValue();
    // A value on its way to the unit is shown as chosen until the unit reports the setting.
    if (const std::optional<double> pending = pendingWrite(); value && pending)
        return unitSetting().textOf(*pending);
    return reportedText();
}

QString BasicSettingWidget::spokenText() const
{
    const QString refusal = refusalText();
    // The two texts go in through one arg call, so a percent sign and digit inside the value are
    // not taken for a placeholder.
    return refusal.isEmpty() ? valueText() : tr("%1, %2").arg(valueText(), refusal);
}

QString BasicSettingWidget::refusalText() const
{
    const Setting &setting = widgetContext().settings().constFirst();
    if (!setting.index)
        return QString();
    const std::optional<RefusedWrite> refusal = widgetContext().product()->settings().refusedWrite(int(*setting.index));
    if (!refusal)
        return QString();
    return tr("Not changed to %1: %2").arg(unitSetting().textOf(refusal->asked), refusal->reason);
}

QString BasicSettingWidget::reportedText() const
{
    const std::shared_ptr<SettingValue> value = settingValue();
    if (!value)
        return QString();
    // Three outcomes: empty text before the unit has answered, the not-available text when it
    // answered without a usable value, the formatted number otherwise.
    return value->available ? unitSetting().textOf(value->value) : NumberText::notAvailable();
}

std::optional<double> BasicSettingWidget::pendingWrite() const
{
    const Setting &setting = widgetContext().settings().constFirst();
    return setting.index ? widgetContext().product()->settings().pendingWrite(int(*setting.index)) : std::nullopt;
}

int BasicSettingWidget::decimalsForStep(double step)
{
    if (step == 1)
        return 0;
    const QString text = NumberText::shortestWithPoint(step);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.contains(QLatin1Char('e')))
        return 6; // a step in exponent form is finer than the spin box shows anyway
    // Counts the digits after the point: for "0.25" the size is 4 and the point stands at 1, so 4
    // - 1 - 1 gives 2.
    return int(text.size() - point - 1);
}

void BasicSettingWidget::toggleEditing()
{
    if (_editing)
        save();
    // Flipped before refresh hides the spin box: the focus it then loses can emit editingFinished,
    // which is ignored once _editing is false.
    _editing = !_editing;
    refresh();
}

void BasicSettingWidget::save()
{
    const std::shared_ptr<SettingValue> value = settingValue();
    // The choice is compared with the write on its way, if there is one, and otherwise with the
    // reported value. With 20 reported and 22 on its way, choosing 22 sends nothing, while
    // choosing 20 is sent.
    if (!_writeAccess || !_pending || !value || *_pending == pendingWrite().value_or(value->value))
        return;
    const Setting &setting = widgetContext().settings().constFirst();
    // The index can be dereferenced because settingValue returns null for a setting without one.
    TileSettingWriter(_writes, widgetContext(), args().access).write(int(*setting.index), *_pending);
    refresh();
}

void BasicSettingWidget::refresh()
{
    const std::shared_ptr<SettingValue> value = settingValue();
    const bool spinning = _editing && _writeAccess && value;
    // The spin box is filled just when the editor opens. Later refreshes, such as one for a new
    // report from the unit, find page 1 and leave the user's entry alone.
    if (spinning && _pages->currentIndex() == 0) {
        // Set up without reporting: only what the user picks becomes the pending value.
        const QSignalBlocker quiet(_spinBox);
        // A bound the unit did not give leaves the box as wide as it goes.
        constexpr double widest = 1e9;
        const double lowest = std::max(value->lowest(), -widest);
        const double highest = std::min(value->highest(), widest);
        // Decimals come first because the spin box rounds its bounds and value to them, and the
        // range comes before the value because the value is clamped to it.
        _spinBox->setDecimals(decimalsForStep(value->writeStep()));
        _spinBox->setRange(lowest, highest);
        _spinBox->setSingleStep(value->writeStep());
        // With no usable value the box starts at 0 or the bound nearest to it: a range of 5 to 30
        // starts at 5.
        _spinBox->setValue(value->available ? value->value : std::clamp(0.0, lowest, highest));
    }
    _pages->setCurrentIndex(spinning ? 1 : 0);
    const std::optional<QString> unit = unitSetting().suffix();
    _suffix->setText(unit ? QLatin1Char(' ') + *unit : QString());
    _suffix->setVisible(unit && width() > suffixMinWidth);
    _value->setText(valueText());
    // Greyed while the unit has not confirmed it; screen readers hear why.
    const bool waiting = pendingWrite().has_value();
    _value->setEnabled(!waiting);
    setAccessibleDescription(waiting ? tr("Waiting for the unit") : QString());
    _value->update();
    const QString refusal = refusalText();
    _refusal->setText(refusal);
    _refusal->setVisible(!refusal.isEmpty());
    announceValue();
    // Focus requested while hidden would be granted once the tile is shown, so a hidden tile does
    // not ask.
    if (spinning && isVisible())
        _spinBox->setFocus();
}

void BasicSettingWidget::resizeEvent(QResizeEvent *event)
{
    BasicItemTile::resizeEvent(event);
    // refresh does not run on a resize, so the width test is repeated here; an empty text means
    // the setting has no unit.
    _suffix->setVisible(!_suffix->text().isEmpty() && width() > suffixMinWidth);
}
