#pragma once

#include "communication/polled_products.h"
#include "models/product_info.h"
#include "utils/logging.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One selection of a product on one channel: which settings to poll and whether to poll its
// actual data.
struct SelectedProduct
{
    std::shared_ptr<ProductInfo> product;
    QList<int> settingIndices; // insertion-ordered set
    bool actualData = false;
};

// Which products the RF service polls, per named channel ("default", "determination",
// "dashboard", "overview"); selections on inactive channels are kept but ignored.
class ProductService : public PolledProducts
{
public:
    static inline const QString defaultChannel = QStringLiteral("default");
    static inline const QString determinationChannel = QStringLiteral("determination");
    static inline const QString dashboardChannel = QStringLiteral("dashboard");
    static inline const QString overviewChannel = QStringLiteral("overview");

    ProductService();

    void addActiveChannel(const QString &channel);
    // Deactivates "determination", the only channel that is ever deactivated.
    void removeActiveChannel();
    const QStringList &activeChannels() const { return _activeChannels; }

    // Replaces the product's earlier selection on that channel.
    void selectProduct(std::shared_ptr<ProductInfo> product, const QString &channel, const QList<int> &settingIndices,
                       bool actualData);
    void deselectProduct(const ProductInfo &product, const QString &channel);

    bool isActiveProduct(const ProductInfo &product) const override;
    QList<SelectedProduct> getActiveSelectedProducts() const;
    QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>> getActiveSelectedProductsWithSettings() const override;
    bool hasActiveSettingsSelectedProducts() const override;
    QList<std::shared_ptr<ProductInfo>> getActiveSelectedProductsWithActualData() const override;
    bool hasActiveActualDataSelectedProducts() const override;

private:
    Logger _logger{QStringLiteral("ProductService")};
    QStringList _activeChannels;
    QHash<QString, QList<SelectedProduct>> _selections;
};
