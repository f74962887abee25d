#pragma once

#include "models/persisted/actual_data.h"
#include "overview_page.h"
#include "service/unit_session.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QSet>

class ActualDataRecorder;
class QMenu;
class QToolButton;
class TrendView;

// The unit's actual data the user may read, with the values the radio last brought and a tick
// per item to follow it in the chart.
class ActualDataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { tickColumn, nameColumn, valueColumn };

    explicit ActualDataTableModel(std::shared_ptr<ProductInfo> product, QObject *parent = nullptr);

    void setItems(QList<ActualData> items);
    const QList<ActualData> &items() const { return _items; }
    // The ticked items, in the list's order.
    QList<ActualData> tickedItems() const;
    // "Name (unit)", or the name alone for an item without a unit.
    static QString titleOf(const ActualData &item);

    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void tickedChanged();

private:
    std::shared_ptr<ProductInfo> _product;
    QList<ActualData> _items;
    QSet<qint64> _ticked; // item indices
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

    DeviceActualDataOverview(
        const AppContext &context, std::shared_ptr<DisplayProductInfo> product, QWidget *parent = nullptr);
    ~DeviceActualDataOverview() override;

    int selectedInterval() const { return _interval; }
    void chooseInterval(int milliseconds);
    QToolButton *intervalButton() const { return _intervalButton; }
    QMenu *intervalMenu() const { return _menu; }
    ActualDataTableModel *tableModel() const { return _model; }
    // None until a row is first ticked.
    TrendView *chart() const { return _chart; }
    QToolButton *recordButton() const { return _record; }
    const ActualDataRecorder *recorder() const { return _recorder; }

    // Writes every refresh of the list's items to this CSV file until stopped.
    bool startRecording(const QString &path, QString *error = nullptr);
    void stopRecording();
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
    void showTicked();
    void showRecording();
    void askWhereToRecord();

    UnitSession *_session; // its polling ends when the list closes
    int _interval;
    bool _loaded = false;
    ActualDataTableModel *_model;
    QToolButton *_intervalButton;
    QMenu *_menu;
    QToolButton *_record;
    TrendView *_chart = nullptr; // a child widget of the page
    ActualDataRecorder *_recorder = nullptr;
};
