#pragma once

#include "models/display_device.h"

#include <memory>

class QWidget;

// What a device card reports to the screen it sits on: the unit was tapped (open or tick
// it), or its close button was pressed (remove it).
class DeviceActionDelegate
{
public:
    virtual ~DeviceActionDelegate() = default;
    virtual void deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *tile) = 0;
    virtual void deviceCloseAction(std::shared_ptr<DisplayDevice> device) = 0;
};
