#pragma once

#include "interface/app_context.h"
#include "models/display_product_info.h"

#include <QList>
#include <QWidget>

#include <memory>

// The dashboard of one unit, or the combined dashboard of two. For now it names the units it
// was opened with (name and address) under the standard header.
class DeviceDetail : public QWidget
{
    Q_OBJECT

public:
    DeviceDetail(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products,
                 QWidget *parent = nullptr);

    const QList<std::shared_ptr<DisplayProductInfo>> &products() const { return _products; }
    bool isCombinedDashboard() const { return _products.size() > 1; }

private:
    QList<std::shared_ptr<DisplayProductInfo>> _products;
};
