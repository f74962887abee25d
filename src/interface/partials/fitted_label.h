#pragma once

#include <QLabel>

// One line of text drawn as large as it fits: from the largest pixel size down to the smallest,
// then cut short with an ellipsis. Screen readers get the whole text, as from any label.
class FittedLabel : public QLabel
{
    Q_OBJECT

public:
    FittedLabel(qreal largest, qreal smallest, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setBold(bool bold);
    // The pixel size the text is drawn at in the present width and height.
    qreal fittedPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontAt(qreal pixelSize) const;

    qreal _largest;
    qreal _smallest;
    QColor _color = Qt::black;
    bool _bold = false;
};
