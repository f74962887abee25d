#pragma once

#include <QLabel>
#include <QPointer>

class TextSizeGroup;

// One line of text drawn as large as it fits: from the largest pixel size down to the smallest,
// then cut short with an ellipsis. Screen readers get the whole text, as from any label.
class FittedLabel : public QLabel
{
    Q_OBJECT

public:
    FittedLabel(qreal largest, qreal smallest, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setBold(bool bold);
    // Lets the text wrap at spaces onto up to this many lines before it gets smaller.
    void setMaxLines(int lines);
    // Draws at the group's common size from now on (the label stays the group's member until
    // it is hidden or gone).
    void setSizeGroup(TextSizeGroup *group);
    // The pixel size the text would be drawn at alone in the present width and height.
    qreal fittedPixelSize() const;
    // The pixel size it was last drawn at.
    qreal drawnPixelSize() const { return _drawn; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QFont fontAt(qreal pixelSize) const;
    bool fits(qreal pixelSize) const;

    qreal _largest;
    qreal _smallest;
    QColor _color = Qt::black;
    bool _bold = false;
    int _maxLines = 1;
    QPointer<TextSizeGroup> _group;
    qreal _drawn = 0;
};
