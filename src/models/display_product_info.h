#pragma once

#include "display_device.h"
#include "product_info.h"

#include <memory>

// A unit in radio range, as the device lists show it.
class DisplayProductInfo : public DisplayDevice
{
public:
    DisplayProductInfo(std::shared_ptr<ProductInfo> productInfo, DeviceState state);

    const std::shared_ptr<ProductInfo> &productInfo() const { return _productInfo; }

    QString identifier() const override { return _productInfo->identifier(); }
    QString name() const override { return _productInfo->name(); }
    std::optional<Device> associatedDevice() const override { return _productInfo->getAssociatedDevice(); }
    // Taken when the entry is made; the lists are rebuilt when the products change.
    SignalStrength signalStrength() const override { return _signalStrength; }
    bool isNotInCatalog() const override { return _productInfo->isUnmatched(); }

    // The same unit in the same state and at the same signal strength.
    bool showsTheSameAs(const DisplayProductInfo &other) const
    {
        return _productInfo == other._productInfo && state() == other.state()
            && _signalStrength == other._signalStrength;
    }

    friend bool operator==(const DisplayProductInfo &a, const DisplayProductInfo &b)
    {
        return a.identifier() == b.identifier();
    }

private:
    std::shared_ptr<ProductInfo> _productInfo;
    SignalStrength _signalStrength;
};

inline size_t qHash(const DisplayProductInfo &entry, size_t seed = 0)
{
    return qHash(entry.identifier(), seed);
}
