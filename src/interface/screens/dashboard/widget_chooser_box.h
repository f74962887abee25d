#pragma once

#include "service/widget_service.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class DisplayProductInfo;
class QLineEdit;
class QListWidget;
class QPushButton;
class WidgetChooserDelegate;

// The list of tiles that may be added to a unit's dashboard, with a filter over their names
// and identifiers (typing s;12 finds setting 12). Lines are selected and unselected by a tap or
// Space; "Select" hands the chosen ones over in the order they were selected.
class WidgetChooserBox : public QWidget
{
    Q_OBJECT

public:
    using Products = QList<std::shared_ptr<ProductInfo>>;

    // Shows the chooser as a dialog over the context's window.
    static void showChooser(std::shared_ptr<DisplayProductInfo> product, Products products,
                            WidgetChooserDelegate *delegate, QWidget *context, WidgetService &widgets);

    WidgetChooserBox(std::shared_ptr<DisplayProductInfo> product, Products products, WidgetChooserDelegate *delegate,
                     WidgetService &widgets, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return _search; }
    QListWidget *list() const { return _list; }
    QPushButton *selectButton() const { return _select; }
    // The candidates shown under the present filter.
    const QList<WidgetService::Candidate> &filtered() const { return _filtered; }
    // The positions in the filtered list, in the order they were selected.
    const QList<int> &selection() const { return _selection; }
    bool isLoaded() const { return _loaded; }

    void setFilter(const QString &filter);
    void toggle(int position);
    // "Select": hands the chosen identifiers to the dashboard and closes.
    void choose();

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> load();
    void showList();

    std::shared_ptr<DisplayProductInfo> _product;
    Products _products;
    QPointer<QObject> _delegateGuard;
    WidgetChooserDelegate *_delegate;
    WidgetService &_widgets;
    QLineEdit *_search;
    QListWidget *_list;
    QPushButton *_select;
    QList<WidgetService::Candidate> _valid;
    QList<WidgetService::Candidate> _filtered;
    QList<int> _selection;
    bool _loaded = false;
    bool _loadStarted = false;
};
