#pragma once

#include <QAbstractButton>

class FittedLabel;
class TextSizeGroup;

enum class LabelAlignment { left, right };

// A raised button of a unit's control panel. A green dot at its start shows that its function
// is the one the unit runs; screen readers hear that as the button's checked state. Pressing
// does not check it: only the unit's answer (or the tile's own write) does. A choice on its way
// to the unit shows as a ring, one the unit did not take as a red ring with the reason.
class ControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QRgb dotColour = 0xFF32CC00;

    ControlButton(const QString &label, LabelAlignment alignment, TextSizeGroup *sizes, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return isChecked(); }
    // Chosen and not yet shown by the unit.
    void setPending(bool pending);
    bool isPending() const { return _pending; }
    // Why the unit did not take this choice ("" while it stands); said by the tooltip and to
    // screen readers.
    void setRefusal(const QString &refusal);
    const QString &refusal() const { return _refusal; }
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
    void describe();

    FittedLabel *_label;
    LabelAlignment _alignment;
    bool _pending = false;
    QString _refusal;
};
