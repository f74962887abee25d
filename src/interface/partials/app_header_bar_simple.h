#pragma once

#include <QSvgRenderer>
#include <QWidget>

// The logo-only header bar: the primary colour across the width and, in the middle, a white
// panel with rounded bottom corners holding the coloured logo.
class AppHeaderBarSimple : public QWidget
{
    Q_OBJECT

public:
    explicit AppHeaderBarSimple(QWidget *parent = nullptr);

    // Follows the header height of the window's breakpoint.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSvgRenderer _logo;
};
