#pragma once

#include <QAbstractButton>

class FittedLabel;
class TextSizeGroup;

enum class LabelAlignment { left, right };

// A raised button of a unit's control panel. A green dot at its start shows that its function
// is the one the unit runs; screen readers hear that as the button's checked state. Pressing
// does not check it: only the unit's answer (or the tile's own write) does.
class ControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QRgb dotColour = 0xFF32CC00;

    ControlButton(const QString &label, LabelAlignment alignment, TextSizeGroup *sizes, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return isChecked(); }
    FittedLabel *label() const { return _label; }
    // Where the dot is drawn (also while it is hidden).
    QRectF dotRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void nextCheckState() override {}

private:
    FittedLabel *_label;
    LabelAlignment _alignment;
};
