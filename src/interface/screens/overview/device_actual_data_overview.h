#pragma once

#include "models/persisted/actual_data.h"
#include "overview_page.h"

#include <QAbstractTableModel>
#include <QCoroTask>

class QMenu;
class QToolButton;

// The unit's actual data the user may read, with the values the radio last brought.
class ActualDataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ActualDataTableModel(std::shared_ptr<ProductInfo> product, QObject *parent = nullptr);

    void setItems(QList<ActualData> items);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<ProductInfo> _product;
    QList<ActualData> _items;
};

// The live values of one unit, refreshed as often as the user chooses.
class DeviceActualDataOverview : public OverviewPage
{
    Q_OBJECT

public:
    static constexpr int dontRefresh = -1;
    static constexpr int closingIntervalMs = 2000;
    static const QList<int> &refreshChoices();
    // "Don't refresh", or the seconds with at least one decimal and the word for seconds.
    static QString choiceLabel(int milliseconds);

    DeviceActualDataOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product,
                             QWidget *parent = nullptr);
    ~DeviceActualDataOverview() override;

    int selectedInterval() const { return _interval; }
    void chooseInterval(int milliseconds);
    QToolButton *intervalButton() const { return _intervalButton; }
    QMenu *intervalMenu() const { return _menu; }
    ActualDataTableModel *tableModel() const { return _model; }
    bool isLoaded() const { return _loaded; }

    void didPop() override;
    void didPopNext() override;

protected:
    void opened() override;

private:
    QCoro::Task<> load();
    void subscribe();
    void close();
    void rebuildMenu();

    int _interval;
    bool _loaded = false;
    bool _closed = false;
    ActualDataTableModel *_model;
    QToolButton *_intervalButton;
    QMenu *_menu;
};
