#pragma once

#include "device_widget.h"
#include "interface/partials/selected_device_overlay.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <functional>


// A unit in the grids of the device lists: its card above a white bar with its name and
// identifier. A tap opens the unit, at most once per 1.5 seconds, or ticks it, every time.
class DeviceTile : public QFrame
{
    Q_OBJECT

public:
    static constexpr int busyMs = 1500;

    // picturesDir: where the catalog's pictures are kept.
    DeviceTile(std::shared_ptr<DisplayDevice> device, DeviceActionDelegate *delegate, bool showCloseButton,
               QString picturesDir, QWidget *parent = nullptr);

    const std::shared_ptr<DisplayDevice> &device() const { return _widget->device(); }
    void setDevice(std::shared_ptr<DisplayDevice> device);
    DeviceWidget *deviceWidget() const { return _widget; }
    bool isBusy() const { return _busy.isActive(); }

    // Covers the tile with the selection mark, whose tap calls toggle; an empty toggle removes it.
    void setSelectionOverlay(std::function<void()> toggle);
    bool hasSelectionOverlay() const { return _overlay != nullptr; }
    // A tile that a tap ticks rather than opens (the discovered page): for assistive
    // technology it is a check box, checked while the selection mark covers it.
    void setTickable(bool tickable);
    bool isTickable() const { return _tickable; }

    // The tap: reported to the delegate unless the tile opens and is busy from the previous one.
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showNames();
    int barHeight() const;
    QRect barRect() const;
    QString shownName() const;

    DeviceActionDelegate *_delegate;
    DeviceWidget *_widget;
    QTimer _busy;
    QPointer<SelectedDeviceOverlay> _overlay;
    bool _tickable = false;
};
