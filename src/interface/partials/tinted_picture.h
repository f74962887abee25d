#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// An SVG picture drawn in one colour, as large as its box allows with its own proportions,
// at the box's alignment. Decoration only: it takes no focus and tells screen readers nothing.
class TintedPicture : public QWidget
{
public:
    TintedPicture(QString resource, QColor colour, QWidget *parent = nullptr);

    void setAlignment(Qt::Alignment alignment);
    // Fills the whole box instead, stretched where the proportions differ (for backgrounds).
    void setFillsBox(bool fills);
    // Where the picture is drawn inside the box.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _resource;
    QColor _colour;
    QSizeF _natural;
    Qt::Alignment _alignment = Qt::AlignCenter;
    bool _fillsBox = false;
    QPixmap _cache;
};
