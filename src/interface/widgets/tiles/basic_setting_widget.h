#pragma once

#include "basic_item_tile.h"

#include <memory>
#include <optional>

class FittedLabel;
class QDoubleSpinBox;
class QLabel;
class QStackedWidget;
class SettingWrites;
class SettingValue;
class UnitSetting;

// A tile with one setting of a unit. A user who may write the setting switches editing on with
// the edit button, picks a value in a spin box and switches editing off, which writes the value
// to the unit when it changed.
class BasicSettingWidget : public BasicItemTile
{
    Q_OBJECT

public:
    // The suffix beside the spin box needs a tile wider than this.
    static constexpr int suffixMinWidth = 175;

    BasicSettingWidget(TileWidgetArgs args, SettingWrites &writes, QString assetsDir, QWidget *parent = nullptr);

    // The value as the unit reported it (or as written, while the unit has not confirmed it),
    // with its suffix; "" before the unit has reported it.
    QString valueText() const override;
    // The value as the unit reported it, pending writes aside.
    QString reportedText() const override;
    // The value, then the last write the unit did not take, while it stands.
    QString spokenText() const override;
    // "Not changed to 25 °C: Refused by the unit" while the last write of the setting stands
    // refused (until the next write or another value from the unit); "" otherwise.
    QString refusalText() const;
    // Digits after the point in the spin box for a step: those of its shortest form with at
    // least one decimal (0.5 and 2 give 1), none for a step of exactly 1.
    static int decimalsForStep(double step);

    bool hasWriteAccess() const { return _writeAccess; }
    bool isEditing() const { return _editing; }
    std::optional<double> pendingValue() const { return _pending; }
    QDoubleSpinBox *spinBox() const { return _spinBox; }
    // The edit button: editing on, or off and saving.
    void toggleEditing();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<SettingValue> settingValue() const;
    // The tile's setting joined with the unit's report of it.
    UnitSetting unitSetting() const;
    // The value a write has sent and the unit not yet reported.
    std::optional<double> pendingWrite() const;
    void refresh();
    void save();

    SettingWrites &_writes;
    bool _writeAccess;
    bool _editing = false;
    std::optional<double> _pending;
    QStackedWidget *_pages;
    FittedLabel *_value;
    QDoubleSpinBox *_spinBox;
    QLabel *_suffix;
    FittedLabel *_refusal;
};
