#pragma once

#include "models/display_device.h"
#include "models/persisted/device.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QWidget;

// The rows of a unit's hardware information, label and value. A unit in range gives its
// identification (the date row only when it sent a date); a remembered unit out of range
// gives its stored address and name and "-" for what only the unit could tell.
QList<std::pair<QString, QString>> hardwareInformationRows(const DisplayDevice &device);

// The catalog description of the device in the current language, as HTML ("" when none).
QString descriptionHtml(const Device &device);


// Shows the hardware information of the unit over the context's window.
void showHardwareInformation(QWidget *context, std::shared_ptr<DisplayDevice> device);
// Shows the device's description, titled with its catalog name.
void showDeviceDescription(QWidget *context, const Device &device);
