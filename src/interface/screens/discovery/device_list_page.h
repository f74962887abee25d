#pragma once

#include "interface/app_context.h"
#include "interface/delegates/device_action_delegate.h"
#include "interface/route_observer.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppHeaderBar;
class DeviceGridLayout;
class DeviceTile;
class FloatingActionButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class RfService;
class RotatingIconButton;

// What the discovered and the connected devices pages share: the header bar, the title with
// the refresh control and a row of further controls, the grid of device tiles, the floating
// button and, optionally, a bottom bar. Title size, row stacking and margins follow the width.
class DeviceListPage : public QWidget, public RouteAware, public DeviceActionDelegate
{
    Q_OBJECT

public:
    ~DeviceListPage() override;

    RotatingIconButton *refreshControl() const { return _refresh; }
    FloatingActionButton *floatingButton() const { return _floatingButton; }
    AppHeaderBar *headerBar() const { return _header; }
    // The tiles in the order shown.
    QList<DeviceTile *> tiles() const;
    DeviceTile *tileOf(const QString &identifier) const { return _tiles.value(identifier); }
    // Whether the page is still one of the navigator's routes.
    bool isMounted() const;
    bool isRotating() const;
    // The problem the page reports in red below its title; empty when there is none.
    QString notice() const;
    // What the page says in place of the tiles while it lists none; empty while it has tiles.
    QString emptyText() const;
    // The button below that text, when the page offers one and lists no tiles.
    QPushButton *emptyAction() const;

signals:
    // A run (discovery, availability check) started or ended on this page.
    void rotatingChanged(bool rotating);

protected:
    DeviceListPage(const AppContext &context, const QString &title, bool showBackButton, bool showCloseButtons,
                   QWidget *parent = nullptr);

    // The identify button of a card: a unit in range shows itself.
    QCoro::Task<bool> deviceIdentifyAction(std::shared_ptr<DisplayDevice> device) override;
    const AppContext &context() const { return _context; }

    // A grey icon control with its tooltip, placed in the control row after the refresh control.
    QToolButton *addControl(const QString &iconName, const QString &tooltip);
    void setFloatingButton(const QString &iconName, const QString &tooltip);
    void setBottomBar(QWidget *bar);
    // Shows one tile per device, in this order; tiles of units already shown are kept.
    void showDevices(const QList<std::shared_ptr<DisplayDevice>> &devices);
    void setRotating(bool rotating);
    // Shows a problem below the title until it is cleared with an empty text.
    void setNotice(const QString &text);
    // What to say while the list is empty, once the page has listed its devices.
    void setEmptyText(const QString &text);
    // A button below the empty text that does what the text advises; an empty label removes it.
    void setEmptyAction(const QString &label, std::function<void()> action);
    // Starts a discovery or availability run through start (given the run's end callback);
    // the refresh control turns from an accepted start until the run's end.
    void followRun(const std::function<bool(std::function<void()>)> &start);
    // Stops the run the refresh control shows, if any (its end is then never reported).
    void stopShownRun();
    RfService &rf() const;
    // Starts following the routes pushed over and popped off this page.
    void subscribeToRoutes();

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();
    void placeFloatingButton();
    void showEmptyText();

    AppContext _context;
    bool _showCloseButtons;
    bool _subscribed = false;
    AppHeaderBar *_header;
    QLabel *_title;
    QBoxLayout *_headerRow;
    QHBoxLayout *_titleRow;
    QHBoxLayout *_controlRow;
    RotatingIconButton *_refresh;
    QLabel *_notice;
    QLabel *_empty;
    QPushButton *_emptyAction = nullptr;
    QHBoxLayout *_emptyActionRow = nullptr;
    std::function<void()> _emptyActionWork;
    bool _listed = false;
    QScrollArea *_scroll;
    DeviceGridLayout *_grid;
    FloatingActionButton *_floatingButton = nullptr;
    QWidget *_bottomBar = nullptr;
    QHash<QString, DeviceTile *> _tiles;
    QList<DeviceTile *> _order;
    int _laidOutForWidth = -1;
};
