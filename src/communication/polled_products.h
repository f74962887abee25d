#pragma once

#include "models/product_info.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// What the RF service polls and which answers it takes: the products selected on the active
// channels. The product selection of the service layer answers it, so the radio needs nothing
// above itself.
class PolledProducts
{
public:
    virtual ~PolledProducts() = default;

    virtual bool isActiveProduct(const ProductInfo &product) const = 0;
    // Each product once, in order of first appearance, with the union of its setting indices.
    virtual QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>> getActiveSelectedProductsWithSettings() const = 0;
    virtual bool hasActiveSettingsSelectedProducts() const = 0;
    virtual QList<std::shared_ptr<ProductInfo>> getActiveSelectedProductsWithActualData() const = 0;
    virtual bool hasActiveActualDataSelectedProducts() const = 0;

    // The setting indices of the product that some active selection still wants, in order.
    QList<int> wantedSettingsOf(const ProductInfo &product) const
    {
        for (const auto &[selected, indices] : getActiveSelectedProductsWithSettings()) {
            if (*selected == product)
                return indices;
        }
        return {};
    }
    bool wantsSetting(const ProductInfo &product, int index) const { return wantedSettingsOf(product).contains(index); }
    bool wantsActualDataOf(const ProductInfo &product) const
    {
        const QList<std::shared_ptr<ProductInfo>> selected = getActiveSelectedProductsWithActualData();
        return std::any_of(selected.begin(), selected.end(), [&product](const auto &p) { return *p == product; });
    }

    // Told after every change of the selection or of the active channels, so that polling can
    // rest while nothing is selected. One listener: the RF service.
    void setSelectionListener(std::function<void()> listener) { _selectionListener = std::move(listener); }

protected:
    void notifySelectionChanged() const
    {
        if (_selectionListener)
            _selectionListener();
    }

private:
    std::function<void()> _selectionListener;
};
