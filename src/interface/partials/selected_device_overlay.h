#pragma once

#include <QWidget>

#include <functional>

// Marks a device tile as selected: dims it and shows a check mark, or a cross while the mouse
// is over it. A click toggles the tile in the owning page's selection.
class SelectedDeviceOverlay : public QWidget
{
    Q_OBJECT

public:
    SelectedDeviceOverlay(std::function<void()> toggleSelection, QWidget *parent = nullptr);

    bool isHovered() const { return _hovered; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _toggleSelection;
    bool _hovered = false;
};
