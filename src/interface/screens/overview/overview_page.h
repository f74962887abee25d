#pragma once

#include "interface/app_context.h"
#include "interface/route_observer.h"
#include "models/display_product_info.h"
#include "service/visible_catalog.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QVBoxLayout;

// Keeps the rows whose name, index or value contains the filter text, in any case.
class OverviewFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The role under which a row's index text is found.
    static constexpr int indexRole = Qt::UserRole + 1;
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setFilterText(const QString &text);
    const QString &filterText() const { return _text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString _text;
};

// What the lists of one unit's actual data and settings share: the header bar, the unit's
// address and name with a row of controls, a filter field and the table in a card. The page
// follows the routes over it and closes its polling when it is popped.
class OverviewPage : public QWidget, public RouteAware
{
    Q_OBJECT

public:
    ~OverviewPage() override;

    const std::shared_ptr<DisplayProductInfo> &product() const { return _product; }
    QTableView *table() const { return _table; }
    QLineEdit *filterField() const { return _filter; }
    OverviewFilterModel *filterModel() const { return _filterModel; }
    // What is said above the table (why it is empty); empty when nothing is.
    QString notice() const;

protected:
    OverviewPage(const AppContext &context, std::shared_ptr<DisplayProductInfo> product, QWidget *parent);

    const AppContext &context() const { return _context; }
    // A control at the right of the name row.
    void addControl(QWidget *control);
    // A flat icon button for that row, its name also its tooltip.
    static QToolButton *controlButton(const QString &icon, const QString &name, const QString &objectName);
    // A widget between the filter and the table (a chart of what the table holds).
    void addAboveTable(QWidget *widget);
    void setNotice(const QString &text);
    // Says why the list is empty, in hiddenByAccess's words when the user's level is the reason.
    void sayWhyEmpty(VisibleCatalog::Empty why, const QString &hiddenByAccess);
    // The table shows this model through the filter.
    void setModel(QAbstractItemModel *model);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Once, on the first display.
    virtual void opened() { }

private:
    void relayout();

    AppContext _context;
    std::shared_ptr<DisplayProductInfo> _product;
    QLabel *_address;
    QLabel *_name;
    QHBoxLayout *_controls;
    QVBoxLayout *_body;
    QLineEdit *_filter;
    QLabel *_notice;
    QTableView *_table;
    OverviewFilterModel *_filterModel;
    QPointer<RouteObserver> _routeObserver;
};
