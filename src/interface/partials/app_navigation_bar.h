#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

struct AppContext;
class QFrame;
class QToolButton;
class SupportRequestService;
class SupportRequestStatusWidget;

// The bottom bar: on the connected devices page the notice that a newer version of the tool
// can be downloaded, and everywhere the state of a running support request.
class AppNavigationBar : public QWidget
{
    Q_OBJECT

public:
    using VersionCheck = std::function<QCoro::Task<bool>()>;

    // versionCheck asks whether a newer version exists; downloadUrl is where it is offered;
    // support, when given, is the request whose state the bar shows.
    AppNavigationBar(bool checkVersion, VersionCheck versionCheck, QUrl downloadUrl,
                     SupportRequestService *support = nullptr, QWidget *parent = nullptr);
    ~AppNavigationBar() override;
    // The bar of a screen, with the services of the context.
    static AppNavigationBar *create(const AppContext &context, bool checkVersion, QWidget *parent);

    // A button at the start of the bar that opens the radio monitor.
    void addMonitorButton(std::function<void()> open);
    QToolButton *monitorButton() const { return _monitorButton; }

    bool isVersionNoticeShown() const;
    SupportRequestStatusWidget *supportStatus() const { return _supportStatus; }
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
    QToolButton *_monitorButton = nullptr;
    SupportRequestStatusWidget *_supportStatus = nullptr;
    QPointer<QFrame> _panel;
};
