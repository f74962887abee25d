#include "device_actual_data_overview.h"

#include "communication/rf_service.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "service/access.h"
#include "service/app_services.h"
#include "service/prefs_wrapper.h"
#include "service/product_service.h"
#include "storage/repositories.h"
#include "utils/detached_task.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

ActualDataTableModel::ActualDataTableModel(std::shared_ptr<ProductInfo> product, QObject *parent)
    : QAbstractTableModel(parent), _product(std::move(product))
{
    connect(&_product->dataLog(), &DataLog::changed, this, [this] {
        if (!_items.isEmpty())
            emit dataChanged(index(0, 1), index(int(_items.size()) - 1, 1), {Qt::DisplayRole});
    });
}

void ActualDataTableModel::setItems(QList<ActualData> items)
{
    beginResetModel();
    _items = std::move(items);
    endResetModel();
}

int ActualDataTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_items.size());
}

int ActualDataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ActualDataTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _items.size())
        return {};
    const ActualData &item = _items[index.row()];
    if (role == OverviewFilterModel::indexRole)
        return QString::number(item.index.value_or(-1));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (index.column() == 0)
        return item.name;
    const QHash<int, QString> &values = _product->dataLog().formattedValues();
    return values.value(int(item.index.value_or(-1)), QStringLiteral("-"));
}

QVariant ActualDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? DeviceActualDataOverview::tr("Measurement") : DeviceActualDataOverview::tr("Value");
}

const QList<int> &DeviceActualDataOverview::refreshChoices()
{
    static const QList<int> choices{dontRefresh, 500, 1000, 2000, 3000};
    return choices;
}

QString DeviceActualDataOverview::choiceLabel(int milliseconds)
{
    if (milliseconds == dontRefresh)
        return tr("Don't refresh");
    QString seconds = QString::number(milliseconds / 1000.0, 'g', 10);
    if (!seconds.contains(QLatin1Char('.')))
        seconds += QStringLiteral(".0");
    return seconds + QLatin1Char(' ') + tr("sec");
}

DeviceActualDataOverview::DeviceActualDataOverview(const AppContext &context,
                                                   std::shared_ptr<DisplayProductInfo> shown, QWidget *parent)
    : OverviewPage(context, std::move(shown), parent)
    , _interval(context.services.rf().actualDataIntervalMs())
    , _model(new ActualDataTableModel(this->product()->productInfo(), this))
{
    setObjectName(QStringLiteral("actualDataOverview"));
    _intervalButton = new QToolButton;
    _intervalButton->setObjectName(QStringLiteral("intervalButton"));
    _intervalButton->setIcon(AppIcons::icon(QStringLiteral("refresh"), Themes::activeIconColor()));
    _intervalButton->setIconSize(QSize(24, 24));
    _intervalButton->setAutoRaise(true);
    _intervalButton->setToolTip(tr("Refresh interval"));
    _intervalButton->setAccessibleName(tr("Refresh interval"));
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("intervalMenu"));
    _menu->setAccessibleName(tr("Refresh interval"));
    // popup(), not exec(): no event loop of the menu's own.
    connect(_intervalButton, &QToolButton::clicked, this, [this] {
        rebuildMenu();
        _menu->popup(_intervalButton->mapToGlobal(QPoint(0, _intervalButton->height())));
    });
    addControl(_intervalButton);
    setModel(_model);
    table()->setAccessibleName(tr("Actual data"));
    table()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}

DeviceActualDataOverview::~DeviceActualDataOverview()
{
    close();
}

void DeviceActualDataOverview::rebuildMenu()
{
    _menu->clear();
    for (const int choice : refreshChoices()) {
        QAction *item = _menu->addAction(choiceLabel(choice));
        item->setCheckable(true);
        item->setChecked(choice == _interval);
        connect(item, &QAction::triggered, this, [this, choice] { chooseInterval(choice); });
    }
    _menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 40px; padding: 0 24px; }"));
}

void DeviceActualDataOverview::opened()
{
    runDetached(load());
}

QCoro::Task<> DeviceActualDataOverview::load()
{
    QPointer<DeviceActualDataOverview> self(this);
    AppServices &services = context().services;
    const std::optional<QString> level = co_await services.prefs().getString(PrefKeys::access);
    if (!self)
        co_return;
    const std::shared_ptr<ProductInfo> info = product()->productInfo();
    QList<ActualData> items;
    try {
        items = co_await ActualDataRepository(services.store())
                    .findByHardwareTypeAndListVersion(info->hardwareType(), info->listVersion(),
                                                      Access::levelsFor(level.value_or(Access::none)));
    } catch (const std::exception &) {
        co_return; // the table keeps its header only, and nothing is polled
    }
    if (!self)
        co_return;
    _model->setItems(std::move(items));
    _loaded = true;
    subscribe();
}

void DeviceActualDataOverview::subscribe()
{
    if (_closed)
        return;
    ProductService &products = context().services.products();
    // Only active channels are polled; the list may be the first screen to use this one.
    products.addActiveChannel(ProductService::overviewChannel);
    products.selectProduct(product()->productInfo(), ProductService::overviewChannel, {}, true);
    chooseInterval(_interval);
}

void DeviceActualDataOverview::chooseInterval(int milliseconds)
{
    RfService &rf = context().services.rf();
    if (milliseconds == dontRefresh)
        rf.stopActualData();
    else
        rf.updateActualDataInterval(milliseconds);
    _interval = milliseconds;
}

void DeviceActualDataOverview::close()
{
    if (_closed)
        return;
    _closed = true;
    context().services.products().deselectProduct(*product()->productInfo(), ProductService::overviewChannel);
    context().services.rf().updateActualDataInterval(closingIntervalMs);
}

void DeviceActualDataOverview::didPop()
{
    close();
}

void DeviceActualDataOverview::didPopNext()
{
    if (_loaded)
        subscribe();
}
