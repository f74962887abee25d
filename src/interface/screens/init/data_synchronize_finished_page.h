#pragma once

#include "interface/app_context.h"

#include <QWidget>

// Confirms a finished synchronization; START returns to the connected devices.
class DataSynchronizeFinishedPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataSynchronizeFinishedPage(const AppContext &context, QWidget *parent = nullptr);
};
