#include "service/polling_subscription.h"
#include "support/catalog_fixture.h"

#include <QTest>

// What a screen's hold on polling asks of the radio: live, covered, uncovered and closed.
class TestPollingSubscription : public QObject
{
    Q_OBJECT

private slots:
    void followsTheScreen();
    void twoScreensOfOneUnit();
};

namespace {

using Polled = QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>>;

QList<int> settingsOf(const ProductService &products, const ProductInfo &unit)
{
    for (const auto &[product, indices] : products.getActiveSelectedProductsWithSettings()) {
        if (*product == unit)
            return indices;
    }
    return {-1}; // not polled at all
}

} // namespace

void TestPollingSubscription::followsTheScreen()
{
    ProductService products;
    const auto unit = CatalogFixture::unit(0x1A0001);
    PollingSubscription polling(products, PollingSubscription::Purpose::dashboard,
                                PollingSubscription::State::paused);
    // Not yet shown: asked for, not polled.
    polling.poll(unit, {4, 5}, true);
    QVERIFY(!products.isActiveProduct(*unit));
    polling.resume();
    QCOMPARE(settingsOf(products, *unit), (QList<int>{4, 5}));
    QCOMPARE(products.getActiveSelectedProductsWithActualData().size(), 1);
    // Covered by another screen: nothing polled, and a change waits for it to be uncovered.
    polling.pause();
    QVERIFY(!products.isActiveProduct(*unit));
    polling.poll(unit, {6}, true);
    QVERIFY(!products.isActiveProduct(*unit));
    polling.resume();
    QCOMPARE(settingsOf(products, *unit), QList<int>{6});
    // Closed: never again.
    polling.end();
    QVERIFY(!products.isActiveProduct(*unit));
    polling.poll(unit, {4}, true);
    polling.resume();
    QVERIFY(!products.isActiveProduct(*unit));
    QVERIFY(polling.isEnded());
}

void TestPollingSubscription::twoScreensOfOneUnit()
{
    ProductService products;
    const auto unit = CatalogFixture::unit(0x1A0001);
    PollingSubscription dashboard(products, PollingSubscription::Purpose::dashboard);
    dashboard.poll(unit, {4}, true);
    {
        // A list over the dashboard polls its own; when it goes, its polling goes with it.
        PollingSubscription list(products, PollingSubscription::Purpose::overview);
        list.poll(unit, {7, 8}, false);
        QCOMPARE(settingsOf(products, *unit), (QList<int>{4, 7, 8}));
    }
    QCOMPARE(settingsOf(products, *unit), QList<int>{4});
}

QTEST_GUILESS_MAIN(TestPollingSubscription)
#include "tst_polling_subscription.moc"
