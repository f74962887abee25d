#pragma once

#include "interface/app_context.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

class FittedLabel;
class QSvgWidget;
class QToolButton;
class QFrame;

// The top bar of the working screens: back arrow, logo, the date of the last catalog
// synchronization, the information button with the synchronization notice and the account
// button (sign in, or who is signed in and signing out).
class QVBoxLayout;

class AppHeaderBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int syncDueDays = 83;
    static constexpr int selfOpeningNoticeMs = 2000;

    AppHeaderBar(const AppContext &context, bool showBackButton, bool openSync, QWidget *parent = nullptr);
    ~AppHeaderBar() override;

    // 55 up to MOBILE, 65 up to TABLET, 105 above, by the width of the widget's window.
    static int preferredHeightInContext(const QWidget *context);
    static int preferredHeightForWidth(int windowWidth);
    // Lays a full-window page out as the header with a back button above the page's own
    // content; returns the column the content goes into.
    static QVBoxLayout *framePage(QWidget *page, const AppContext &context);

    bool isLogoShown() const;
    bool isSyncDue() const { return _syncDue; }
    QString lastSyncText() const;
    bool isNoticeOpen() const;
    QString noticeTitle() const;
    void toggleNotice();
    // The notice's button: the whole stack becomes the synchronization progress page.
    void startSynchronization();
    QToolButton *accountButton() const { return _account; }
    // Signed out: the sign-in dialog; signed in: the account panel.
    void openAccount();

signals:
    // Two seconds after the header was made: the moment the notice opens by itself where the
    // page asks for it and a synchronization is due; sent whether it opened or not.
    void selfOpeningNoticeChecked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // How far below the header the page's title and control rows reach.
    static constexpr int pageControlRowsHeight = 80;

    QCoro::Task<> readSynchronization();
    void relayout();
    void closeNotice();
    // The notice's top for a notice of this size at this place: below every control of the
    // page's top rows that it would otherwise cover.
    int belowPageControls(QPoint at, QSize size) const;

    AppContext _context;
    bool _showBackButton;
    bool _openSync;
    QDateTime _lastSync;
    // Until the stored date is read, and when none was ever stored.
    bool _neverSynchronized = true;
    bool _syncDue = false;
    QToolButton *_back = nullptr;
    QSvgWidget *_logo = nullptr;
    FittedLabel *_lastSyncLabel = nullptr;
    QToolButton *_info = nullptr;
    QToolButton *_account = nullptr;
    QPointer<QFrame> _notice;
};
