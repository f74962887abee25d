#pragma once

#include <QToolButton>

// The round button floating at the bottom right of the device lists: white icon on the
// tertiary colour. It keeps its place when the page is resized.
class FloatingActionButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int diameter = 56;
    static constexpr int margin = 16;

    FloatingActionButton(const QString &iconName, const QString &tooltip, QWidget *page);

    // Bottom right of the page, the given distance above the page's bottom edge.
    void place(int bottomOffset);

protected:
    void paintEvent(QPaintEvent *event) override;
};
