#pragma once

#include "interface/app_context.h"

#include <QCoroTask>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

class SynchronizationService;

// Runs one catalog synchronization in front of the user and shows its progress; a failure
// is explained in a dialog whose OK leads back to the connected devices.
class DataSynchronizeProgressPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataSynchronizeProgressPage(const AppContext &context, QWidget *parent = nullptr);

    int progressPermille() const { return _progress->value(); }

private:
    void start();
    void showProgress();
    void showError(const QString &title, const QString &text);
    // The backend serves signed-in users only: sign in and start again, or leave.
    QCoro::Task<> offerSignIn();
    bool isShown() const;

    AppContext _context;
    SynchronizationService &_service;
    QProgressBar *_progress;
    bool _started = false;
};
