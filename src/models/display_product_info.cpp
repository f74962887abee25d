#include "display_product_info.h"

// productInfo must not be null. The level is read through the member, because the parameter has
// been moved from.
DisplayProductInfo::DisplayProductInfo(std::shared_ptr<ProductInfo> productInfo, DeviceState state)
    : DisplayDevice(state)
    , _productInfo(std::move(productInfo))
    , _signalStrength(signalStrengthFromRssi(_productInfo->rssiLevel()))
{
}
