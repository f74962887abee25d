#pragma once

#include "product_service.h"

#include <QList>

#include <memory>

// A screen's hold on the polling of the units it shows. It polls what the screen asks for while
// it is live; paused (the screen is covered by another) it keeps the selection and polls
// nothing of it; ended (the screen closed, or the subscription went) it never polls again.
class PollingSubscription
{
public:
    enum class Purpose { dashboard, overview };
    enum class State { live, paused, ended };

    PollingSubscription(ProductService &products, Purpose purpose, State initial = State::live);
    ~PollingSubscription() { end(); }
    PollingSubscription(const PollingSubscription &) = delete;
    PollingSubscription &operator=(const PollingSubscription &) = delete;

    // Replaces the earlier selection of the product: these settings, and its actual data or not.
    void poll(std::shared_ptr<ProductInfo> product, QList<int> settingIndices, bool actualData);
    void pause();
    void resume();
    void end();

    State state() const { return _state; }
    bool isEnded() const { return _state == State::ended; }

private:
    void selectAll();
    void deselectAll();

    ProductService &_products;
    QString _channel;
    State _state;
    QList<SelectedProduct> _selections;
};
