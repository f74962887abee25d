#pragma once

#include <QWidget>

// Confirms a finished synchronization; START returns to the connected devices.
class DataSynchronizeFinishedPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataSynchronizeFinishedPage(QWidget *parent = nullptr);
};
