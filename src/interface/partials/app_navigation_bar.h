#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QToolButton;

// The bottom bar: on the connected devices page the notice that a newer version of the tool
// can be downloaded.
class AppNavigationBar : public QWidget
{
    Q_OBJECT

public:
    using VersionCheck = std::function<QCoro::Task<bool>()>;

    // Without a version check given, the backend is asked (VersionCheckService).
    explicit AppNavigationBar(bool checkVersion, VersionCheck versionCheck = {}, QWidget *parent = nullptr);
    ~AppNavigationBar() override;

    bool isVersionNoticeShown() const;
    void toggleVersionPanel();
    bool isVersionPanelOpen() const;

    // Opens the download page in the system's browser; only http and https addresses.
    static bool openDownloadPage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> checkVersion(VersionCheck versionCheck);

    QToolButton *_versionButton;
    QPointer<QFrame> _panel;
};
