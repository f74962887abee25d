#pragma once

#include "models/display_device.h"

#include <QCoroTask>

#include <memory>

class QWidget;

// What a device card reports to the screen it sits on: the unit was tapped (open or tick
// it), its close button was pressed (remove it), or its identify button (the unit shows
// itself, when it is in range; the answer says whether the request went out).
class DeviceActionDelegate
{
public:
    virtual ~DeviceActionDelegate() = default;
    virtual void deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *tile) = 0;
    virtual void deviceCloseAction(std::shared_ptr<DisplayDevice> device) = 0;
    virtual QCoro::Task<bool> deviceIdentifyAction(std::shared_ptr<DisplayDevice> device) = 0;

protected:
    // The answer for a unit that cannot be asked: not in range, or not on this screen.
    static QCoro::Task<bool> notSent() { co_return false; }
};
