#pragma once

#include "control_button.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class FittedLabel;
class TextSizeGroup;

// The button panel of a unit tile: one title over both columns or one title per column, and
// columns of at most six buttons. Every button carries an id that the tile gives meaning to.
class ControlsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxButtonsPerColumn = 6;
    // The free space above every button but a column's first, as a share of a sixth of the height.
    static constexpr qreal gapShare = 0.15;

    struct Button
    {
        QString label;
        int id = 0;
        LabelAlignment alignment = LabelAlignment::left;
    };
    struct Options
    {
        QStringList titles;          // one (over both columns) or one per column
        QList<QList<Button>> columns;
        TextSizeGroup *titleSizes = nullptr;
        TextSizeGroup *buttonSizes = nullptr;
        std::function<bool(int id)> isActive;
        std::function<void(int id)> action;
    };

    explicit ControlsWidget(Options options, QWidget *parent = nullptr);

    // Marks the active buttons anew.
    void refresh();
    QList<ControlButton *> buttons() const { return _buttons; }
    // The active buttons' labels, each after its column's title where the columns have one:
    // "Function: Automatic", as a screen reader should say them.
    QStringList activeTexts() const;
    QList<FittedLabel *> titles() const { return _titles; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Options _options;
    QList<FittedLabel *> _titles;
    struct Place
    {
        int id;
        int column;
    };
    QList<ControlButton *> _buttons;
    QList<Place> _placed; // beside _buttons, one each
};
