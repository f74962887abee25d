#pragma once

#include "models/display_device.h"

#include <memory>

class QWidget;

// What a device card reports to the screen it sits on: the unit was tapped (open or tick
// it), its close button was pressed (remove it), or its identify button (the unit shows
// itself, when it is in range).
class DeviceActionDelegate
{
public:
    virtual ~DeviceActionDelegate() = default;
    virtual void deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *tile) = 0;
    virtual void deviceCloseAction(std::shared_ptr<DisplayDevice> device) = 0;
    virtual void deviceIdentifyAction(std::shared_ptr<DisplayDevice>) {}
};
