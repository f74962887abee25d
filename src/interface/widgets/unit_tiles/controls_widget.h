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
        // Chosen and not yet shown by the unit; why the unit did not take a choice ("" for none).
        std::function<bool(int id)> isPending;
        std::function<QString(int id)> refusal;
        std::function<void(int id)> action;
    };

    explicit ControlsWidget(Options options, QWidget *parent = nullptr);

    // Marks the active, pending and refused buttons anew.
    void refresh();
    QList<ControlButton *> buttons() const { return _buttons; }
    // The active buttons' labels, each after its column's title where the columns have one:
    // "Function: Automatic", as a screen reader should say them; among them those waiting for
    // the unit and those it did not take, each with that said.
    QStringList activeTexts() const;
    // The title over a button's column.
    QString titleOf(int id) const;
    // A button's label.
    QString labelOf(int id) const;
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
