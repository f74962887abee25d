#pragma once

#include <QStringList>

#include <memory>

class DisplayProductInfo;

// The dashboard as the tile chooser sees it.
class WidgetChooserDelegate
{
public:
    virtual ~WidgetChooserDelegate() = default;
    // The identifiers chosen for the product, in the order they were selected.
    virtual void didChooseWidgets(const QStringList &identifiers, std::shared_ptr<DisplayProductInfo> product) = 0;
};
