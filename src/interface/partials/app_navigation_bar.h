#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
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

    // versionCheck asks whether a newer version exists; downloadUrl is where it is offered.
    AppNavigationBar(bool checkVersion, VersionCheck versionCheck, QUrl downloadUrl, QWidget *parent = nullptr);
    ~AppNavigationBar() override;

    bool isVersionNoticeShown() const;
    void toggleVersionPanel();
    bool isVersionPanelOpen() const;

    // Opens the download page in the system's browser; only http and https addresses.
    bool openDownloadPage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> checkVersion(VersionCheck versionCheck);

    QUrl _downloadUrl;
    QToolButton *_versionButton;
    QPointer<QFrame> _panel;
};
